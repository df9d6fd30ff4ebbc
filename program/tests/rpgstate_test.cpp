// The control states of the RPG generators on the sample's "Maintain Products" (the subfile
// "Products", the single region "Product Selection", F3 raising "Exit"): the attribute moves
// out of the attribute table, Set State on a field, a region, the panel and an event, the
// regions' state subroutines (a region hidden in a state, a region no statement names) and the
// default state of the program's start; in RPG and RPG IV. Every member passes our checker.
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/panel/rypanelelement.h"
#include "platform/ryutil/rytextlines.h"
#include "tables/ryopids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int kStateTokenBase = 1900;
constexpr int kProtectState = 3;
constexpr int kFourthState = 4;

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

// Every calculation line as "factor 1|operation|factor 2|result|length,decimals" in the
// dialect's columns, every comment as "* text".
std::vector<std::string> Lines(const std::string& strMember, int fRPGIV)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7) continue;
        if (s[6] == '*')
            out.push_back(Trim("* " + Trim(s.substr(7))));
        else if (s[5] != 'C')
            continue;
        else if (fRPGIV)
            out.push_back(Cols(s, 12, 25) + "|" + Cols(s, 26, 35) + "|" + Cols(s, 36, 49) + "|" + Cols(s, 50, 63) +
                          "|" + Cols(s, 64, 68) + "," + Cols(s, 69, 70));
        else
            out.push_back(Cols(s, 18, 27) + "|" + Cols(s, 28, 32) + "|" + Cols(s, 33, 42) + "|" + Cols(s, 43, 48) +
                          "|" + Cols(s, 49, 51) + "," + Cols(s, 52, 52));
    }
    return out;
}

// The lines between the two marks the body writes.
std::vector<std::string> Marked(const std::vector<std::string>& lines)
{
    const auto itBegin =
        std::find_if(lines.begin(), lines.end(), [](const std::string& s) { return s.rfind("XBEGIN|TAG|", 0) == 0; });
    const auto itEnd =
        std::find_if(itBegin, lines.end(), [](const std::string& s) { return s.rfind("XEND|TAG|", 0) == 0; });
    return itBegin == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(itBegin + 1, itEnd);
}

// The subroutine of the name, BEGSR to ENDSR, without its comments.
std::vector<std::string> Subroutine(const std::vector<std::string>& lines, const std::string& strName)
{
    std::vector<std::string> out;
    int fIn = 0;
    for (const std::string& s : lines) {
        if (s.rfind(strName + "|BEGSR|", 0) == 0) fIn = 1;
        if (!fIn) continue;
        if (s.rfind("*", 0) != 0) out.push_back(s);
        if (s.find("|ENDSR|") != std::string::npos) break;
    }
    return out;
}

