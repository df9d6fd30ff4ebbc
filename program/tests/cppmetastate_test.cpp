// Meta Set State and the control-state test in the started program: in a loop over the fields
// of a panel function's panel variable, Set State sets each field's controls to the state and
// the test writes its statements or its Else's by whether the field shows in the state; a loop
// over another variable writes nothing. Each source compiles against the stub run time.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"

#include <cstring>
#include <regex>
#include <string>
#include <vector>

namespace {

int iMatches(const std::string& str, const std::regex& re)
{
    return static_cast<int>(std::distance(std::sregex_iterator(str.begin(), str.end(), re), std::sregex_iterator()));
}

class CppMetaStateTest : public PanelFunctionTest {
protected:
    // A statement of the diagram: its depth below the loop over the variable's fields (0 for
    // the loop itself), its operation and whether its parameter is the control state.
    struct Entry {
        int iDepth;
        int iCode;
        bool fState;
    };
    // The function's diagram, saved into the function.
    void MetaDiagram(JnObj* pFunction, const char* pszVariable, int iState, const std::vector<Entry>& entries)
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        std::vector<JnADBlock*> parents = {pRoot};
        for (const Entry& e : entries) {
            parents.resize(static_cast<size_t>(e.iDepth) + 1);
            JnADBlock* pParent = parents.back();
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, pFunction, nullptr, 0, pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pParent->AddChild(p);
            parents.push_back(p);
            JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
            pOperation->SetCode(e.iCode);
            if (e.iCode == 1102 || e.fState) {
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(pFunction, p, nullptr);
                if (e.fState) {
                    JnADTabToken* pToken = myTABLE ? myTABLE->pkFindToken(1900 + iState) : nullptr;
                    EXPECT_NE(pToken, nullptr) << iState;
                    pParameter->SetToken(nullptr, nullptr, nullptr, pToken);
                } else {
                    RyVariable* pVar = Var(pFunction, pszVariable);
                    pParameter->SetToken(pVar ? &pVar->rKey() : nullptr, nullptr, nullptr, nullptr);
                }
                pOperation->AddParameter(pParameter);
            }
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    // The statements of the function, from the panel's opening to its start.
    std::string Body(const char* pszFile)
    {
        const std::string str = ReadFileBytes(WinC() + "/" + pszFile + ".cpp");
        const size_t iFrom = str.find("    pnl -> fAccessPanel(AccInit);\n");
        const size_t iTo = str.find("    pnl -> StartPanel();\n", iFrom);
        EXPECT_NE(iTo, std::string::npos) << str;
        return iTo == std::string::npos ? str : str.substr(iFrom, iTo - iFrom);
    }
    // The panel function with the variable's region showing the fields.
    // With a hidden field, that field's element is hidden in the state.
    JnObj* Protected(const char* pszName, const char* pszFile, JnObj* pVariable, std::initializer_list<JnObj*> fields,
                     JnObj* pHidden = nullptr, int iHiddenState = 0)
    {
        JnObj* pFunction = PanelFunction(pszName, pszFile, 3, [&](JnPanel* pLayout) {
            JnPnlElem* pRegion = Add(pLayout, 3, "Customer");
            JnSvJnObj value;
            value.SetObj(pVariable);
            EXPECT_TRUE(pRegion->fSetPropertyValue(67, &value, nullptr));
            for (JnObj* pField : fields) {
                JnPnlElem* pElem = JnPEField::pkCreateField(pRegion, pField);
                EXPECT_NE(pElem, nullptr);
                if (!pElem || pField != pHidden) continue;
                JnContainer<JnPnlElem> all;
                pElem->iGetCtElementDeep(all);
                all.AddToTail(pElem);
                for (JnPnlElem* p : all) {
                    if (p->eGetType() != 23) continue;
                    p->SetState(iHiddenState, 0);
                    EXPECT_TRUE(p->fSetPropertyValue(32, LONG{0}));
                    p->SetState(1, 0);
                }
            }
        });
        JnObj* pPanel = m_panels.back();
        ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, pVariable);
        for (JnObj* pField : fields)
            if (JnTriple* t = ModelObjects::Trp(pPanel, pk_VERB_PnlDisplaysFld, pField))
                ModelObjects::Trp(t, pk_VERB_TrpForAflVar, pVariable);
        return pFunction;
    }
    // A control state the model knows, other than the default one when it has another.
    int iState()
    {
        JnMetaData* pMeta = static_cast<JnApplication*>(pk_APP)->pkMetaData;
        int iId = -1;
        for (JnControlState* p : pMeta->ControlStates())
            if (p->fCanUse() && (iId < 0 || std::strcmp(p->pszGetName(), "Default") != 0)) iId = p->iGetID();
        EXPECT_GE(iId, 0) << "no control state";
        return iId;
    }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
};
} // namespace

