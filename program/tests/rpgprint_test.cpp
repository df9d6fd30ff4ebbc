// The RPG generator's report, message and source code statements in the started program: a
// function's diagram generated into a member, read back by host positions. Printing a region
// under the overflow test, the header regions, skip to header and to overflow, the tests of
// overflow and new page, open and close; sending, retrieving and enquiring messages with
// their parameter structures; source code objects inserted into their sections, once and
// again, with their parameters replaced in both styles; and the RPG IV line rules. Every
// member is judged by our RPG checker, the printer file by our DDS checker.
#include "program/tests/dbgen_fixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "tables/ryopids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

int fIsCalc(const std::string& str) { return str.size() > 6 && str[5] == 'C' && str[6] != '*'; }

// An RPG calculation as "factor 1|operation|factor 2|result|length|comment".
std::string Calc(const std::string& str)
{
    return Cols(str, 18, 27) + "|" + Cols(str, 28, 32) + "|" + Cols(str, 33, 42) + "|" + Cols(str, 43, 48) + "|" +
           Cols(str, 49, 51) + "|" + Cols(str, 60, 74);
}

std::vector<std::string> Calcs(const std::string& strMember)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember))
        if (fIsCalc(s)) out.push_back(Calc(s));
    return out;
}

int iCount(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// A layout of a report, element by element, saved as the designer saves it.
class Layout {
public:
    explicit Layout(JnObj* pObj) : m_panel(pObj) {}
    JnPanel& rkRoot() { return m_panel; }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        JnPnlElem* p = m_panel.pkCreateElement(eType);
        EXPECT_TRUE(p && pParent->fAddPanelElement(p));
        return p;
    }
    static void Long(JnPnlElem* p, int iPropId, LONG l) { EXPECT_TRUE(p->fSetPropertyValue(iPropId, l)); }
    static void Obj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    static void Pair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        std::unique_ptr<JnSvPoint> value(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        value->SetPair(a, b);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, value.get(), nullptr));
    }
    // A band of the variable at the row with the fields; its line count (0: none) and kind (-1:
    // none).
    JnPnlElem* Band(JnObj* pVar, LONG y, LONG lLines, LONG lKind, std::initializer_list<JnObj*> fields)
    {
        JnPnlElem* pBand = Add(&m_panel, 3);
        Obj(pBand, 67, pVar);
        (void)y;
        if (lLines) Long(pBand, 73, lLines);
        if (lKind >= 0) Long(pBand, 84, lKind);
        for (JnObj* pField : fields) {
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pBand->fAddObj(nullptr, pField, made));
        }
        return pBand;
    }
    void Save() { EXPECT_TRUE(m_panel.fSave(6)); }

private:
    JnPanel m_panel;
};
// A parameter or argument of a statement: a field of a variable (or the whole variable), an
// object without variable, or none.
struct Arg {
    const char* pszVar = nullptr;
    JnObj* pObject = nullptr;
};

// The parameter fields of the messages and source code objects made, in order.
std::map<JnObj*, std::vector<JnObj*>>& Parms()
{
    static std::map<JnObj*, std::vector<JnObj*>> parms;
    return parms;
}
} // namespace

class RpgPrintTest : public DbfModelTest {
protected:
    void SetUp() override
    {
        DbfModelTest::SetUp();
        if (HasFatalFailure()) return;
        Parms().clear();
        Options("RPG400Function", {{"sourcedir", "src/rpg400"}, {"sourceext", "rpg"}});
        Options("RPGIVFunction", {{"sourcedir", "src/rpgiv"}, {"sourceext", "rpg"}});
        Options("RPG400Report", {{"sourcedir", "src/prt"}, {"sourceext", "prt"}});
        m_pCode = Field("Print Code", "Character", "6");
        m_pQuantity = Field("Print Quantity", "Numeric", "5", "0");
        m_pName = Field("Print Name", "Character", "20");
    }