int iCount(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// A generator of the dialect that writes the test's lines between two marks after the
// function's own code.
template <class Base> class BodyGenerator : public Base {
public:
    template <class... Args>
    BodyGenerator(std::function<void(JnRPGGeneratorBase&)> fn, Args... args) : Base(args...), m_fn(std::move(fn))
    {
    }
    // What the test does before the function's own code is written.
    void SetBefore(std::function<void(JnRPGGeneratorBase&)> fn) { m_fnBefore = std::move(fn); }
    void GenFunctionCode() override
    {
        if (m_fnBefore) m_fnBefore(*this);
        Base::GenFunctionCode();
        this->SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        this->GenCalcSpec("XBEGIN", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
        m_fn(*this);
        this->GenCalcSpec("XEND", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
    }

private:
    std::function<void(JnRPGGeneratorBase&)> m_fn;
    std::function<void(JnRPGGeneratorBase&)> m_fnBefore;
};

// A Set State statement made in memory: its target (a variable or a field of it, or an event
// element) and its state (none below 0), stored as the editor stores them, the target first.
class StateStatement {
public:
    StateStatement(JnObj* pFunction, RyVariable* pVar, JnObj* pField, RyPanelElementKey* pEvent, int iState)
        : m_token("", kStateTokenBase + iState),
          m_pBlock(JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
    {
        JnADOperation* pOperation = static_cast<JnADInstruction*>(m_pBlock.get())->pkGetOperation(1, 0);
        pOperation->SetCode(kOpSetState);
        if (pVar || pEvent) Add(pFunction, pOperation, pVar ? &pVar->rKey() : nullptr, pField, pEvent, nullptr);
        if (iState >= 0) Add(pFunction, pOperation, nullptr, nullptr, nullptr, &m_token);
    }
    JnADBlock* pkGet() const { return m_pBlock.get(); }

private:
    void Add(JnObj* pFunction, JnADOperation* pOperation, RyVariableKey* pKey, JnObj* pField, RyPanelElementKey* pEvent,
             JnADTabToken* pToken)
    {
        auto* pParameter = new JnADParameter;
        pParameter->SetToken(pKey, pField, pEvent, pToken);
        pParameter->SetOwner(pFunction, m_pBlock.get(), nullptr);
        pOperation->AddParameter(pParameter);
    }
    JnADTabToken m_token;
    std::unique_ptr<JnADBlock> m_pBlock;
};

class RpgStateTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pFunction = Find(pk_TYPE_Function, "Maintain Products");
        ASSERT_NE(m_pFunction, nullptr);
        m_pCode = Find(pk_TYPE_Field, "Product Code");
        ASSERT_NE(m_pCode, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
        SampleTest::TearDown();
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    static RyVariable* Variable(JnRPGGeneratorBase& gen, const char* pszName)
    {
        for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables())
            if (p->pszName() && std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    static JnDDSRegion* Region(JnRPGGeneratorBase& gen, const char* pszVariable)
    {
        return gen.pkGetTopFnc()->pkGetDevFile()->pkFindRegionOfVariable(Variable(gen, pszVariable));
    }
    // The region's state subroutine and end tag.
    static std::string StateName(JnDDSRegion* pRegion, int iKind)
    {
        char sz[256] = "";
        return pszMakeRPGName(sz, iKind, pRegion->pkGetFnc()->iGetNumber(), pRegion->iGetRegionNumber());
    }
    // The source code the product screen inserts is RPG source: in the dialect's columns.
    void SetAuditSource(int fRPGIV)
    {
        if (JnObj* pAudit = Find(pk_TYPE_SourceCode, "Product Audit")) {
            static const char kRPG[] = "     FPRDAUD  O   E                    DISK\r\n"
                                       "     C                     WRITEPRDAUDR";
            static const char kRPGIV[] = "     FPRDAUD    O    E             DISK\r\n"
                                         "     C                   WRITE     PRDAUDR";
            JnLargeProperty* pText = pAudit->pkGetLargeProperty(LP_MESSAGE);
            EXPECT_TRUE(pText && pText->fSetText(fRPGIV ? kRPGIV : kRPG,
                                                 static_cast<LONG>(fRPGIV ? sizeof kRPGIV : sizeof kRPG)));
        }
    }
    // The member's calculation and comment lines, the function's code followed by the body's.
    std::vector<std::string> Member(int fRPGIV, const std::function<void(JnRPGGeneratorBase&)>& fn,
                                    const std::function<void(JnRPGGeneratorBase&)>& fnBefore = {},
                                    JnObj* pFunction = nullptr, const char* pszFile = "MNTPRD")
    {
        if (!pFunction) pFunction = m_pFunction;
        SetAuditSource(fRPGIV);
        JnGnrNewRun();
        if (fRPGIV) {
            BodyGenerator<JnRPGIVGenerator> gen(fn, pFunction);
            gen.SetBefore(fnBefore);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        } else {
            BodyGenerator<JnRPGGenerator> gen(fn, pFunction);
            gen.SetBefore(fnBefore);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        }
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
            if (e.is_regular_file() && e.path().filename().string() == std::string(pszFile) + ".rpg")
                files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        const std::string strMember = files.empty() ? std::string() : ReadFileBytes(files[0].string());
        for (const fs::path& file : files) fs::remove(file, ec);
        EXPECT_FALSE(strMember.empty());
        // The grid event subroutines come with the events writers.
        std::vector<std::string> complaints = CheckRpgSource(strMember, fRPGIV);
        std::erase_if(complaints, [](const std::string& str) { return str.rfind("EXSR of no BEGSR SZ", 0) == 0; });
        EXPECT_EQ(complaints, std::vector<std::string>{}) << strMember;
        return Lines(strMember, fRPGIV);
    }
    std::unique_ptr<JnProgramApp> m_pApp;
    JnObj* m_pFunction = nullptr;
    JnObj* m_pCode = nullptr;
};
} // namespace

// The attribute byte's move: the entry of the colour's and the options' flags plus 1 in the
// attribute table; the texts as the comment. The bytes at generation time are those of the colour table.
TEST_F(RpgStateTest, AnAttributeMoveTakesTheTableEntryOfTheColourAndItsOptions)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        int iGreen = 0, iBlueReverse = 0;
        const std::vector<std::string> lines = Marked(Member(fRPGIV, [&](JnRPGGeneratorBase& gen) {
            JnRPGDDSFld* pScreen =
                gen.pkGetGenFld(Variable(gen, "Product Selection"), m_pCode, nullptr)->pkGetScreenFld();
            ASSERT_NE(pScreen, nullptr);
            JnGenPnlElem* pData = pScreen->pGetDataGenPnlElem();
            ASSERT_NE(pData, nullptr);
            JnPnlElem* pElem = pData->pGetElement();
            JnSvDspAttr options;
            for (int i = 1; i <= 5; ++i) options.SetWord(i, 0);
            ASSERT_TRUE(pElem->fSetPropertyValue(210, &options, nullptr));
            ASSERT_TRUE(pElem->fSetPropertyValue(227, static_cast<LONG>(1)));
            char szText[256] = "";
            iGreen = gen.iGetDisplayAttrByte(pData, szText, nullptr);
            gen.GenDisplayAttrMove(pData, "TGREEN");
            options.SetWord(1, 1);
            ASSERT_TRUE(pElem->fSetPropertyValue(210, &options, nullptr));
            ASSERT_TRUE(pElem->fSetPropertyValue(227, static_cast<LONG>(0)));
            iBlueReverse = gen.iGetDisplayAttrByte(pData, szText, nullptr);
            gen.GenDisplayAttrMove(pData, "TBLUE");
        }));
        EXPECT_EQ(iGreen, 0x20);
        EXPECT_EQ(iBlueReverse, 0x3B);
        const std::vector<std::string> expected = {
            "* Green",
            fRPGIV ? "|MOVEL|ZZAT(1)|TGREEN|," : "|MOVEL|ZZAT,1|TGREEN|,",
            "* Blue ReverseImage",
            fRPGIV ? "|MOVEL|ZZAT(66)|TBLUE|," : "|MOVEL|ZZAT,66|TBLUE|,",
        };
        EXPECT_EQ(lines, expected) << Joined(lines);
    }
}

// Set State on a field numbers the field, on a region zeroes the number, on the panel sets
// every region with a variable and the keys' enable indicators; each asks the region's state
// subroutine, which handles the state once however often it was asked, and tests the field
// numbers of each field and of the fields enclosing it. On an event no state number is set,
// only the enable flags of what raises it.
TEST_F(RpgStateTest, SetStateNumbersTheStateAndTheFieldAndCallsTheRegionsSubroutine)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strSelection, strGrid, strField;
        std::vector<std::string> values;
        const std::vector<std::string> all = Member(fRPGIV, [&](JnRPGGeneratorBase& gen) {
            RyVariable* pSelection = Variable(gen, "Product Selection");
            strSelection = StateName(Region(gen, "Product Selection"), 4);
            strGrid = StateName(Region(gen, "Products"), 4);
            // The grid's option values each enable their event; the first is disabled in
            // "State 4".
            if (JnContainer<JnDDSValueEntry>* pEntries = Region(gen, "Products")->pGetValueEntries())
                for (JnDDSValueEntry* pEntry : *pEntries) {
                    if (values.empty()) {
                        JnPnlElem* pValue = pEntry->pValueElem->pGetElement();
                        pValue->SetState(kFourthState, 0);
                        EXPECT_TRUE(pValue->fSetPropertyValue(114, static_cast<LONG>(1)));
                        pValue->SetState(1, 0);
                    }
                    values.push_back(pEntry->strName.c_str());
                }
            strField = std::to_string(gen.pkGetGenFld(pSelection, m_pCode, nullptr)->pkGetScreenFld()->iGetNumber());
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, pSelection, m_pCode, nullptr, kProtectState).pkGet()),
                      1);
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, pSelection, nullptr, nullptr, kProtectState).pkGet()),
                      1);
            gen.PrintfComment("%s", "The panel");
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, nullptr, nullptr, nullptr, kFourthState).pkGet()), 1);
            gen.PrintfComment("%s", "The event");
            RyPanelElementKey key;
            key.Init(RY_PNLELEM_EVENT, gen.pkGetTopFnc()->pkGetDevFile()->pobjGetRealObject(), 0, "Exit");
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, nullptr, nullptr, &key, kProtectState).pkGet()), 1);
            // A field named without a state takes the default state.
            gen.PrintfComment("%s", "Alone");
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, pSelection, m_pCode, nullptr, -1).pkGet()), 1);
        });
        const std::vector<std::string> lines = Marked(all);
        const std::string z = "|Z-ADD|";
        const std::vector<std::string> expected = {
            z + "3|XXSID|5,0", z + strField + "|XXFID|5,0", "|EXSR|" + strSelection + "||,",
            z + "3|XXSID|5,0", z + "*ZEROS|XXFID|5,0",      "|EXSR|" + strSelection + "||,",
            "* The panel",     z + "4|XXSID|5,0",
        };
        ASSERT_GE(lines.size(), expected.size()) << Joined(lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
            << Joined(lines);
        // The panel: both regions with a variable, then F3's enable indicator.
        EXPECT_EQ(iCount(lines, "|EXSR|" + strGrid + "|"), 1) << Joined(lines);
        EXPECT_EQ(iCount(lines, "|EXSR|" + strSelection + "|"), 4) << Joined(lines);
        const auto itEvent = std::find(lines.begin(), lines.end(), "* The event");
        ASSERT_NE(itEvent, lines.end());
        const auto itAlone = std::find(itEvent, lines.end(), "* Alone");
        ASSERT_NE(itAlone, lines.end());
        const std::vector<std::string> onEvent(itEvent, itAlone);
        EXPECT_EQ(std::vector<std::string>(itAlone + 1, lines.end()),
                  (std::vector<std::string>{z + "1|XXSID|5,0", z + strField + "|XXFID|5,0",
                                            "|EXSR|" + strSelection + "||,"}));
        EXPECT_EQ(iCount(onEvent, "XXSID"), 0) << Joined(onEvent);
        EXPECT_EQ(iCount(onEvent, "* Set event enabled"), 1) << Joined(onEvent);
        EXPECT_EQ(iCount(onEvent, "|MOVEL|*ON|"), 1) << Joined(onEvent);
        // The selection's subroutine: the start's default state, "Protect" once, "State 4" once,
        // the field's number tested in each.
        const std::vector<std::string> subr = Subroutine(all, strSelection);
        ASSERT_FALSE(subr.empty()) << Joined(all);
        EXPECT_EQ(iCount(subr, "XXSID|IFEQ|3|"), 1) << Joined(subr);
        EXPECT_EQ(iCount(subr, "XXSID|IFEQ|4|"), 1) << Joined(subr);
        EXPECT_EQ(iCount(subr, "XXSID|IFEQ|1|"), 1) << Joined(subr);
        EXPECT_EQ(iCount(subr, "XXFID|OREQ|" + strField + "|"), 3) << Joined(subr);
        EXPECT_EQ(subr.back(), "|ENDSR|||,") << Joined(subr);
        // The grid's, for the default state and "State 4": the rows' fields under the record
        // count or the page loop, the column headings in the other branch.
        const std::vector<std::string> grid = Subroutine(all, strGrid);
        EXPECT_EQ(iCount(grid, "|IFGT|*ZEROS|"), 2) << Joined(grid);
        EXPECT_EQ(iCount(grid, "|OREQ|*ON|"), 2) << Joined(grid);
        EXPECT_EQ(iCount(grid, "|ELSE|"), 2) << Joined(grid);
        EXPECT_EQ(iCount(grid, "|GOTO|"), 0) << Joined(grid);
        // Each value's selection flag in each state: the first off in "State 4".
        ASSERT_GE(values.size(), 2u);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(iCount(grid, "|MOVEL|*ON|" + values[i] + "|"), i == 0 ? 1 : 2) << Joined(grid);
            EXPECT_EQ(iCount(grid, "|MOVEL|*OFF|" + values[i] + "|"), i == 0 ? 1 : 0) << Joined(grid);
        }
    }
}

