// The drop-down list prompt of the RPG generators on the sample's panels once F4 raises an
// event: "Maintain Products" (the subfile "Products", whose option is a list field and the
// grid's selector, and the single region "Selection") and "Pick Product" (a window without
// grid, or with the grids a test gives it). The focus test of a list field is the focus
// writer's; a stand-in opens one IF for it here. Every member passes our checker; the display
// file names what the prompt reads.
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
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

// The member's calculations as "factor 1|operation|factor 2|result|length,decimals|indicators"
// (RPG IV's columns read into the same form) and its comments as "* text".
std::vector<std::string> Lines(const std::string& strMember, int fRPGIV)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7 || (s[5] != 'C' && s[5] != ' ')) continue;
        if (s[6] == '*') {
            out.push_back("* " + Trim(s.substr(7)));
            continue;
        }
        if (s[5] != 'C') continue;
        const int a[] = {18, 27, 28, 32, 33, 42, 43, 48, 49, 51, 52, 52, 54, 59};
        const int b[] = {12, 25, 26, 35, 36, 49, 50, 63, 64, 68, 69, 70, 71, 76};
        const int* p = fRPGIV ? b : a;
        std::string strInd = s.size() >= static_cast<size_t>(p[12]) ? s.substr(p[12] - 1, 6) : "";
        strInd = strInd.substr(0, strInd.find_last_not_of(' ') + 1);
        out.push_back(Cols(s, p[0], p[1]) + "|" + Cols(s, p[2], p[3]) + "|" + Cols(s, p[4], p[5]) + "|" +
                      Cols(s, p[6], p[7]) + "|" + Cols(s, p[8], p[9]) + "," + Cols(s, p[10], p[11]) + "|" + strInd);
    }
    return out;
}

// The list prompt subroutine: from the BEGSR after its banner to its ENDSR.
std::vector<std::string> PromptSubroutine(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    int iState = 0;
    for (const std::string& s : lines) {
        if (iState == 0 && s.rfind("* List control prompt processing - ", 0) == 0) iState = 1;
        if (iState == 1 && s.find("|BEGSR|") != std::string::npos) iState = 2;
        if (iState != 2) continue;
        out.push_back(s);
        if (s.find("|ENDSR|") != std::string::npos) break;
    }
    return out;
}