    JnObj* Function(const std::string& strFile, const char* pszLanguage = "RPG400")
    {
        JnObj* pFunction = ModelObjects::Obj(("Printing " + strFile).c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Sys("External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Sys(pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj(strFile.c_str(), pk_TYPE_Name));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, ModelObjects::Obj(strFile.c_str(), pk_TYPE_Name));
        JnObj* pWork = ModelObjects::Obj("Work", pk_TYPE_Variable);
        for (JnObj* pField : {m_pCode, m_pQuantity, m_pName})
            ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField), pk_VERB_TrpForPflVar, pWork);
        Refresh(pFunction);
        return pFunction;
    }
    static void Refresh(JnObj* pFunction)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    static RyVariable* Var(JnObj* pObj, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pObj);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        return nullptr;
    }
    // The report of the function: "Lines" printing the code and quantity in two lines, the
    // heading band "Heading" of kind 0 without line count; "Missing" is a report variable
    // without band.
    JnObj* Report(JnObj* pFunction, const std::string& strName)
    {
        JnObj* pReport = ModelObjects::Obj(strName.c_str(), pk_TYPE_Report, pFunction);
        ModelObjects::Trp(pReport, pk_VERB_RptModeSys, Sys("DDS"));
        ModelObjects::Trp(pFunction, pk_VERB_FncReportRpt, pReport);
        for (const char* psz : {"Lines", "Heading", "Missing"})
            ModelObjects::Trp(pReport, pk_VERB_RptRegionVar, ModelObjects::Obj(psz, pk_TYPE_Variable));
        {
            Layout l(pReport);
            Layout::Pair(&l.rkRoot(), 1, 132, 66);
            Layout::Long(&l.rkRoot(), 78, 2);
            Layout::Long(&l.rkRoot(), 79, 6);
            Layout::Long(&l.rkRoot(), 80, 3);
            l.Band(ModelObjects::Obj("Heading", pk_TYPE_Variable), 0, 0, 0, {m_pCode});
            l.Band(ModelObjects::Obj("Lines", pk_TYPE_Variable), 3, 2, 2, {m_pCode, m_pName});
            l.Band(ModelObjects::Obj("Missing", pk_TYPE_Variable), 6, 1, 2, {});
            l.Save();
        }
        Refresh(pFunction);
        return pReport;
    }
    // A message or source code object with its text and its parameter fields.
    JnObj* Text(JnObjType* pType, const char* pszName, const std::string& strText, std::vector<JnObj*> parms)
    {
        JnObj* pObj = ModelObjects::Obj(pszName, pType);
        JnObj* pInput = ModelObjects::Obj("Input", pk_TYPE_Variable);
        JnVerb* pVerb = pType == pk_TYPE_Message ? pk_VERB_MsgParameterFld : pk_VERB_SrcParameterFld;
        for (JnObj* pField : parms)
            ModelObjects::Trp(ModelObjects::Trp(pObj, pVerb, pField), pk_VERB_TrpForPflVar, pInput);
        Parms()[pObj] = parms;
        JnLargeProperty* pText = pObj->pkGetLargeProperty(LP_MESSAGE);
        EXPECT_TRUE(pText && pText->fSetText(strText.c_str(), static_cast<LONG>(strText.size() + 1)));
        if (pType == pk_TYPE_Message)
            ModelObjects::Trp(pObj, pk_VERB_MsgImplNme,
                              ModelObjects::Obj(("PRT000" + std::to_string(++m_iMessages)).c_str(), pk_TYPE_Name));
        Refresh(pObj);
        return pObj;
    }

    class Diagram {
    public:
        Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
        }
        ~Diagram()
        {
            JnADSaveRequest request;
            EXPECT_TRUE(request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store());
            delete m_pRoot;
        }
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        // An instruction whose parameters are variables (the whole variable, or one field).
        JnADBlock* Instruction(int iCode, std::vector<Arg> parms = {}, JnADBlock* pParent = nullptr)
        {
            if (!pParent) pParent = m_pRoot;
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(p);
            JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
            pOperation->SetCode(iCode);
            for (const Arg& parm : parms) {
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(m_pFunction, p, nullptr);
                RyVariable* pVar = parm.pszVar ? Var(m_pFunction, parm.pszVar) : nullptr;
                EXPECT_TRUE(pVar || !parm.pszVar) << parm.pszVar;
                pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, parm.pObject, nullptr, nullptr);
                pOperation->AddParameter(pParameter);
            }
            return p;
        }
        // A message or source code statement naming the object, with the target variable's
        // field, and the arguments bound to its parameters in order.
        JnADBlock* Text(int iCode, JnObj* pObj, std::vector<Arg> args, Arg target = Arg())
        {
            std::vector<Arg> parms = {{nullptr, pObj}};
            if (target.pszVar) parms.push_back(target);
            JnADBlock* p = Instruction(iCode, parms);
            RyVariable* pInput = Var(pObj, "Input");
            JnContainer<JnADBind> list;
            const std::vector<JnObj*>& fields = Parms()[pObj];
            for (size_t i = 0; i < args.size(); ++i) {
                const Arg& a = args[i];
                RyVariable* pArg = a.pszVar ? Var(m_pFunction, a.pszVar) : nullptr;
                auto* pBind = new JnADBind;
                pBind->SetVariables(pInput ? &pInput->rKey() : nullptr, i < fields.size() ? fields[i] : nullptr,
                                    pArg ? &pArg->rKey() : nullptr, a.pObject);
                pBind->SetOwner(pObj, pObj, nullptr, m_pFunction, p, nullptr);
                list.AddToTail(pBind);
            }
            static_cast<JnADInstruction*>(p)->SetBinding(list);
            return p;
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The member of the function after its diagram is built; the run's result, errors and
    // warnings. Every member is one our checker accepts unless fUnchecked.
    struct Run {
        std::string strMember;
        int iResult = 0;
        int iErrors = 0;
        int iWarnings = 0;
    };
    Run Generate(JnObj* pFunction, const std::string& strFile, int fRPGIV, int fUnchecked = 0)
    {
        JnGnrNewRun();
        Run run;
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        run.iResult = pGen->Generate();
        run.iErrors = pGen->iGetErrorCount();
        run.iWarnings = pGen->iGetWarningCount();
        run.strMember = ReadFileBytes(Src() + (fRPGIV ? "/rpgiv/" : "/rpg400/") + strFile + ".rpg");
        if (!fUnchecked) {
            EXPECT_EQ(CheckRpgSource(run.strMember, fRPGIV), std::vector<std::string>()) << run.strMember;
        }
        return run;
    }
    // The member's body: from the first of the statement's comments to the program's exit.
    static std::vector<std::string> Body(const std::string& strMember)
    {
        std::vector<std::string> calcs = Calcs(strMember);
        auto from = std::find_if(calcs.begin(), calcs.end(),
                                 [](const std::string& s) { return s.find("|EFNZ") != std::string::npos; });
        auto to = std::find_if(from, calcs.end(),
                               [](const std::string& s) { return s.find("|EXSR|YEXIT|") != std::string::npos; });
        if (from == calcs.end()) return {};
        return std::vector<std::string>(from + 1, to);
    }

    JnObj* m_pCode = nullptr;
    JnObj* m_pQuantity = nullptr;
    JnObj* m_pName = nullptr;
    int m_iMessages = 0;
};