// A region hidden in a state: in that state its indicator goes off, its fields are protected
// and the rest of the subroutine is jumped over; the field states are written all the same.
TEST_F(RpgStateTest, ARegionHiddenInAStateProtectsItsFieldsAndJumpsToTheEnd)
{
    std::string strSubr, strTag, strAttr;
    int nFields = 0;
    const std::vector<std::string> all = Member(0, [&](JnRPGGeneratorBase& gen) {
        RyVariable* pSelection = Variable(gen, "Product Selection");
        JnDDSRegion* pRegion = Region(gen, "Product Selection");
        strSubr = StateName(pRegion, 4);
        strTag = StateName(pRegion, 5);
        char sz[256] = "";
        strAttr = gen.pkGetGenFld(pSelection, m_pCode, nullptr)->pkGetScreenFld()->pszGetScreenGName(sz, 0);
        for (JnRPGDDSFld* pField : pRegion->pkGetRecFmt(1)->rkGetFields())
            if (pField->pGetGenPnlElem()) ++nFields;
        JnPnlElem* pElem = pRegion->pkGetElem()->pGetElement();
        pElem->SetState(kFourthState, 0);
        EXPECT_TRUE(pElem->fSetPropertyValue(32, static_cast<LONG>(0)));
        pElem->SetState(1, 0);
        EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, pSelection, nullptr, nullptr, kFourthState).pkGet()), 1);
    });
    ASSERT_GT(nFields, 0);
    std::vector<std::string> subr;
    int fIn = 0;
    for (const std::string& s : all) {
        if (s.rfind(strSubr + "|BEGSR|", 0) == 0) fIn = 1;
        if (!fIn) continue;
        subr.push_back(s);
        if (s.find("|ENDSR|") != std::string::npos) break;
    }
    const auto itHidden = std::find(subr.begin(), subr.end(), "* Set to Not Visible");
    const auto itJump = std::find(subr.begin(), subr.end(), "|GOTO|" + strTag + "||,");
    ASSERT_NE(itHidden, subr.end()) << Joined(all);
    ASSERT_NE(itJump, subr.end()) << Joined(subr);
    const std::vector<std::string> hidden(itHidden, itJump);
    EXPECT_EQ(iCount(hidden, "|MOVEL|*OFF|"), 1) << Joined(hidden);
    EXPECT_EQ(iCount(hidden, "|BITON|'0'|"), nFields) << Joined(hidden);
    EXPECT_EQ(iCount(hidden, "|BITON|'0'|" + strAttr + "|"), 1) << Joined(hidden);
    // After the jump: the field states, then the end tag.
    const std::vector<std::string> after(itJump, subr.end());
    EXPECT_GE(iCount(after, "XXFID|IFEQ|*ZEROS|"), nFields) << Joined(after);
    EXPECT_EQ(iCount(after, strTag + "|TAG|"), 1) << Joined(after);
}