int iCount(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// Whether each part is found in a line after the line of the part before.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& parts)
{
    size_t i = 0;
    for (const std::string& strPart : parts) {
        while (i < lines.size() && lines[i].find(strPart) == std::string::npos) ++i;
        if (i == lines.size()) return ::testing::AssertionFailure() << "\"" << strPart << "\" not found in order";
        ++i;
    }
    return ::testing::AssertionSuccess();
}

// The lines from the first holding strFrom, in order, each exactly as listed.
::testing::AssertionResult Sequence(const std::vector<std::string>& lines, const std::string& strFrom,
                                    const std::vector<std::string>& expected)
{
    size_t i = 0;
    while (i < lines.size() && lines[i].find(strFrom) == std::string::npos) ++i;
    for (const std::string& str : expected) {
        if (i == lines.size()) return ::testing::AssertionFailure() << "ends before \"" << str << "\"";
        if (lines[i] != str)
            return ::testing::AssertionFailure() << "\"" << lines[i] << "\" instead of \"" << str << "\"";
        ++i;
    }
    return ::testing::AssertionSuccess();
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// The value of the field name in the line "factor 1|operation|factor 2|result|..." at column
// iColumn (0 factor 1, 1 operation, 2 factor 2, 3 result).
std::string Column(const std::string& strLine, int iColumn)
{
    size_t a = 0;
    for (int i = 0; i < iColumn; ++i) a = strLine.find('|', a) + 1;
    return strLine.substr(a, strLine.find('|', a) - a);
}

// The first line holding the part, or with iSkip the one after as many others.
std::string FirstWith(const std::vector<std::string>& lines, const std::string& strPart, int iSkip = 0)
{
    for (const std::string& s : lines)
        if (s.find(strPart) != std::string::npos && iSkip-- == 0) return s;
    return "";
}

// A generator of the dialect whose focus test of a list field opens one IF on "XFOCUS" (the
// focus writer's stand-in) when fFocus is set, and which keeps its device files for the
// display file generator.
template <class Base> class PromptGenerator : public Base {
public:
    template <class... Args> PromptGenerator(int fFocus, Args... args) : Base(args...), m_fFocus(fFocus) {}
    int iGenListPromptFocusTest(RyVariable* pVar, JnObj* pField) override
    {
        if (!m_fFocus) return Base::iGenListPromptFocusTest(pVar, pField);
        this->GenCalcSpec("XFOCUS", "IFEQ", "*ON", "", 0, -1, 0, 0, 0, 0, "", 1);
        return 1;
    }

private:
    int m_fFocus = 0;
};

class RpgListPromptTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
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
    // The panel's stored layout changed by fn and saved.
    void ChangeLayout(const char* pszPanel, const std::function<void(JnPanel&)>& fn)
    {
        JnObj* pPanel = Find(pk_TYPE_Panel, pszPanel);
        ASSERT_NE(pPanel, nullptr) << pszPanel;
        JnPanel layout(pPanel);
        ASSERT_TRUE(layout.LoadWithBases(PLM_ELEMENTS));
        fn(layout);
        ASSERT_TRUE(layout.fSave(6));
    }
    // The key binding of F4 among the panel's keys; null when F4 is not bound.
    static JnPnlElem* PromptKey(JnPanel& layout, JnPnlElem** ppKeys = nullptr)
    {
        for (JnPnlElem* p : layout.rkGetChildren()) {
            if (p->eGetType() != 46) continue;
            if (ppKeys && !*ppKeys) *ppKeys = p;
            for (JnPnlElem* pKey : p->rkGetChildren())
                if (lDDSProp(pKey, 205, -1) == 115) return pKey;
        }
        return nullptr;
    }
    // F4 raises the panel's new event "Prompt", as the key map of the designer binds it (the
    // sample's product screen binds it already).
    static void AddPromptKey(JnPanel& layout)
    {
        JnPnlElem* pEvents = nullptr;
        JnPnlElem* pKeys = nullptr;
        if (PromptKey(layout, &pKeys)) return;
        JnPnlElem* pEvent = nullptr;
        for (JnPnlElem* p : layout.rkGetChildren())
            if (p->eGetType() == 14 && !pEvents) pEvents = p;
        ASSERT_TRUE(pEvents && pKeys);
        char sz[JnObj::kNameBufLen] = "";
        for (JnPnlElem* p : pEvents->rkGetChildren())
            if (std::strcmp(p->pszGetName(sz, PN_SIMPLE), "Prompt") == 0) pEvent = p;
        if (!pEvent) {
            pEvent = layout.pkCreateElement(static_cast<PElemType>(13));
            ASSERT_NE(pEvent, nullptr);
            pEvent->SetName("Prompt");
            ASSERT_TRUE(pEvents->fAddPanelElement(pEvent) && pEvent->fSetPropertyValue(5, "Prompt"));
        }
        JnPnlElem* pKey = layout.pkCreateElement(static_cast<PElemType>(45));
        ASSERT_NE(pKey, nullptr);
        pKey->SetName("F4");
        JnSvPElemId ref;
        ref.SetRef({pEvent->eGetType(), pEvent->rkGetId()});
        ASSERT_TRUE(pKeys->fAddPanelElement(pKey) && pKey->fSetPropertyValue(205, static_cast<LONG>(115)) &&
                    pKey->fSetPropertyValue(93, &ref, nullptr));
    }
    static JnPnlElem* RegionElement(JnPanel& layout, const char* pszName)
    {
        for (JnPnlElem* p : layout.rkGetChildren()) {
            char sz[JnObj::kNameBufLen] = "";
            if (p->eGetType() == 3 && std::strcmp(p->pszGetName(sz, PN_SIMPLE), pszName) == 0) return p;
        }
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // The data control of the region's field element of the model field.
    static JnPnlElem* DataControl(JnPnlElem* pRegion, const char* pszField)
    {
        JnObj* pField = Find(pk_TYPE_Field, pszField);
        if (pRegion && pField)
            for (JnPnlElem* p : pRegion->rkGetChildren()) {
                std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
                auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
                if (!pObj || pObj->pobjGetObj() != pField) continue;
                for (JnPnlElem* pChild : p->rkGetChildren())
                    if (pChild->fIsClass(3)) return pChild;
            }
        ADD_FAILURE() << pszField;
        return nullptr;
    }
    // The model fields dropped on the region, each shown as a drop-down list.
    static void AddListFields(JnPnlElem* pRegion, const std::vector<const char*>& fields)
    {
        ASSERT_NE(pRegion, nullptr);
        for (const char* pszField : fields) {
            JnObj* pField = Find(pk_TYPE_Field, pszField);
            ASSERT_NE(pField, nullptr) << pszField;
            JnContainer<JnPnlElem> made;
            ASSERT_TRUE(pRegion->fAddObj(nullptr, pField, made)) << pszField;
            JnPnlElem* pList = DataControl(pRegion, pszField);
            ASSERT_TRUE(pList && pList->fSetPropertyValue(61, static_cast<LONG>(1))) << pszField;
        }
    }
    // The member of the function in the dialect, every line in the short form; each member
    // passes our checker. fn reads the generator's objects before the member is written;
    // pstrDisplay receives the display file of the panel.
    std::vector<std::string> Member(const char* pszFunction, const char* pszFile, int fRPGIV, int fFocus,
                                    const std::function<void(JnRPGGeneratorBase&)>& fn = {},
                                    const char* pszPanel = nullptr, std::string* pstrDisplay = nullptr)
    {
        JnObj* pFunction = Find(pk_TYPE_Function, pszFunction);
        EXPECT_NE(pFunction, nullptr);
        if (!pFunction) return {};
        // The source code the product screen inserts is RPG source: in the dialect's columns.
        if (JnObj* pAudit = Find(pk_TYPE_SourceCode, "Product Audit")) {
            static const char kRPG[] = "     FPRDAUD  O   E                    DISK\r\n"
                                       "     C                     WRITEPRDAUDR";
            static const char kRPGIV[] = "     FPRDAUD    O    E             DISK\r\n"
                                         "     C                   WRITE     PRDAUDR";
            JnLargeProperty* pText = pAudit->pkGetLargeProperty(LP_MESSAGE);
            EXPECT_TRUE(pText && pText->fSetText(fRPGIV ? kRPGIV : kRPG,
                                                 static_cast<LONG>(fRPGIV ? sizeof kRPGIV : sizeof kRPG)));
        }
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<PromptGenerator<JnRPGIVGenerator>>(fFocus, pFunction);
        else
            pGen = std::make_unique<PromptGenerator<JnRPGGenerator>>(fFocus, pFunction);
        EXPECT_FALSE(pGen->fCannotGenerate());
        if (fn) fn(*pGen);
        pGen->Generate();
        const std::string strMember = Take(std::string(pszFile) + ".rpg");
        m_strMember = strMember;
        EXPECT_FALSE(strMember.empty()) << pszFile;
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV), std::vector<std::string>{}) << strMember;
        if (pstrDisplay && pszPanel) {
            JnDDSPnlGenerator dds(Find(pk_TYPE_Panel, pszPanel), pGen->pkGetDevFiles());
            EXPECT_EQ(dds.Generate(), 1);
            *pstrDisplay = Take(std::string(dds.pszGetFileName()) + ".");
            EXPECT_EQ(CheckDdsSource(*pstrDisplay, kDdsDeviceFile), std::vector<std::string>{}) << *pstrDisplay;
        }
        return Lines(strMember, fRPGIV);
    }
    // The text of the one generated file whose name starts with the part, removed after.
    std::string Take(const std::string& strStart)
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
            if (e.is_regular_file() && e.path().filename().string().rfind(strStart, 0) == 0) files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u) << strStart;
        const std::string str = files.empty() ? std::string() : ReadFileBytes(files[0].string());
        for (const fs::path& file : files) fs::remove(file, ec);
        return str;
    }
    static std::string Name(JnDDSRegion* pRegion, int iKind)
    {
        char sz[256] = "";
        return pRegion->pszGetName(iKind, sz);
    }
    static std::string FileName(JnRPGGeneratorBase& gen, int iKind)
    {
        char sz[256] = "";
        return gen.pkGetTopFnc()->pkGetDevFile()->pszGetName(iKind, sz);
    }
    static std::string FormatName(JnDDSRecFmt* pFormat)
    {
        char sz[256] = "";
        return pFormat->pszGetName(sz);
    }
    static JnDDSRegion* Region(JnRPGGeneratorBase& gen, const char* pszVariable)
    {
        for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables())
            if (p->pszName() && std::strcmp(p->pszName(), pszVariable) == 0)
                return gen.pkGetTopFnc()->pkGetDevFile()->pkFindRegionOfVariable(p);
        ADD_FAILURE() << pszVariable;
        return nullptr;
    }
    // The product screen with F4 and grid rows of iRowLines lines.
    void PromptOnProductScreen(LONG lRowLines)
    {
        ChangeLayout("Product Screen", [&](JnPanel& layout) {
            AddPromptKey(layout);
            JnPnlElem* pGrid = RegionElement(layout, "Products");
            ASSERT_TRUE(pGrid && pGrid->fSetPropertyValue(229, lRowLines));
        });
    }
    std::unique_ptr<JnProgramApp> m_pApp;
    // The last member's text.
    std::string m_strMember;
};
} // namespace