// ---- Printing. ----

TEST_F(RpgPrintTest, APrintAddsTheRegionsLinesAndWritesItUnderTheOverflowTest)
{
    JnObj* pFunction = Function("PRTLST");
    Report(pFunction, "Print Listing");
    {
        Diagram d(pFunction);
        d.Instruction(kOpStartPrinter);
        d.Instruction(kOpSkipToHeader);
        d.Instruction(kOpPrintHeaders);
        d.Instruction(kOpPrint, {{"Lines", m_pCode}});
        JnADBlock* pIf = d.Instruction(kOpIfOverflow);
        d.Instruction(kOpSkipToOverflow, {}, pIf);
        JnADBlock* pNew = d.Instruction(kOpIfNewPage);
        d.Instruction(kOpPrintHeaders, {}, pNew);
        d.Instruction(kOpEndPrinter);
    }
    const Run run = Generate(pFunction, "PRTLST", 0);
    const std::vector<std::string> body = Body(run.strMember);
    ASSERT_FALSE(body.empty()) << run.strMember;
    EXPECT_EQ(iCount(body, "|OPEN|"), 1) << run.strMember;
    const int iSkip = iCount(body, "|Skip to Header");
    EXPECT_EQ(iSkip, 1) << run.strMember;
    // The print: new page off, the lines added, the overflow test, the format written.
    int iAdd = -1;
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i].find("|ADD|2|") != std::string::npos) iAdd = static_cast<int>(i);
    ASSERT_GT(iAdd, 0) << run.strMember;
    ASSERT_LT(static_cast<size_t>(iAdd + 6), body.size()) << run.strMember;
    EXPECT_NE(body[static_cast<size_t>(iAdd - 1)].find("|MOVEL|*OFF|"), std::string::npos);
    EXPECT_NE(body[static_cast<size_t>(iAdd - 1)].find("New Page OFF"), std::string::npos);
    EXPECT_NE(body[static_cast<size_t>(iAdd + 1)].find("|IFGT|"), std::string::npos) << body[iAdd + 1];
    EXPECT_NE(body[static_cast<size_t>(iAdd + 2)].find("|MOVEL|*ON|"), std::string::npos);
    EXPECT_NE(body[static_cast<size_t>(iAdd + 2)].find("Overflow ON"), std::string::npos);
    EXPECT_NE(body[static_cast<size_t>(iAdd + 3)].find("|SUB|2|"), std::string::npos);
    EXPECT_EQ(body[static_cast<size_t>(iAdd + 4)], "|ENDIF||||");
    EXPECT_NE(body[static_cast<size_t>(iAdd + 5)].find("|IFEQ|*OFF|||Overflow OFF?"), std::string::npos);
    EXPECT_NE(body[static_cast<size_t>(iAdd + 6)].find("|OREQ|*ON|||OK Overflow?"), std::string::npos);
    // The fields moved into the format, then the format written.
    int iWrite = -1;
    for (size_t i = static_cast<size_t>(iAdd); i < body.size() && iWrite < 0; ++i)
        if (body[i].find("|WRITE|") != std::string::npos) iWrite = static_cast<int>(i);
    ASSERT_GT(iWrite, iAdd + 6);
    EXPECT_GE(iWrite - (iAdd + 6), 3) << run.strMember;
    // If overflow: overflow accepted around its body, which skips to overflow.
    EXPECT_EQ(iCount(body, "|||Overflow ON?"), 1);
    EXPECT_EQ(iCount(body, "OK Overflow ON"), 2);
    EXPECT_EQ(iCount(body, "OK Overflow OFF"), 2);
    EXPECT_EQ(iCount(body, "|Skip to Overflw"), 1);
    EXPECT_EQ(iCount(body, "|||New Page ON?"), 1);
    EXPECT_EQ(iCount(body, "|CLOSE|"), 1);
    // The heading band has no line count: "?????" in its ADD, and our error names it; the
    // header regions are written without overflow test.
    EXPECT_EQ(iCount(body, "|ADD|?????|"), 2) << run.strMember;
    EXPECT_EQ(iCount(body, "|SUB|"), 1);
    EXPECT_EQ(iCount(body, "|IFGT|"), 1);
    EXPECT_EQ(run.iErrors, 2);
    EXPECT_NE(run.strMember.find("Report region 'Heading' has no line count"), std::string::npos);
}