// Each field of the panel variable has its label and its edit control set to the state, in
// the function's statements; a loop over a local variable is no panel loop and sets nothing.
TEST_F(CppMetaStateTest, ASetStateInALoopOverThePanelsFieldsSetsEachFieldsControls)
{
    JnObj* pNumber = Field("Customer Number", "Numeric", 5, "Integer");
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pVariable = pobjRyHasOrCreateVariable("Customer");
    const int iId = iState();
    struct Case {
        const char* pszFile;
        const char* pszLoop;
        int nStates;
    };
    for (const Case& c : {Case{"ProtCust", "Customer", 4}, Case{"ProtWork", "Work", 0}}) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pFunction =
            Protected((std::string("Protect ") + c.pszFile).c_str(), c.pszFile, pVariable, {pNumber, pName});
        for (JnObj* pField : {pNumber, pName})
            if (JnTriple* t = ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField))
                ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Work"));
        MetaDiagram(pFunction, c.pszLoop, iId, {{0, 1102, false}, {1, 2517, true}});
        int iErrors = -1;
        ASSERT_EQ(Generate(pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        const std::string strBody = Body(c.pszFile);
        EXPECT_EQ(iMatches(strBody, std::regex(R"(\n    pnl->H\w+ -> SetState\(\d+\); /\* )")), c.nStates) << strBody;
        if (c.nStates) {
            for (const char* pszLabel : {"Customer Number", "Customer Name"})
                EXPECT_EQ(iMatches(strBody, std::regex(std::string(R"(\n    pnl->HStat_\d+ -> SetState\(\d+\); /\* )") +
                                                       pszLabel + R"( \*/\n    pnl->HEdit_\d+ -> SetState\(\d+\); )")),
                          1)
                    << strBody;
        }
        ExpectCompiles(c.pszFile);
    }
}

// The control-state test is decided while the code is written: a field whose element shows
// in the state gets the test's statements, a field hidden in it those of the "+Else".
TEST_F(CppMetaStateTest, AControlStateTestWritesItsStatementsOrItsElsesForEachField)
{
    JnObj* pNumber = Field("Customer Number", "Numeric", 5, "Integer");
    JnObj* pName = Field("Customer Name", "Character", 30);
    JnObj* pVariable = pobjRyHasOrCreateVariable("Customer");
    const int iId = iState();
    JnObj* pFunction = Protected("Test Customer", "TestCust", pVariable, {pNumber, pName}, pName, iId);
    // For each field: if it shows in the state it is set empty, else its controls get the state.
    MetaDiagram(pFunction, "Customer", iId,
                {{0, 1102, false}, {1, 1119, true}, {2, 1116, false}, {1, 2515, false}, {2, 2517, true}});
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strBody = Body("TestCust");
    EXPECT_EQ(iMatches(strBody, std::regex(R"(\n    v->Customer\w*\.Customer_Number_\d+\.SetEmpty\(\);\n)")), 1)
        << strBody;
    EXPECT_EQ(strBody.find("Customer_Name_"), std::string::npos) << strBody;
    EXPECT_EQ(iMatches(strBody, std::regex(R"(\n    pnl->HStat_\d+ -> SetState\(\d+\); /\* Customer Name \*/\n)")), 1)
        << strBody;
    EXPECT_EQ(strBody.find("/* Customer Number */"), std::string::npos) << strBody;
    ExpectCompiles("TestCust");
}