// The product screen's prompt: the event-information step calls the subroutine and leaves at
// once after a served prompt, the loop then shows the panel again; the subroutine reads the
// grid's row under the cursor, prompts its option (the selector: no modified flag), updates
// the row, and outside the grid pages back to the record on top less one row (229 = 1) or
// on; the cursor stays where it was. Both dialects write the same names, tags and comments.
TEST_F(RpgListPromptTest, TheProductScreenPromptsTheGridsOptionAndPagesOutsideTheGrid)
{
    PromptOnProductScreen(1);
    if (HasFatalFailure()) return;
    std::vector<std::string> subroutines[2];
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string n[26], a[13], strSubfile, strControl, strSelection, strSelector;
        std::string strNumber;
        const std::vector<std::string> lines =
            Member("Maintain Products", "MNTPRD", fRPGIV, 1, [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pGrid = Region(gen, "Products");
                JnDDSRegion* pSelection = Region(gen, "Product Selection");
                ASSERT_TRUE(pGrid && pSelection && pGrid->pGetSelectorField());
                for (int i = 0; i < 26; ++i) n[i] = Name(pGrid, i);
                for (int i = 0; i < 13; ++i) a[i] = FileName(gen, i);
                strSubfile = FormatName(pGrid->pkGetRecFmt(1));
                strControl = FormatName(pGrid->pkGetRecFmt(0));
                strSelection = FormatName(pSelection->pkGetRecFmt(0));
                char sz[256] = "";
                strSelector = pGrid->pGetSelectorField()->pszGetName(sz, 0);
                EXPECT_TRUE(gen.fLoopHasListPrompt(gen.pkGetTopFnc()->pkGetDevFile()));
            });
        const std::vector<std::string> sub = PromptSubroutine(lines);
        ASSERT_FALSE(sub.empty()) << Joined(lines);
        const std::string strSubr = Column(sub.front(), 0);
        ASSERT_GE(sub.size(), 3u);
        EXPECT_EQ(sub[1], "* ");
        const std::string strFlag = Column(sub[2], 3);
        EXPECT_EQ(strFlag.substr(0, 1), "T") << sub[2];
        EXPECT_EQ(sub[2], "|MOVEL|*OFF|" + strFlag + "|1,|") << Joined(sub);
        // The event information calls it after the key's name and leaves at once after a
        // served prompt; the loop shows the panel again.
        const std::string strEventEnd = Column(FirstWith(lines, "|GOTO|TZ"), 2);
        EXPECT_TRUE(InOrder(lines, {"|PARM||ZZFKEY|6,|", "|EXSR|" + strSubr + "|", strFlag + "|IFEQ|*ON|",
                                    "|GOTO|" + strEventEnd + "|", "|ENDIF|", strEventEnd + "|TAG|"}))
            << Joined(lines);
        EXPECT_TRUE(InOrder(lines, {strFlag + "|IFEQ|*ON|", "|ITER|", "|ENDIF|"})) << Joined(lines);

        const std::string strUpdate = fRPGIV ? "|UPDATE|" : "|UPDAT|";
        const std::string strPadded = fRPGIV ? "|MOVEL (P)|" : "|MOVEL|";
        const std::string strExit = Column(FirstWith(sub, "|TAG|"), 0);
        EXPECT_EQ(strExit.substr(0, 2), "TZ");
        EXPECT_NE(strExit, strEventEnd);
        // The prompt key, then the grid: the row under the cursor through the position call.
        EXPECT_TRUE(InOrder(sub, {"ZZFKEY|IFEQ|'F04'|", a[0] + "|IFEQ|'" + strSubfile + "'|",
                                  "* Calculate subfile record for propmt", "|CALL|'YRYSFL'|", "|PARM|'O'|ZZSFLF|",
                                  n[21] + "|ADD|ZZSFLO|" + n[5] + "|", n[5] + "|CHAIN|" + strSubfile + "||,|9595",
                                  "*IN95|IFEQ|*OFF|", "XFOCUS|IFEQ|*ON|", "*IN93|IFEQ|*ON|", "*IN93|IFNE|*ON|"}))
            << Joined(sub);
        // The value program's call with the panel and the control, the choice into the option.
        EXPECT_TRUE(InOrder(sub, {strPadded + strSelector + "|",
                                  "|MOVEL|*BLANKS|ZZDDLV|",
                                  "|CALL|",
                                  "|PARM|'S'|ZZDDLF|1,|",
                                  "|ZZDDLS|11,0|",
                                  "|ZZDDLI|5,0|",
                                  "|ZZDDLV|32,|",
                                  "|PARM|*BLANKS|ZZDDLT|32,|",
                                  "|PARM|*BLANKS|ZZDDLR|1,|",
                                  "ZZDDLR|IFEQ|'Y'|",
                                  strPadded,
                                  "|ENDIF|",
                                  "|MOVEL|*ON|" + strFlag + "|",
                                  strUpdate + strSubfile + "|",
                                  "|GOTO|" + strExit + "|",
                                  "|ENDIF|",
                                  "|ENDIF|",
                                  "|ENDIF|",
                                  strUpdate + strSubfile + "|",
                                  "|ENDIF|",
                                  "|ENDIF|"}))
            << Joined(sub);
        const std::string strValue = Column(FirstWith(sub, strPadded + strSelector + "|"), 3);
        EXPECT_EQ(Sequence(sub, "ZZDDLR|IFEQ|'Y'|",
                           {"ZZDDLR|IFEQ|'Y'||,|", strPadded + strValue + "|" + strSelector + "|,|", "|ENDIF|||,|"}),
                  ::testing::AssertionSuccess())
            << Joined(sub);
        EXPECT_TRUE(InOrder(sub, {strValue + "|PARM|" + strValue + "|ZZDDLV|"})) << Joined(sub);
        // The single region: its format's test, inside it the prompt of its list field (the
        // sample's "Price Status").
        EXPECT_TRUE(InOrder(sub, {a[0] + "|IFEQ|'" + strSelection + "'||,|", "|ZZDDLF|", "ZZDDLR|IFEQ|'Y'|"}))
            << Joined(sub);
        // Outside the grid the paging keys page the grid.
        const std::string strRows = Column(FirstWith(sub, "|Z-ADD|1|T"), 3);
        ASSERT_FALSE(strRows.empty()) << Joined(sub);
        const std::string strPaged = Column(FirstWith(sub, "|MOVEL|*OFF|T", 1), 3);
        const std::vector<std::string> paging = {"* Trap off-grid scroll requests",
                                                 "|ELSE|||,|",
                                                 "|MOVEL|*OFF|" + strPaged + "|1,|",
                                                 a[0] + "|IFNE|'" + strSubfile + "'||,|",
                                                 a[0] + "|ANDNE|'" + strControl + "'||,|",
                                                 "|Z-ADD|1|" + strRows + "|5,0|",
                                                 "ZZFKEY|IFEQ|'ROLLDN'||,|",
                                                 n[21] + "|ANDGT|1||,|",
                                                 n[21] + "|SUB|" + strRows + "|" + n[7] + "|,|",
                                                 "|MOVEL|*ON|" + strPaged + "|,|",
                                                 "|ELSE|||,|",
                                                 "ZZFKEY|IFEQ|'ROLLUP'||,|"};
        EXPECT_EQ(Sequence(sub, "* Trap off-grid", paging), ::testing::AssertionSuccess()) << Joined(sub);
        const std::string strLast = Column(FirstWith(sub, n[21] + "|ADD|" + strRows + "|"), 3);
        EXPECT_EQ(Sequence(sub, n[21] + "|ADD|" + strRows + "|",
                           {n[21] + "|ADD|" + strRows + "|" + strLast + "|,|",
                            "|SUB|1|" + strLast + "|5,0|",
                            strLast + "|IFLT|" + n[8] + "||,|",
                            strLast + "|ADD|1|" + n[7] + "|,|",
                            "|MOVEL|*ON|" + strPaged + "|,|",
                            "|ENDIF|||,|",
                            "|ENDIF|||,|",
                            "|ENDIF|||,|",
                            "|ENDIF|||,|",
                            "|ENDIF|||,|",
                            "* ",
                            strExit + "|TAG|||,|",
                            strFlag + "|IFEQ|*ON||,|",
                            "|Z-ADD|" + a[5] + "|" + a[3] + "|,|",
                            "|Z-ADD|" + a[6] + "|" + a[4] + "|,|",
                            "|ENDIF|||,|",
                            strPaged + "|IFEQ|*ON||,|",
                            "|MOVEL|*ON|" + strFlag + "|,|",
                            "|ENDIF|||,|",
                            "|ENDSR|||,|"}),
                  ::testing::AssertionSuccess())
            << Joined(sub);
        // A name of its own for each work field: the value, the paging flag, the last row, the
        // rows a page, beside the prompt flag.
        EXPECT_EQ((std::set<std::string>{strFlag, strValue, strPaged, strLast, strRows}).size(), 5u);
        // The dialect-free form: names, operations and factors.
        for (std::string s : sub) {
            if (s.rfind("* ", 0) == 0) continue;
            std::string strShort = Column(s, 0) + "|" + Column(s, 1) + "|" + Column(s, 2) + "|" + Column(s, 3);
            if (fRPGIV) {
                // RPG IV's array elements, padding extender and update operation.
                strShort = std::regex_replace(strShort, std::regex(" \\(P\\)"), "");
                strShort = std::regex_replace(strShort, std::regex("\\(([A-Z0-9]+)\\)"), ",$1");
                strShort = std::regex_replace(strShort, std::regex("\\|UPDATE\\|"), "|UPDAT|");
            }
            subroutines[fRPGIV].push_back(strShort);
        }
    }
    EXPECT_EQ(subroutines[0], subroutines[1]) << Joined(subroutines[0]) << "----\n" << Joined(subroutines[1]);
}