TEST_F(RpgPrintTest, TheDriverWritesThePrinterFileOnlyForAFunctionWithAReport)
{
    JnObj* pFunction = Function("PRTDRV");
    Report(pFunction, "Print Driven Listing");
    {
        Diagram d(pFunction);
        d.Instruction(kOpStartPrinter);
        d.Instruction(kOpSkipToHeader);
        d.Instruction(kOpPrint, {{"Lines", m_pCode}});
        d.Instruction(kOpEndPrinter);
    }
    JnGnrNewRun();
    GenerateFunction(pFunction);
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/PRTDRV.rpg");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    std::string strPrinter;
    if (fs::exists(Src() + "/prt"))
        for (const auto& e : fs::recursive_directory_iterator(Src() + "/prt"))
            if (e.is_regular_file()) strPrinter = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strPrinter.empty());
    EXPECT_EQ(CheckDdsSource(strPrinter, kDdsDeviceFile), std::vector<std::string>()) << strPrinter;
    // Without a report no statement writes, and no printer file is made.
    JnObj* pPlain = Function("PRTNON");
    {
        Diagram d(pPlain);
        d.Instruction(kOpSkipToHeader);
    }
    JnRPGGenerator gen(pPlain);
    EXPECT_EQ(gen.pkGetReportObject(), nullptr);
}