// A region no statement names still gets its subroutine, empty; the program's start puts the
// panel into the default state through every region's subroutine.
TEST_F(RpgStateTest, ARegionWithoutSetStateGetsAnEmptySubroutineAndTheStartSetsTheDefault)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strGrid, strSelection, strTag;
        const std::vector<std::string> all = Member(fRPGIV, [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Products");
            strGrid = StateName(pGrid, 4);
            strTag = StateName(pGrid, 5);
            strSelection = StateName(Region(gen, "Product Selection"), 4);
        });
        // The default state is asked of both regions by the start: the grid's subroutine has
        // that one state.
        const std::vector<std::string> grid = Subroutine(all, strGrid);
        ASSERT_FALSE(grid.empty()) << Joined(all);
        EXPECT_EQ(iCount(grid, "XXSID|IFEQ|1|"), 1) << Joined(grid);
        EXPECT_EQ(iCount(all, "|Z-ADD|1|XXSID|5,0"), 1) << Joined(all);
        EXPECT_EQ(iCount(all, "|EXSR|" + strGrid + "|"), 1) << Joined(all);
        // The selection's is also called by the sample's two Set State "Protect" statements.
        EXPECT_EQ(iCount(all, "|EXSR|" + strSelection + "|"), 3) << Joined(all);
        const std::vector<std::string> selection = Subroutine(all, strSelection);
        EXPECT_EQ(iCount(selection, "XXSID|IFEQ|1|"), 1) << Joined(selection);
        EXPECT_EQ(iCount(selection, "XXSID|IFEQ|3|"), 1) << Joined(selection);
        EXPECT_EQ(iCount(all, strGrid + "|BEGSR|"), 1) << Joined(all);
    }
    // Without the start's default state (a function without device file never asks), the
    // subroutine is BEGSR, the end tag and ENDSR.
    SetAuditSource(0);
    JnGnrNewRun();
    std::vector<std::string> empty;
    {
        class NoStart : public BodyGenerator<JnRPGGenerator> {
        public:
            using BodyGenerator<JnRPGGenerator>::BodyGenerator;
            void GenControlStateInit(JnGenRPGFnc*) override {}
        };
        std::string strGrid, strTag;
        NoStart gen(
            [&](JnRPGGeneratorBase& g) {
                strGrid = StateName(Region(g, "Products"), 4);
                strTag = StateName(Region(g, "Products"), 5);
            },
            m_pFunction);
        gen.Generate();
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
            if (e.is_regular_file() && e.path().filename().string() == "MNTPRD.rpg") {
                const std::string strMember = ReadFileBytes(e.path().string());
                std::vector<std::string> complaints = CheckRpgSource(strMember, 0);
                std::erase_if(complaints,
                              [](const std::string& str) { return str.rfind("EXSR of no BEGSR SZ", 0) == 0; });
                EXPECT_EQ(complaints, std::vector<std::string>{}) << strMember;
                empty = Subroutine(Lines(strMember, 0), strGrid);
                fs::remove(e.path(), ec);
                break;
            }
        EXPECT_EQ(empty, (std::vector<std::string>{strGrid + "|BEGSR|||,", strTag + "|TAG|||,", "|ENDSR|||,"}));
    }
}