// A window without grid prompts each of its list fields in its one region: text moved, numbers
// and dates cast to and from the list's text, the panel and each control named to the value
// program; no row flag, no paging branch and no last test of the paging flag.
TEST_F(RpgListPromptTest, AWindowWithoutGridsPromptsEachListFieldAndPagesNothing)
{
    ChangeLayout("Product Window", [&](JnPanel& layout) {
        AddPromptKey(layout);
        JnPnlElem* pRegion = RegionElement(layout, "Picked Product");
        AddListFields(pRegion, {"Quantity", "Order Date"});
        JnPnlElem* pCode = DataControl(pRegion, "Product Code");
        ASSERT_TRUE(pCode && pCode->fSetPropertyValue(61, static_cast<LONG>(1)));
    });
    if (HasFatalFailure()) return;
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::string strFormat, strPanel, a[7];
        std::vector<std::string> ids;
        const std::vector<std::string> lines =
            Member("Pick Product", "PCKPRD", fRPGIV, 1, [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pRegion = Region(gen, "Picked Product");
                ASSERT_NE(pRegion, nullptr);
                strFormat = FormatName(pRegion->pkGetRecFmt(0));
                for (int i = 0; i < 7; ++i) a[i] = FileName(gen, i);
                JnGenDDSPnl* pFile = gen.pkGetTopFnc()->pkGetDevFile();
                char sz[32] = "";
                std::snprintf(sz, sizeof sz, "%010ld",
                              static_cast<long>(pFile->pobjGetRealObject()->surGetSurrogate()));
                strPanel = sz;
                for (JnRPGDDSFld* pField : pRegion->pkGetRecFmt(0)->rkGetMainFields())
                    if (JnGenPnlElem* pList = pField->pGetDataGenPnlElem(); pList && pList->fIsDDSListControl())
                        ids.push_back(std::to_string(pList->iGetId()));
            });
        const std::vector<std::string> sub = PromptSubroutine(lines);
        ASSERT_FALSE(sub.empty()) << Joined(lines);
        ASSERT_EQ(ids.size(), 3u);
        const std::string strFlag = Column(FirstWith(sub, "|MOVEL|*OFF|T"), 3);
        const std::string strExit = Column(FirstWith(sub, "|TAG|"), 0);
        EXPECT_EQ(iCount(sub, "|ELSE|"), 0) << Joined(sub);
        EXPECT_EQ(iCount(sub, "* Trap off-grid scroll requests"), 0) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|CHAIN|"), 0) << Joined(sub);
        EXPECT_EQ(iCount(sub, "'YRYSFL'"), 0) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|IFEQ|'" + strFormat + "'|"), 1) << Joined(sub);
        EXPECT_EQ(Sequence(sub, strExit + "|TAG|",
                           {strExit + "|TAG|||,|", strFlag + "|IFEQ|*ON||,|", "|Z-ADD|" + a[5] + "|" + a[3] + "|,|",
                            "|Z-ADD|" + a[6] + "|" + a[4] + "|,|", "|ENDIF|||,|", "|ENDSR|||,|"}),
                  ::testing::AssertionSuccess())
            << Joined(sub);
        // One call for each list field, under its focus, input and display tests.
        EXPECT_EQ(iCount(sub, "|PARM|'S'|ZZDDLF|1,|"), 3) << Joined(sub);
        EXPECT_EQ(iCount(sub, "XFOCUS|IFEQ|*ON|"), 3) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|GOTO|" + strExit + "|"), 3) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|PARM|" + strPanel + "|ZZDDLS|11,0|"), 3) << Joined(sub);
        for (const std::string& strId : ids) EXPECT_EQ(iCount(sub, "|PARM|" + strId + "|ZZDDLI|5,0|"), 1) << strId;
        // A single region has no row to mark.
        EXPECT_EQ(iCount(sub, "|UPDAT"), 0) << Joined(sub);
        // The number and the date through the casts, into the list's text and back.
        const std::string strToText = fRPGIV ? "'YRYCASTAEX'" : "'YRYCASTA'";
        const std::string strToNumber = fRPGIV ? "'YRYCASTNEX'" : "'YRYCASTN'";
        EXPECT_EQ(iCount(sub, "|CALL|" + strToText + "|"), 2) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|CALL|" + strToNumber + "|"), 2) << Joined(sub);
        EXPECT_TRUE(
            InOrder(sub, {"|CALL|" + strToText + "|", "|MOVEL|*BLANKS|ZZDDLV|", "|PARM|'S'|ZZDDLF|", "ZZDDLR|IFEQ|'Y'|",
                          "|CALL|" + strToNumber + "|", "|ENDIF|", "|MOVEL|*ON|" + strFlag + "|"}))
            << Joined(sub);
        // The value program is named by the build option's prefix and "SV".
        EXPECT_NE(m_strMember.find("YRYVALSV"), std::string::npos);
    }
}