namespace {
// A generator that, after the function's own code, prints the variable's field with a
// statement made in memory (the diagram check refuses a print of a variable of no report);
// its answer into *piResult.
class StrayPrintGenerator : public JnRPGGenerator {
public:
    StrayPrintGenerator(JnObj* pFunction, const char* pszVar, JnObj* pField, int* piResult)
        : JnRPGGenerator(pFunction), m_pFunction(pFunction), m_pszVar(pszVar), m_pField(pField), m_piResult(piResult)
    {
    }
    void GenFunctionCode() override
    {
        JnRPGGenerator::GenFunctionCode();
        std::unique_ptr<JnADBlock> p(
            JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p.get())->pkGetOperation(1, 0);
        pOperation->SetCode(kOpPrint);
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        RyVariable* pVar = nullptr;
        if (pStore)
            for (RyVariable* v : pStore->rVariables())
                if (std::strcmp(v->pszName(), m_pszVar) == 0) pVar = v;
        ASSERT_NE(pVar, nullptr) << m_pszVar;
        auto* pParameter = new JnADParameter;
        pParameter->SetToken(&pVar->rKey(), m_pField, nullptr, nullptr);
        pParameter->SetOwner(m_pFunction, p.get(), nullptr);
        pOperation->AddParameter(pParameter);
        *m_piResult = GenPrintRegion(p.get());
    }

private:
    JnObj* m_pFunction;
    const char* m_pszVar;
    JnObj* m_pField;
    int* m_piResult;
};
} // namespace

// A print of a variable without region warns that the region does not exist (8332, naming
// the variable) and writes nothing of the print: no lines added, no overflow test, no format
// written; the statement still answers success.
TEST_F(RpgPrintTest, APrintOfAVariableWithoutRegionWarnsAndWritesNoLines)
{
    JnObj* pFunction = Function("PRTNRG");
    Report(pFunction, "Print Regionless Listing");
    {
        Diagram d(pFunction);
    }
    JnGnrNewRun();
    int iResult = 0;
    int iWarnings = 0;
    {
        StrayPrintGenerator gen(pFunction, "Work", m_pCode, &iResult);
        gen.Generate();
        iWarnings = gen.iGetWarningCount();
    }
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/PRTNRG.rpg");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(iWarnings, 1) << strMember;
    EXPECT_NE(strMember.find("W-GNL-1837:Attempted to use panel region 'Work'"), std::string::npos) << strMember;
    const std::vector<std::string> calcs = Calcs(strMember);
    for (const char* psz : {"|ADD|", "|IFGT|", "|WRITE|", "Overflow ON"})
        EXPECT_EQ(iCount(calcs, psz), 0) << psz << "\n" << strMember;
}

// ---- Messages. ----

TEST_F(RpgPrintTest, AMessageWithParametersFillsItsStructureAndCallsTheMessageProgram)
{
    JnObj* pFunction = Function("MSGSND");
    JnObj* pStatusField = Field("Print Status", "Character", "2");
    JnObj* pOk = Value(pStatusField, "OK");
    JnObj* pMessage =
        Text(pk_TYPE_Message, "Print Code Missing", "Code &(1:) is missing (&(2:))", {m_pCode, pStatusField});
    JnObj* pAsk = Text(pk_TYPE_Message, "Print Ask", "Print anyway?", {});
    {
        Diagram d(pFunction);
        d.Text(kOpDialogMessage, pMessage, {{"Work", m_pCode}, {nullptr, pOk}});
        d.Text(kOpLogMessage, pMessage, {{"Work", m_pCode}});
        d.Text(kOpEnquiryMessage, pAsk, {}, {"Work", m_pQuantity});
        d.Text(kOpFormatMessage, pAsk, {}, {"Work", m_pCode});
    }
    const Run run = Generate(pFunction, "MSGSND", 0);
    const std::vector<std::string> body = Body(run.strMember);
    // Each send clears the structure, moves its arguments and calls; the second names no
    // second argument (8078).
    EXPECT_EQ(iCount(body, "|CLEAR|MDZ"), 2) << run.strMember;
    EXPECT_EQ(iCount(body, "|CALL|'YRYMSG'|"), 4) << run.strMember;
    EXPECT_EQ(iCount(body, "|PARM|'*DIAG'|"), 1);
    EXPECT_EQ(iCount(body, "|PARM|'*LOG'|"), 1);
    EXPECT_EQ(iCount(body, "|PARM|'*ENQ'|"), 1);
    EXPECT_EQ(iCount(body, "|PARM|'*RTV'|"), 1);
    EXPECT_EQ(run.iWarnings, 1);
    EXPECT_EQ(Messages("parameter number 2 is not mapped").size(), 1u);
    // The literal goes through its constant.
    const auto itClear = std::find_if(body.begin(), body.end(),
                                      [](const std::string& s) { return s.find("|CLEAR|") != std::string::npos; });
    ASSERT_NE(itClear, body.end());
    ASSERT_LT(itClear + 2, body.end());
    EXPECT_NE((itClear + 2)->find("|MOVEL|"), std::string::npos) << run.strMember;
    // Its structure is declared with the two parameters.
    EXPECT_NE(run.strMember.find("Message Parameter Structures"), std::string::npos) << run.strMember;
    for (const char* psz : {"Send Message", "Enquire Message", "Retrieve Message"})
        EXPECT_NE(run.strMember.find(psz), std::string::npos) << psz;
}