namespace {
// A meta statement of the code under pParent with the parameters the editor gives it: a
// variable, or a control state of the id.
JnADBlock* pkMetaStatement(JnObj* pFunction, JnADBlock* pParent, int iCode, RyVariable* pVar, int iState)
{
    JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, pFunction, nullptr, 0, pFunction);
    p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
    pParent->AddChild(p);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
    pOperation->SetCode(iCode);
    if (pVar || iState >= 0) {
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, p, nullptr);
        if (iState >= 0)
            pParameter->SetToken(nullptr, nullptr, nullptr, myTABLE->pkFindToken(kStateTokenBase + iState));
        else
            pParameter->SetToken(&pVar->rKey(), nullptr, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    return p;
}
} // namespace

// A panel meta loop over the grid's fields, the function's diagram: Set State asks the
// region's subroutine for each field by its number, and "If input capable" in a state chooses
// the nested statements of a field left open in that state, the Else's of one protected in it.
TEST_F(RpgStateTest, APanelMetaLoopSetsEachFieldsStateAndAsksItsInputCapabilityInTheState)
{
    {
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        ASSERT_NE(pStore, nullptr);
        pStore->LookUp(0);
        RyVariable* pProducts = nullptr;
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), "Products") == 0) pProducts = p;
        ASSERT_NE(pProducts, nullptr);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADBlock* pLoop = pkMetaStatement(m_pFunction, pRoot.get(), 1102, pProducts, -1);
        pkMetaStatement(m_pFunction, pLoop, 2517, nullptr, kProtectState);
        JnADBlock* pIf = pkMetaStatement(m_pFunction, pLoop, 1119, nullptr, kProtectState);
        pkMetaStatement(m_pFunction, pIf, 1116, nullptr, -1);
        JnADBlock* pElse = pkMetaStatement(m_pFunction, pLoop, 2515, nullptr, -1);
        pkMetaStatement(m_pFunction, pElse, 1116, nullptr, -1);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strSubr, strCode;
        int nFields = 0;
        const std::vector<std::string> lines = Member(
            fRPGIV, [](JnRPGGeneratorBase&) {},
            [&](JnRPGGeneratorBase& gen) {
                RyVariable* pProducts = Variable(gen, "Products");
                JnDDSRegion* pRegion = Region(gen, "Products");
                strSubr = StateName(pRegion, 4);
                for (JnRPGDDSFld* pField : pRegion->pkGetRecFmt(1)->rkGetMainFields())
                    if (pField->pGetDataGenPnlElem()) ++nFields;
                JnRPGDDSFld* pScreen = gen.pkGetGenFld(pProducts, m_pCode, nullptr)->pkGetScreenFld();
                ASSERT_NE(pScreen, nullptr);
                strCode = std::to_string(pScreen->iGetNumber());
                // The product's code is protected in "Protect", on its data element or its
                // field's element, whichever takes the property.
                int fProtected = 0;
                for (JnPnlElem* p = pScreen->pGetDataGenPnlElem()->pGetElement();
                     p && !fProtected && p->eGetType() != 3; p = p->pkGetParent()) {
                    p->SetState(kProtectState, 0);
                    fProtected = p->fSetPropertyValue(8, static_cast<LONG>(1));
                    p->SetState(1, 0);
                }
                ASSERT_TRUE(fProtected);
            });
        ASSERT_GT(nFields, 1);
        EXPECT_EQ(iCount(lines, "|Z-ADD|3|XXSID|5,0"), nFields) << Joined(lines);
        EXPECT_EQ(iCount(lines, "|Z-ADD|" + strCode + "|XXFID|5,0"), 1) << Joined(lines);
        EXPECT_EQ(iCount(lines, "* Products.Product Code is not input capable"), 1) << Joined(lines);
        EXPECT_EQ(iCount(lines, "is input capable. Generating child blocks"), nFields - 1) << Joined(lines);
        // The grid's subroutine handles the state.
        const std::vector<std::string> subr = Subroutine(lines, strSubr);
        EXPECT_EQ(iCount(subr, "XXSID|IFEQ|3|"), 1) << Joined(subr);
    }
}