// A grid without selector marks the row modified when a value is chosen; one grid pages by
// its lines a row, times its page figure while a folding grid shows its rows folded; two
// grids only say a paging key was pressed outside them.
TEST_F(RpgListPromptTest, AGridWithoutSelectorMarksItsRowAndTheGridsDecideThePaging)
{
    ModelObjects::Trp(Find(pk_TYPE_Panel, "Product Window"), pk_VERB_PnlRegionVar,
                      ModelObjects::Obj("Second Pick", pk_TYPE_Variable));
    ModelObjects::Trp(Find(pk_TYPE_Panel, "Product Window"), pk_VERB_PnlRegionVar,
                      ModelObjects::Obj("Third Pick", pk_TYPE_Variable));
    struct Case {
        std::vector<const char*> grids;
        LONG lFolded;
        LONG lRows;
    };
    // Each case changes the window of the one before: one grid without and with its rows
    // figure (none pages by one row), the grid folding, a second grid.
    const Case cases[] = {{{"Second Pick"}, 0, 0},
                          {{"Second Pick"}, 0, 3},
                          {{"Second Pick"}, 1, 3},
                          {{"Second Pick", "Third Pick"}, 1, 3}};
    int iCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(iCase++);
        ChangeLayout("Product Window", [&](JnPanel& layout) {
            if (iCase == 1) {
                AddPromptKey(layout);
                JnSvSize size;
                size.SetPair(60, 20);
                ASSERT_TRUE(layout.fSetPropertyValue(1, &size, nullptr));
            }
            LONG lRow = 4;
            for (const char* pszVariable : c.grids) {
                JnPnlElem* pGrid = nullptr;
                // The panel keeps a region for each of its region variables; a new one is made
                // only when it has none yet.
                JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
                for (JnPnlElem* p : layout.rkGetChildren()) {
                    std::unique_ptr<JnStoreValue> pValue = p->ReadValue(67);
                    auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
                    if (p->eGetType() == 3 && pObj && pObj->pobjGetObj() == pVariable) pGrid = p;
                }
                if (!pGrid) {
                    pGrid = layout.pkCreateElement(3);
                    ASSERT_TRUE(pGrid && layout.fAddPanelElement(pGrid));
                    pGrid->SetName(pszVariable);
                    JnSvJnObj variable;
                    variable.SetObj(pVariable);
                    ASSERT_TRUE(pGrid->fSetPropertyValue(67, &variable, nullptr));
                }
                ASSERT_TRUE(pGrid->fSetPropertyValue(45, static_cast<LONG>(1)));
                ASSERT_TRUE(pGrid->fSetPropertyValue(229, c.lRows));
                JnSvPoint at;
                at.SetPair(1, lRow);
                ASSERT_TRUE(pGrid->fSetPropertyValue(0, &at, nullptr));
                int fShown = 0;
                for (JnPnlElem* p : pGrid->rkGetChildren()) {
                    std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
                    auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
                    if (pObj && pObj->pobjGetObj() == Find(pk_TYPE_Field, "Product Code")) fShown = 1;
                }
                if (!fShown) AddListFields(pGrid, {"Product Code"});
                ASSERT_TRUE(pGrid->fSetPropertyValue(203, c.lFolded));
                lRow += 8;
            }
        });
        if (HasFatalFailure()) return;
        std::string n[26];
        LONG lRecordRows = 0;
        std::vector<std::string> formats;
        const std::vector<std::string> lines = Member("Pick Product", "PCKPRD", 0, 1, [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Second Pick");
            ASSERT_TRUE(pGrid && pGrid->fIsSubfile());
            EXPECT_EQ(pGrid->pGetSelectorField(), nullptr);
            for (int i = 0; i < 26; ++i) n[i] = Name(pGrid, i);
            JnPnlPoint record;
            pGrid->GetRecordSize(record);
            lRecordRows = record.y;
            for (JnDDSRegion* pRegion : gen.pkGetTopFnc()->pkGetDevFile()->rkGetDDSRegions())
                if (pRegion->fIsSubfile())
                    for (int f : {1, 0}) formats.push_back(FormatName(pRegion->pkGetRecFmt(f)));
        });
        const std::vector<std::string> sub = PromptSubroutine(lines);
        ASSERT_FALSE(sub.empty()) << Joined(lines);
        ASSERT_EQ(formats.size(), 2 * c.grids.size());
        // The chosen value marks the row before it goes into the field.
        EXPECT_EQ(Sequence(sub, "ZZDDLR|IFEQ|'Y'|", {"ZZDDLR|IFEQ|'Y'||,|", "|MOVEL|*ON|" + n[13] + "|,|"}),
                  ::testing::AssertionSuccess())
            << Joined(sub);
        // The test that the cursor stands outside every grid.
        std::vector<std::string> outside;
        for (size_t i = 0; i < formats.size(); ++i)
            outside.push_back(std::string("|") + (i == 0 ? "IFNE" : "ANDNE") + "|'" + formats[i] + "'|");
        EXPECT_TRUE(InOrder(sub, outside)) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|ANDNE|'"), static_cast<int>(formats.size()) - 1) << Joined(sub);
        const std::string strPaged = Column(FirstWith(sub, "|MOVEL|*OFF|T", 1), 3);
        if (c.grids.size() == 2) {
            EXPECT_EQ(Sequence(sub, "ZZFKEY|IFEQ|'ROLLDN'",
                               {"ZZFKEY|IFEQ|'ROLLDN'||,|", "ZZFKEY|OREQ|'ROLLUP'||,|",
                                "|MOVEL|*ON|" + strPaged + "|,|", "|ENDIF|||,|", "|ENDIF|||,|", "|ENDIF|||,|"}),
                      ::testing::AssertionSuccess())
                << Joined(sub);
            EXPECT_EQ(iCount(sub, "|Z-ADD|3|"), 0) << Joined(sub);
            continue;
        }
        const std::string strFigure = c.lRows > 0 ? std::to_string(c.lRows) : "1";
        const std::string strRows = Column(FirstWith(sub, "|Z-ADD|" + strFigure + "|T"), 3);
        ASSERT_FALSE(strRows.empty()) << Joined(sub);
        std::vector<std::string> expected = {"|Z-ADD|" + strFigure + "|" + strRows + "|5,0|"};
        if (c.lFolded) {
            for (const std::string& s :
                 {n[20] + "|IFEQ|*ON||,|", strRows + "|MULT|" + std::to_string(lRecordRows) + "|" + strRows + "|,|",
                  std::string("|ENDIF|||,|")})
                expected.push_back(s);
        }
        expected.push_back("ZZFKEY|IFEQ|'ROLLDN'||,|");
        EXPECT_EQ(Sequence(sub, "|Z-ADD|" + strFigure + "|T", expected), ::testing::AssertionSuccess()) << Joined(sub);
    }
}