// ---- Source code. ----

namespace {
// A source text of every specification type, a lower-case calculation, a short line and a
// compile-time block.
const char kSourceText[] = "     FPRTFILE IF  E           K        DISK\r\n"
                           "     IPRTDS       DS\r\n"
                           "     E                    ARR        10  1\r\n"
                           "     C                     MOVEL'A'       XXA     1\r\n"
                           "     c                     MOVEL'B'       XXB     1\r\n"
                           "     OPRTOUT  E\r\n"
                           "     H\r\n"
                           "abc\r\n"
                           "     C                     Z-ADD0         XXN     50\r\n"
                           "**\r\n"
                           "     CTDATA LINE";
} // namespace

TEST_F(RpgPrintTest, ASourceCodeObjectInsertedTwiceWritesItsCalculationsTwiceAndTheRestOnce)
{
    JnObj* pFunction = Function("SRCTWO");
    JnObj* pSource = Text(pk_TYPE_SourceCode, "Print Source", kSourceText, {});
    {
        Diagram d(pFunction);
        d.Text(kOpAPICall, pSource, {});
        d.Instruction(kOpReturn);
        d.Text(kOpAPICall, pSource, {});
    }
    const Run run = Generate(pFunction, "SRCTWO", 0, 1);
    const std::vector<std::string> lines = SplitLines(run.strMember);
    EXPECT_EQ(iCount(lines, "FPRTFILE IF"), 1);
    EXPECT_EQ(iCount(lines, "IPRTDS"), 1);
    EXPECT_EQ(iCount(lines, "     E                    ARR"), 1);
    EXPECT_EQ(iCount(lines, "OPRTOUT"), 1);
    EXPECT_EQ(iCount(lines, "MOVEL'A'"), 2);
    EXPECT_EQ(iCount(lines, "Z-ADD0         XXN"), 2);
    // The lower-case line is a comment, once; the short line those, three blanks and "*".
    EXPECT_EQ(iCount(lines, "     c*                    MOVEL'B'"), 1) << run.strMember;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "abc   *"), 1) << run.strMember;
    // The file line stands among the files, before the first calculation; the compile-time
    // block at the end with the line after it.
    auto At = [&](const std::string& strPart) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(strPart) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(At("FPRTFILE"), At("MOVEL'A'"));
    EXPECT_LT(At("IPRTDS"), At("MOVEL'A'"));
    EXPECT_GT(At("OPRTOUT"), At("MOVEL'A'"));
    ASSERT_GE(At("CTDATA LINE"), 1);
    EXPECT_EQ(lines[static_cast<size_t>(At("CTDATA LINE") - 1)], "**");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "**"), 1);
    EXPECT_EQ(iCount(lines, "CTDATA LINE"), 1);
    // Each insertion's calculations stand where its statement stands: around the RETRN.
    const std::vector<std::string> calcs = Calcs(run.strMember);
    int iFirst = -1, iReturn = -1, iSecond = -1;
    for (size_t i = 0; i < calcs.size(); ++i) {
        if (calcs[i].find("|MOVEL|'A'|") != std::string::npos) (iFirst < 0 ? iFirst : iSecond) = static_cast<int>(i);
        if (calcs[i].find("|EXSR|YEXIT|") != std::string::npos && iReturn < 0) iReturn = static_cast<int>(i);
    }
    EXPECT_LT(iFirst, iReturn);
    EXPECT_GT(iSecond, iReturn);
}