// The report's opening puts its elements into the default state: the state number and each
// printed region's state subroutine, which handles state 1, its visibility through the print
// indicators.
TEST_F(RpgStateTest, OpeningTheReportSetsItsRegionsToTheDefaultState)
{
    JnObj* pLister = Find(pk_TYPE_Function, "List Products");
    ASSERT_NE(pLister, nullptr);
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> subroutines;
        const std::vector<std::string> lines = Member(
            fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                for (JnGenObj* pEntry : *gen.pkGetDevFiles())
                    for (JnDDSRegion* pRegion : static_cast<JnGenDDSPnl*>(pEntry)->rkGetDDSRegions())
                        if (pRegion->pkGetVariable() && !pRegion->fIsBase())
                            subroutines.push_back(StateName(pRegion, 4));
            },
            {}, pLister, "LSTPRD");
        ASSERT_FALSE(subroutines.empty());
        const auto itOpen = std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& s) { return s.find("|OPEN|") != std::string::npos; });
        ASSERT_NE(itOpen, lines.end()) << Joined(lines);
        std::vector<std::string> after;
        for (auto it = itOpen + 1; it != lines.end(); ++it)
            if (it->rfind("*", 0) != 0) after.push_back(*it);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after[0], "|Z-ADD|1|XXSID|5,0") << Joined(after);
        for (const std::string& strSubr : subroutines) {
            EXPECT_GE(iCount(after, "|EXSR|" + strSubr + "|"), 1) << strSubr << "\n" << Joined(lines);
            const std::vector<std::string> subr = Subroutine(lines, strSubr);
            EXPECT_EQ(iCount(subr, "XXSID|IFEQ|1|"), 1) << Joined(subr);
            // A printed region is never protected nor jumped over.
            EXPECT_EQ(iCount(subr, "|BITON|"), 0) << Joined(subr);
            EXPECT_EQ(iCount(subr, "|GOTO|"), 0) << Joined(subr);
        }
    }
}

// Set State on a variable the panel has no region of: the region's warning and no line.
TEST_F(RpgStateTest, SetStateOnAVariableWithoutRegionWarnsAndWritesNoLine)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strVariable;
        const std::vector<std::string> lines = Marked(Member(fRPGIV, [&](JnRPGGeneratorBase& gen) {
            RyVariable* pLoose = nullptr;
            for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables()) {
                int fShown = 0;
                for (JnGenObj* pEntry : *gen.pkGetDevFiles())
                    fShown |= static_cast<JnGenDDSPnl*>(pEntry)->pkFindRegionOfVariable(p) != nullptr;
                if (!fShown && p->eClass() != VC_Panel && p->eClass() != VC_Report) pLoose = p;
            }
            ASSERT_NE(pLoose, nullptr);
            strVariable = pLoose->pszName();
            EXPECT_EQ(gen.GenSetState(StateStatement(m_pFunction, pLoose, nullptr, nullptr, kProtectState).pkGet()), 1);
        }));
        ASSERT_FALSE(strVariable.empty());
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& s) { return s.rfind("*", 0) != 0; }),
                  0)
            << Joined(lines);
        EXPECT_EQ(iCount(lines, "W-GNL-1837"), 1) << Joined(lines);
        EXPECT_GE(iCount(lines, strVariable), 1) << Joined(lines);
    }
}