// Without F4 the loop and the event information write no prompt; with F4 each list field (the
// grid's option and the selection's "Price Status") is prompted under the focus writer's test
// of the cursor's place.
TEST_F(RpgListPromptTest, WithoutThePromptKeyNoFieldIsPromptedAndWithItEachUnderItsFocusTest)
{
    ChangeLayout("Product Screen", [&](JnPanel& layout) {
        JnPnlElem* pKey = PromptKey(layout);
        ASSERT_NE(pKey, nullptr);
        // As the designer deletes it.
        pKey->pkGetParent()->fDelete(pKey, 1);
        EXPECT_EQ(PromptKey(layout), nullptr);
    });
    if (HasFatalFailure()) return;
    std::vector<std::string> lines = Member("Maintain Products", "MNTPRD", 0, 1, [](JnRPGGeneratorBase& gen) {
        EXPECT_FALSE(gen.fLoopHasListPrompt(gen.pkGetTopFnc()->pkGetDevFile()));
    });
    EXPECT_TRUE(PromptSubroutine(lines).empty()) << Joined(lines);
    EXPECT_EQ(iCount(lines, "|ITER|"), 0) << Joined(lines);
    EXPECT_EQ(iCount(lines, "* List control prompt processing"), 0) << Joined(lines);

    PromptOnProductScreen(15);
    if (HasFatalFailure()) return;
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        lines = Member("Maintain Products", "MNTPRD", fRPGIV, 0);
        const std::vector<std::string> sub = PromptSubroutine(lines);
        ASSERT_FALSE(sub.empty()) << Joined(lines);
        EXPECT_EQ(iCount(sub, "|ZZDDLF|"), 2) << Joined(sub);
        EXPECT_EQ(iCount(sub, "'YRYSFL'"), 1) << Joined(sub);
        EXPECT_EQ(iCount(sub, "* Trap off-grid scroll requests"), 1) << Joined(sub);
        EXPECT_EQ(iCount(sub, "|Z-ADD|15|"), 1) << Joined(sub);
    }
}