TEST_F(RpgPrintTest, PlaceholdersTakeTheArgumentsNamesInBothStyles)
{
    JnObj* pFunction = Function("SRCPRM");
    // Percent style: "%%" one "%", every conversion the next name as text; a long text whole.
    const std::string strLong(40000, 'x');
    JnObj* pPercent = Text(pk_TYPE_SourceCode, "Print Percent",
                           "     C* %s and %d; 100%% %n\r\n     C* " + strLong + " %5s|", {m_pCode, m_pQuantity});
    // Ampersand style: the placeholder's width kept, a longer name takes the text after it.
    JnObj* pAmpersand =
        Text(pk_TYPE_SourceCode, "Print Ampersand",
             "     C* &(1:CUSTNUMBER)|&(2:)XY|&(3:Q)|&x\r\n     C* plain &(1:CUSTNUMBER)", {m_pCode, m_pQuantity});
    JnObj* pPlain = Text(pk_TYPE_SourceCode, "Print Plain", "     C* 50% &(1:A)", {});
    {
        Diagram d(pFunction);
        d.Text(kOpAPICall, pPercent, {{"Work", m_pCode}, {"Work", m_pQuantity}});
        d.Text(kOpAPICall, pAmpersand, {{"Work", m_pCode}, {"Work", m_pQuantity}});
        d.Text(kOpAPICall, pPlain, {});
    }
    const Run run = Generate(pFunction, "SRCPRM", 0, 1);
    // The generated names of the two fields, from their names in the work structure.
    const std::vector<std::string> lines = SplitLines(run.strMember);
    std::string strPercent, strLongLine, strAmp, strPlain;
    for (const std::string& s : lines) {
        if (s.find(" and ") != std::string::npos && strPercent.empty()) strPercent = s;
        if (s.find(strLong) != std::string::npos) strLongLine = s;
        if (s.find("|&x") != std::string::npos) strAmp = s;
        if (s.find("50%") != std::string::npos) strPlain = s;
    }
    ASSERT_FALSE(strPercent.empty()) << run.strMember;
    // "     C* NAME1 and NAME2; 100% NAME3?" — a third conversion beyond the two names is empty.
    const std::string strRest = strPercent.substr(8);
    const size_t iAnd = strRest.find(" and ");
    const std::string strName1 = strRest.substr(0, iAnd);
    const size_t iSemi = strRest.find(';');
    const std::string strName2 = strRest.substr(iAnd + 5, iSemi - iAnd - 5);
    EXPECT_FALSE(strName1.empty());
    EXPECT_FALSE(strName2.empty());
    EXPECT_NE(strName1, strName2);
    EXPECT_EQ(strRest.substr(iSemi), "; 100% ") << strPercent;
    ASSERT_GT(strLongLine.size(), 20u);
    EXPECT_EQ(strLongLine.size(), 8 + strLong.size() + 7);
    EXPECT_EQ(strLongLine.substr(strLongLine.size() - 8), "x      |");
    // Ampersand: name 1 padded to 15, name 2 longer than "&(2:)": one character after it goes
    // per character of excess; "&(3:Q)" is out of range and stays; "&x" stays.
    ASSERT_FALSE(strAmp.empty()) << run.strMember;
    std::string strExpected = "     C* " + strName1 + std::string(15 - strName1.size(), ' ') + "|" + strName2;
    const std::string strAfter = "XY|";
    strExpected += strAfter.substr(std::min(strAfter.size(), strName2.size() > 5 ? strName2.size() - 5 : 0));
    strExpected += "&(3:Q)|&x";
    EXPECT_EQ(strAmp, strExpected);
    // A text without parameters is copied as it stands.
    EXPECT_EQ(strPlain, "     C* 50% &(1:A)");
}

// ---- RPG IV. ----