// A subroutine of a panel function keeps each field element's attribute byte in a work field
// of its own at its begin and puts it back at its end, so a display or Set State inside it
// leaves the caller's screen as it was; the copies are declared where they are first moved.
TEST_F(RpgStateTest, ASubroutinePutsBackTheAttributeBytesItChanged)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strChanged;
        std::vector<std::string> attributes;
        const std::vector<std::string> all = Member(fRPGIV, [&](JnRPGGeneratorBase& gen) {
            JnGenRPGFnc* pFnc = gen.pkGetCurFnc();
            ASSERT_NE(pFnc, nullptr);
            JnRPGDDSFld* pScreen =
                gen.pkGetGenFld(Variable(gen, "Product Selection"), m_pCode, nullptr)->pkGetScreenFld();
            ASSERT_NE(pScreen, nullptr);
            char sz[256] = "";
            strChanged = pScreen->pszGetAttributeName(sz);
            for (JnDDSRegion* pRegion : pFnc->pkGetDevFile()->rkGetDDSRegions())
                if (JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1))
                    for (JnRPGDDSFld* pField : pFormat->rkGetFields())
                        if (pField->pGetGenPnlElem() && *pField->pszGetAttributeName(sz)) attributes.push_back(sz);
            JnRPGNamedEntry entry;
            entry.strGenName = "ZZSUBR";
            gen.SetSeqKey(kRPGKeyCalculations, static_cast<uint32_t>(pFnc->iGetNumber()), kRPGPosSubroutines);
            pFnc->SetInSubroutines(1);
            gen.GenSubroutineBegin(&entry);
            gen.GenCalcSpec("", "MOVEL", "'1'", strChanged.c_str(), 0, -1, 0, 0, 0, 0, "", 1);
            gen.GenSubroutineEnd(&entry);
            pFnc->SetInSubroutines(0);
            gen.SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        });
        ASSERT_FALSE(strChanged.empty());
        ASSERT_GT(attributes.size(), 1u);
        EXPECT_EQ(std::count(attributes.begin(), attributes.end(), strChanged), 1);
        const std::vector<std::string> subr = Subroutine(all, "ZZSUBR");
        const std::string strMove = fRPGIV ? "|MOVEL (P)|" : "|MOVEL|";
        const auto itChange = std::find(subr.begin(), subr.end(), strMove + "'1'|" + strChanged + "|,");
        const auto itTag = std::find_if(itChange, subr.end(),
                                        [](const std::string& s) { return s.find("|TAG|") != std::string::npos; });
        ASSERT_NE(itTag, subr.end()) << Joined(subr);
        // Before the change one copy per attribute, declared by its length; after the end tag
        // every copy back.
        std::vector<std::string> copies;
        for (const std::string& strAttribute : attributes) {
            SCOPED_TRACE(strAttribute);
            const std::string strHead = strMove + strAttribute + "|";
            const auto itCopy = std::find_if(subr.begin(), itChange, [&](const std::string& s) {
                return s.rfind(strHead, 0) == 0 && s.substr(s.size() - 3) == "|1,";
            });
            ASSERT_NE(itCopy, itChange) << Joined(subr);
            const std::string strCopy = itCopy->substr(strHead.size(), itCopy->size() - strHead.size() - 3);
            EXPECT_EQ(strCopy.size(), 6u);
            EXPECT_EQ(std::count(copies.begin(), copies.end(), strCopy), 0) << strCopy;
            copies.push_back(strCopy);
            EXPECT_EQ(std::count(itTag, subr.end(), strMove + strCopy + "|" + strAttribute + "|,"), 1) << Joined(subr);
        }
        EXPECT_EQ(subr.back(), "|ENDSR|||,") << Joined(subr);
        // No copy's name is any other name of the member.
        for (const std::string& strCopy : copies) EXPECT_EQ(iCount(all, strCopy), 2) << strCopy << "\n" << Joined(all);
    }
}