// The display file names what the prompt reads: the record format under the cursor and the
// cursor's place ("RTNCSRLOC", "CSRLOC"), the prompt key, and the panel and control whose values
// the value program shows (the ":VALUE" lines the host builds the value file from).
TEST_F(RpgListPromptTest, TheDisplayFileNamesTheFieldsPanelAndControlsThePromptReads)
{
    PromptOnProductScreen(1);
    if (HasFatalFailure()) return;
    std::string strDisplay, a[7];
    const std::vector<std::string> lines = Member(
        "Maintain Products", "MNTPRD", 0, 1,
        [&](JnRPGGeneratorBase& gen) {
            for (int i = 0; i < 7; ++i) a[i] = FileName(gen, i);
        },
        "Product Screen", &strDisplay);
    const std::vector<std::string> sub = PromptSubroutine(lines);
    ASSERT_FALSE(sub.empty()) << Joined(lines);
    ASSERT_FALSE(strDisplay.empty());
    EXPECT_NE(strDisplay.find("RTNCSRLOC( &" + a[0] + " &" + a[1] + " &" + a[2] + " )"), std::string::npos)
        << strDisplay;
    EXPECT_NE(strDisplay.find("CSRLOC( " + a[3] + " " + a[4] + " )"), std::string::npos) << strDisplay;
    EXPECT_NE(strDisplay.find("CF04( "), std::string::npos) << strDisplay;
    // Every format test of the subroutine reads the field "RTNCSRLOC" fills.
    for (const std::string& s : sub) {
        if (s.find("|IFEQ|'") != std::string::npos && s.rfind("ZZ", 0) != 0 && s.rfind("XFOCUS", 0) != 0) {
            EXPECT_EQ(Column(s, 0), a[0]) << s;
        }
    }
    const std::string strPanel = Column(FirstWith(sub, "|ZZDDLS|"), 2);
    const std::string strControl = Column(FirstWith(sub, "|ZZDDLI|"), 2);
    ASSERT_FALSE(strPanel.empty() || strControl.empty()) << Joined(sub);
    char szControl[16] = "";
    std::snprintf(szControl, sizeof szControl, "%05d", std::stoi(strControl));
    EXPECT_EQ(iCount(SplitLines(strDisplay), ":VALUE " + strPanel + "  " + szControl + " "), 2) << strDisplay;
}