TEST_F(RpgPrintTest, RpgIvPrintsAndSendsInItsOwnColumns)
{
    JnObj* pFunction = Function("PRTIV", "RPGIV");
    Report(pFunction, "Print IV Listing");
    JnObj* pMessage = Text(pk_TYPE_Message, "Print IV Missing", "Code &(1:) is missing", {m_pCode});
    {
        Diagram d(pFunction);
        d.Instruction(kOpStartPrinter);
        d.Instruction(kOpSkipToHeader);
        d.Instruction(kOpPrint, {{"Lines", m_pCode}});
        JnADBlock* pIf = d.Instruction(kOpIfOverflow);
        d.Instruction(kOpSkipToOverflow, {}, pIf);
        d.Instruction(kOpEndPrinter);
        d.Text(kOpDialogMessage, pMessage, {{"Work", m_pCode}});
    }
    // Our RPG IV checker takes the member: every line in the RPG IV columns.
    const Run run = Generate(pFunction, "PRTIV", 1);
    const std::vector<std::string> lines = SplitLines(run.strMember);
    for (const char* psz : {"Skip to Header", "Overflow OFF?", "OK Overflow?", "Skip to Overflw", "'YRYMSG'"})
        EXPECT_EQ(iCount(lines, psz) > 0, true) << psz << "\n" << run.strMember;
    // The operation codes from position 26, the flags' lengths from 64.
    int nAdds = 0;
    for (const std::string& s : lines)
        if (s.size() > 35 && s[5] == 'C' && Cols(s, 26, 35) == "ADD") ++nAdds;
    EXPECT_EQ(nAdds, 1) << run.strMember;
    EXPECT_EQ(iCount(lines, "CLEAR"), 1);
}

TEST_F(RpgPrintTest, RpgIvSourceCodeKeepsProceduresFreeBlocksAndConstantsInTheirSections)
{
    JnObj* pFunction = Function("SRCIV", "RPGIV");
    JnObj* pSource = Text(pk_TYPE_SourceCode, "Print IV Source",
                          "     D XXLIMIT         C                   CONST(100)\r\n"
                          "     D XXWORK          S             10A\r\n"
                          "     C                   EVAL      XXWORK = 'A'\r\n"
                          "      /free\r\n"
                          "         XXWORK = 'B';\r\n"
                          "      /end-free\r\n"
                          "     E                    ARR        10  1\r\n"
                          "     P XXPROC          B\r\n"
                          "     D XXPROC          PI\r\n"
                          "     C                   RETURN    XXRET\r\n"
                          "     P XXPROC          E",
                          {});
    JnObj* pAmp = Text(pk_TYPE_SourceCode, "Print IV Amp", "      * &(1:)  Z|&(9:)  Q", {m_pCode});
    {
        Diagram d(pFunction);
        d.Text(kOpAPICall, pSource, {});
        d.Text(kOpAPICall, pSource, {});
        d.Text(kOpAPICall, pAmp, {{"Work", m_pCode}});
    }
    const Run run = Generate(pFunction, "SRCIV", 1, 1);
    const std::vector<std::string> lines = SplitLines(run.strMember);
    auto At = [&](const std::string& strPart, int iFrom = 0) {
        for (size_t i = static_cast<size_t>(iFrom); i < lines.size(); ++i)
            if (lines[i].find(strPart) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(iCount(lines, "P XXPROC          B"), 1);
    EXPECT_EQ(iCount(lines, "D XXPROC          PI"), 1);
    EXPECT_EQ(iCount(lines, "RETURN    XXRET"), 1) << run.strMember;
    EXPECT_EQ(iCount(lines, "XXWORK = 'B';"), 2);
    EXPECT_EQ(iCount(lines, "/free"), 2);
    EXPECT_EQ(iCount(lines, "/end-free"), 2);
    EXPECT_EQ(iCount(lines, "EVAL      XXWORK = 'A'"), 2);
    EXPECT_EQ(iCount(lines, "XXLIMIT"), 1);
    EXPECT_EQ(iCount(lines, "     E*"), 1);
    // The procedure after the program's calculations, the constant after every definition.
    const int iLastDef = [&] {
        int i = -1;
        for (size_t k = 0; k < lines.size(); ++k)
            if (lines[k].size() > 23 && lines[k][5] == 'D' && lines[k][23] != 'C' &&
                lines[k].find("XXPROC") == std::string::npos)
                i = static_cast<int>(k);
        return i;
    }();
    EXPECT_GT(At("XXLIMIT"), iLastDef) << run.strMember;
    EXPECT_GT(At("P XXPROC          B"), At("YEXIT")) << run.strMember;
    EXPECT_LT(At("/free"), At("P XXPROC"));
    // The longer name drops one of the two blanks behind it; so does an unknown placeholder.
    const int iAmp = At("|&(9:) Q");
    ASSERT_GE(iAmp, 0) << run.strMember;
    EXPECT_NE(lines[static_cast<size_t>(iAmp)].find(" Z|"), std::string::npos) << lines[iAmp];
    EXPECT_EQ(lines[static_cast<size_t>(iAmp)].find("  Z|"), std::string::npos) << lines[iAmp];
}