// A subroutine of the function's diagram that protects a field of the panel: in the whole
// member, both dialects, the subroutine copies every field element's attribute byte before the
// Set State asks the region's state subroutine to change it, and puts each back after its end
// tag, so the caller's screen is as it was; the member passes our checker.
TEST_F(RpgStateTest, ADiagramSubroutineThatSetsAFieldsStatePutsItsAttributeBytesBack)
{
    {
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        ASSERT_NE(pStore, nullptr);
        pStore->LookUp(0);
        RyVariable* pSelection = nullptr;
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), "Product Selection") == 0) pSelection = p;
        ASSERT_NE(pSelection, nullptr);
        auto* pFunction = static_cast<JnADFunction*>(m_pFunction);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        JnADBlock* pSub = JnADBlock::pkNewBlock(BLK_SUBROUTINE, 1, pRoot.get(), m_pFunction, nullptr, 0, m_pFunction);
        static_cast<JnADExitPoint*>(pSub)->rstrName() = "Protect The Code";
        pSub->rsurLocalSur() = pFunction->surNextSurrogate();
        pRoot->AddChild(pSub);
        JnADBlock* pSet = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pSub, m_pFunction, nullptr, 0, m_pFunction);
        pSet->rsurLocalSur() = pFunction->surNextSurrogate();
        pSub->AddChild(pSet);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pSet)->pkGetOperation(1, 0);
        pOperation->SetCode(kOpSetState);
        auto* pTarget = new JnADParameter;
        pTarget->SetOwner(m_pFunction, pSet, nullptr);
        pTarget->SetToken(&pSelection->rKey(), m_pCode, nullptr, nullptr);
        pOperation->AddParameter(pTarget);
        auto* pState = new JnADParameter;
        pState->SetOwner(m_pFunction, pSet, nullptr);
        pState->SetToken(nullptr, nullptr, nullptr, myTABLE->pkFindToken(kStateTokenBase + kProtectState));
        pOperation->AddParameter(pState);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strState, strChanged;
        std::vector<std::string> attributes;
        const std::vector<std::string> all = Member(
            fRPGIV, [](JnRPGGeneratorBase&) {},
            [&](JnRPGGeneratorBase& gen) {
                strState = StateName(Region(gen, "Product Selection"), 4);
                JnRPGDDSFld* pScreen =
                    gen.pkGetGenFld(Variable(gen, "Product Selection"), m_pCode, nullptr)->pkGetScreenFld();
                ASSERT_NE(pScreen, nullptr);
                char sz[256] = "";
                strChanged = pScreen->pszGetAttributeName(sz);
                for (JnDDSRegion* pRegion : gen.pkGetTopFnc()->pkGetDevFile()->rkGetDDSRegions())
                    if (JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1))
                        for (JnRPGDDSFld* pField : pFormat->rkGetFields())
                            if (pField->pGetGenPnlElem() && *pField->pszGetAttributeName(sz)) attributes.push_back(sz);
            });
        ASSERT_FALSE(strChanged.empty());
        ASSERT_GT(attributes.size(), 1u);
        // The region's state subroutine is what changes the product code's attribute byte.
        EXPECT_GE(iCount(Subroutine(all, strState), "|" + strChanged + "|"), 1) << Joined(all);
        const auto itBanner = std::find(all.begin(), all.end(), "* Protect The Code");
        ASSERT_NE(itBanner, all.end()) << Joined(all);
        const auto itBegin = std::find_if(itBanner, all.end(),
                                          [](const std::string& s) { return s.find("|BEGSR|") != std::string::npos; });
        ASSERT_NE(itBegin, all.end()) << Joined(all);
        const std::vector<std::string> subr = Subroutine(all, itBegin->substr(0, itBegin->find('|')));
        const auto itCall = std::find_if(
            subr.begin(), subr.end(), [&](const std::string& s) { return s.rfind("|EXSR|" + strState + "|", 0) == 0; });
        ASSERT_NE(itCall, subr.end()) << Joined(subr);
        const auto itTag =
            std::find_if(itCall, subr.end(), [](const std::string& s) { return s.find("|TAG|") != std::string::npos; });
        ASSERT_NE(itTag, subr.end()) << Joined(subr);
        const std::string strMove = fRPGIV ? "|MOVEL (P)|" : "|MOVEL|";
        std::vector<std::string> copies;
        for (const std::string& strAttribute : attributes) {
            SCOPED_TRACE(strAttribute);
            const std::string strHead = strMove + strAttribute + "|";
            const auto itCopy = std::find_if(subr.begin(), itCall, [&](const std::string& s) {
                return s.rfind(strHead, 0) == 0 && s.substr(s.size() - 3) == "|1,";
            });
            ASSERT_NE(itCopy, itCall) << Joined(subr);
            const std::string strCopy = itCopy->substr(strHead.size(), itCopy->size() - strHead.size() - 3);
            EXPECT_EQ(std::count(copies.begin(), copies.end(), strCopy), 0) << strCopy;
            copies.push_back(strCopy);
            EXPECT_EQ(std::count(itTag, subr.end(), strMove + strCopy + "|" + strAttribute + "|,"), 1) << Joined(subr);
            // Its own name in the member: the copy and the move back, nothing else.
            EXPECT_EQ(iCount(all, strCopy), 2) << strCopy << "\n" << Joined(all);
        }
        EXPECT_EQ(subr.back(), "|ENDSR|||,") << Joined(subr);
    }
}
