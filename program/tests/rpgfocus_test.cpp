// The cursor focus of the RPG generators on the sample's "Maintain Products" (the subfile
// "Products" of fifteen products a page, the single region "Selection" whose code is input at
// column 20 of row 20) and "Pick Product" (a window): Set Focus and If Focus on fields, groups,
// regions and nowhere, the grid's row brought into view in both forms of the option, the
// request under the subfile mode of a field below a folded row's first line. The lines of each
// statement stand between two marks and are read back by host positions, in RPG and RPG IV;
// every member passes our checker, and the cursor's place is the one the display file gives
// the field.
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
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

constexpr char kBegin[] = "XBEGIN";
constexpr char kEnd[] = "XEND";

// The lines between the marks: a calculation as "factor 1|operation|factor 2|result|length,
// decimals" by the dialect's positions, a comment as "* text" (empty comment lines left out).
std::vector<std::string> Marked(const std::string& strMember, int fRPGIV)
{
    std::vector<std::string> out;
    int fIn = 0;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7) continue;
        const int fCalc = s[5] == 'C' && s[6] != '*';
        const std::string strFactor1 = fRPGIV ? Cols(s, 12, 25) : Cols(s, 18, 27);
        if (fCalc && strFactor1 == kBegin) {
            fIn = 1;
            continue;
        }
        if (fCalc && strFactor1 == kEnd) break;
        if (!fIn || (!fCalc && s[6] != '*')) continue;
        if (s[6] == '*') {
            if (!Trim(s.substr(7)).empty()) out.push_back("* " + Trim(s.substr(7)));
        } else if (fRPGIV) {
            // The padding extender is RPG IV's own: the operation without it.
            std::string strOp = Cols(s, 26, 35);
            if (const size_t iExt = strOp.find(" ("); iExt != std::string::npos) strOp = strOp.substr(0, iExt);
            out.push_back(Cols(s, 12, 25) + "|" + strOp + "|" + Cols(s, 36, 49) + "|" + Cols(s, 50, 63) + "|" +
                          Cols(s, 64, 68) + "," + Cols(s, 69, 70));
        } else {
            out.push_back(Cols(s, 18, 27) + "|" + Cols(s, 28, 32) + "|" + Cols(s, 33, 42) + "|" + Cols(s, 43, 48) +
                          "|" + Cols(s, 49, 51) + "," + Cols(s, 52, 52));
        }
    }
    return out;
}

// The lines without comments and without the record-format writers' indicator moves.
std::vector<std::string> Code(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& s : lines)
        if (s.rfind("* ", 0) != 0 && s.find("|JZ|") == std::string::npos && s.find("|MOVEA|") == std::string::npos)
            out.push_back(s);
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

// A generator of the dialect that writes the test's lines between the two marks after the
// function's own code.
template <class Base> class BodyGenerator : public Base {
public:
    template <class... Args>
    BodyGenerator(std::function<void(JnRPGGeneratorBase&)> fn, Args... args) : Base(args...), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        Base::GenFunctionCode();
        this->SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        this->GenCalcSpec(kBegin, "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
        m_fn(*this);
        this->GenCalcSpec(kEnd, "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
    }

private:
    std::function<void(JnRPGGeneratorBase&)> m_fn;
};

// An instruction of the code on the variable (pField: on a field of it; no variable: without
// parameter), made in memory; with pParent it is added to pParent's nested statements, which
// then own it.
std::unique_ptr<JnADBlock> Statement(JnObj* pFunction, int iCode, RyVariable* pVar, JnObj* pField = nullptr,
                                     JnADBlock* pParent = nullptr)
{
    std::unique_ptr<JnADBlock> p(JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, pFunction, nullptr, 0, pFunction));
    JnADOperation* pOperation = static_cast<JnADInstruction*>(p.get())->pkGetOperation(1, 0);
    pOperation->SetCode(iCode);
    if (pVar) {
        auto* pParameter = new JnADParameter;
        pParameter->SetToken(&pVar->rKey(), pField, nullptr, nullptr);
        pParameter->SetOwner(pFunction, p.get(), nullptr);
        pOperation->AddParameter(pParameter);
    }
    if (pParent) {
        pParent->AddChild(p.get());
        p.release();
    }
    return p;
}

// The row and column a display file's A line places its field of the name at; {0, 0} when
// no line names it.
std::pair<int, int> DisplayPosition(const std::string& strFile, const std::string& strName)
{
    for (const std::string& s : SplitLines(strFile))
        if (s.size() >= 44 && s[5] == 'A' && s[6] != '*' && Cols(s, 19, 28) == strName)
            return {std::atoi(s.substr(38, 3).c_str()), std::atoi(s.substr(41, 3).c_str())};
    return {0, 0};
}

class RpgFocusTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        SetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", 0);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        SetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", 0);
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
    static std::string FormatName(JnDDSRegion* pRegion, int fSubfile)
    {
        char sz[256] = "";
        return pRegion->pkGetRecFmt(fSubfile)->pszGetName(sz);
    }
    static JnRPGDDSFld* Screen(JnRPGGeneratorBase& gen, const char* pszVariable, JnObj* pField)
    {
        JnGenRPGFld* pFld = gen.pkGetGenFld(Variable(gen, pszVariable), pField, nullptr);
        return pFld ? pFld->pkGetScreenFld() : nullptr;
    }
    static std::string DDSName(JnRPGDDSFld* pField)
    {
        char sz[256] = "";
        return pField ? pField->pszGetName(sz, 0) : "";
    }
    // The member of the function with the body's lines in the dialect, the marked lines into
    // *pLines and the display file the run's device files give into *pDisplay. The member
    // passes our checker, the display file too.
    std::string Member(const char* pszFunction, const char* pszFile, int fRPGIV,
                       const std::function<void(JnRPGGeneratorBase&)>& fn, std::vector<std::string>* pLines,
                       std::string* pDisplay = nullptr)
    {
        JnObj* pFunction = Find(pk_TYPE_Function, pszFunction);
        EXPECT_NE(pFunction, nullptr);
        if (!pFunction) return "";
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
        auto Run = [&](JnRPGGeneratorBase& gen) {
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
            if (!pDisplay) return;
            JnGenDDSPnl* pFile = gen.pkGetTopFnc()->pkGetDevFile();
            ASSERT_NE(pFile, nullptr);
            JnDDSPnlGenerator dds(pFile->pobjGetRealObject(), gen.pkGetDevFiles());
            EXPECT_EQ(dds.Generate(), 1);
            m_strDisplayName = dds.pszGetFileName();
        };
        if (fRPGIV) {
            BodyGenerator<JnRPGIVGenerator> gen(fn, pFunction);
            Run(gen);
        } else {
            BodyGenerator<JnRPGGenerator> gen(fn, pFunction);
            Run(gen);
        }
        std::string strMember;
        std::error_code ec;
        std::vector<fs::path> done;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec)) {
            if (!e.is_regular_file()) continue;
            const std::string strName = e.path().filename().string();
            if (strName == std::string(pszFile) + ".rpg") {
                strMember = ReadFileBytes(e.path().string());
                done.push_back(e.path());
            } else if (pDisplay && !m_strDisplayName.empty() &&
                       e.path().string().find(m_strDisplayName) != std::string::npos) {
                *pDisplay = ReadFileBytes(e.path().string());
                done.push_back(e.path());
            }
        }
        // The next run's files are the only ones.
        for (const fs::path& file : done) fs::remove(file, ec);
        EXPECT_FALSE(strMember.empty()) << pszFile;
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV), std::vector<std::string>{}) << strMember;
        if (pDisplay) {
            EXPECT_FALSE(pDisplay->empty()) << m_strDisplayName;
            EXPECT_EQ(CheckDdsSource(*pDisplay, kDdsDeviceFile), std::vector<std::string>{}) << *pDisplay;
        }
        if (pLines) *pLines = Marked(strMember, fRPGIV);
        return strMember;
    }
    // "Pick Product"'s window gains a grid of "Picked Product" whose code stands on the second
    // line of each row, without its rows per record.
    void AddFoldedGrid()
    {
        JnObj* pWindow = Find(pk_TYPE_Panel, "Product Window");
        JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
        JnObj* pPicked = Find(pk_TYPE_Variable, "Picked Product");
        ASSERT_TRUE(pWindow && pCode && pPicked);
        JnPanel panel(pWindow);
        JnSvSize size;
        size.SetPair(60, 20);
        ASSERT_TRUE(panel.fSetPropertyValue(1, &size, nullptr));
        JnPnlElem* pRegion = panel.pkCreateElement(3);
        ASSERT_TRUE(pRegion && panel.fAddPanelElement(pRegion));
        JnSvJnObj variable;
        variable.SetObj(pPicked);
        ASSERT_TRUE(pRegion->fSetPropertyValue(67, &variable, nullptr));
        ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
        JnContainer<JnPnlElem> made;
        ASSERT_TRUE(pRegion->fAddObj(nullptr, pCode, made));
        for (JnPnlElem* pField : pRegion->rkGetChildren()) {
            JnSvPoint at;
            at.SetPair(2, 1);
            EXPECT_TRUE(pField->fSetPropertyValue(0, &at, nullptr));
        }
        ASSERT_TRUE(panel.fSave(6));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strDisplayName;
};
} // namespace

// Set Focus on the selection's code: the cursor request names the region's record format in
// eight positions and the row and column the display file gives the code's input (not its
// label's); without parameter the request is cleared; a field the panel does not show writes
// only its comment, a variable without region the warning. Both dialects write the same.
TEST_F(RpgFocusTest, SetFocusPlacesTheCursorWhereTheDisplayFileShowsTheField)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pName = Find(pk_TYPE_Field, "Product Name");
    ASSERT_TRUE(pCode && pName);
    std::vector<std::string> byDialect[2];
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        std::string strDisplay, strFormat, strScreen, strSetFormat, strRow, strColumn, strMissing;
        Member(
            "Maintain Products", "MNTPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                RyVariable* pSelection = Variable(gen, "Product Selection");
                strFormat = FormatName(Region(gen, "Product Selection"), 1);
                strScreen = DDSName(Screen(gen, "Product Selection", pCode));
                strSetFormat = FileName(gen, 12);
                strRow = FileName(gen, 3);
                strColumn = FileName(gen, 4);
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pSelection, pCode).get()), 1);
                gen.GenCalcSpec("NONE", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, nullptr).get()), 1);
                gen.GenCalcSpec("MISS", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pSelection, pName).get()), 1);
                // A variable of the function that no region of its panel shows.
                RyVariable* pMissing = nullptr;
                for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables())
                    if (p->eClass() != VC_Panel && !pMissing) pMissing = p;
                ASSERT_NE(pMissing, nullptr);
                strMissing = pMissing->pszName();
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pMissing, pCode).get()), 1);
            },
            &lines, &strDisplay);
        ASSERT_FALSE(strScreen.empty());
        const auto [iRow, iColumn] = DisplayPosition(strDisplay, strScreen);
        // The input at column 20 of row 20, counted from 1 on the host; its label at column 2.
        EXPECT_EQ(iRow, 21) << strDisplay;
        EXPECT_EQ(iColumn, 21) << strDisplay;
        char szFormat[16];
        std::snprintf(szFormat, sizeof szFormat, "'%-8.8s'", strFormat.c_str());
        const std::vector<std::string> expected = {
            "|MOVEL|" + std::string(szFormat) + "|" + strSetFormat + "|8,",
            "|Z-ADD|" + std::to_string(iRow) + "|" + strRow + "|,",
            "|Z-ADD|" + std::to_string(iColumn) + "|" + strColumn + "|,",
            "NONE|TAG|||,",
            "|MOVEL|*BLANKS|" + strSetFormat + "|8,",
            "|Z-ADD|0|" + strRow + "|,",
            "|Z-ADD|0|" + strColumn + "|,",
            "MISS|TAG|||,",
            "* DDS Field Product Selection<Product Name> does not exist",
        };
        ASSERT_GT(lines.size(), expected.size()) << Joined(lines);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected)
            << Joined(lines);
        const std::vector<std::string> rest(lines.begin() + static_cast<long>(expected.size()), lines.end());
        EXPECT_EQ(Code(rest), std::vector<std::string>{}) << Joined(lines);
        EXPECT_EQ(iCount(rest, "W-GNL-1837:Attempted to use panel region"), 1) << Joined(lines);
        byDialect[fRPGIV] = Code(lines);
    }
    EXPECT_EQ(byDialect[0], byDialect[1]);
}

// A grid field: with the option 0 each request makes a work field of its own, divides the
// record count by the grid's rows per record into it and keeps the remainder as the position
// call's offset; with the option on, only the current row becomes the first shown.
TEST_F(RpgFocusTest, AGridFieldsRowIsBroughtIntoViewInEitherFormOfTheOption)
{
    JnObj* pName = Find(pk_TYPE_Field, "Product Name");
    ASSERT_NE(pName, nullptr);
    for (int iOption : {0, 1}) {
        for (int fRPGIV : {0, 1}) {
            SCOPED_TRACE(std::to_string(iOption) + " " + std::to_string(fRPGIV));
            SetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", iOption);
            std::vector<std::string> lines;
            std::string strDisplay, strSubfile, strScreen, strSetFormat;
            std::vector<std::string> n(26);
            const std::string strMember = Member(
                "Maintain Products", "MNTPRD", fRPGIV,
                [&](JnRPGGeneratorBase& gen) {
                    JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                    JnDDSRegion* pGrid = Region(gen, "Products");
                    for (int i = 0; i < 26; ++i) n[i] = Name(pGrid, i);
                    strSubfile = FormatName(pGrid, 1);
                    strScreen = DDSName(Screen(gen, "Products", pName));
                    strSetFormat = FileName(gen, 12);
                    RyVariable* pProducts = Variable(gen, "Products");
                    for (int i = 0; i < 2; ++i)
                        EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pProducts, pName).get()),
                                  1);
                },
                &lines, &strDisplay);
            const auto [iRow, iColumn] = DisplayPosition(strDisplay, strScreen);
            ASSERT_GT(iRow, 0) << strDisplay;
            char szFormat[16];
            std::snprintf(szFormat, sizeof szFormat, "'%-8.8s'", strSubfile.c_str());
            const std::vector<std::string> code = Code(lines);
            EXPECT_EQ(iCount(code, "|MOVEL|" + std::string(szFormat) + "|" + strSetFormat + "|8,"), 2) << Joined(lines);
            EXPECT_EQ(iCount(code, "|Z-ADD|" + std::to_string(iRow) + "|"), 2) << Joined(lines);
            EXPECT_EQ(iCount(code, "|Z-ADD|" + std::to_string(iColumn) + "|"), 2) << Joined(lines);
            // The field's row stands in no subfile mode test.
            EXPECT_EQ(iCount(code, n[20] + "|IFEQ|"), 0) << Joined(lines);
            // The screen loop's display step knows the request by the same name: it calls the
            // position program for it.
            int fKnown = 0;
            for (const std::string& str : SplitLines(strMember))
                fKnown |= str.size() > 6 && str[5] == 'C' && str[6] != '*' &&
                          (fRPGIV ? Cols(str, 12, 25) : Cols(str, 18, 27)) == strSetFormat &&
                          (fRPGIV ? Cols(str, 26, 35) : Cols(str, 28, 32)) == "IFEQ" &&
                          (fRPGIV ? Cols(str, 36, 49) : Cols(str, 33, 42)) == szFormat;
            EXPECT_TRUE(fKnown) << strMember;
            if (iOption) {
                EXPECT_EQ(iCount(code, "|Z-ADD|" + n[5] + "|" + n[7] + "|,"), 2) << Joined(lines);
                EXPECT_EQ(iCount(code, "|DIV|"), 0) << Joined(lines);
                EXPECT_EQ(code.size(), 2u * 4u) << Joined(lines);
                continue;
            }
            std::vector<std::string> works;
            for (const std::string& s : code)
                if (s.rfind("|Z-ADD|0|T", 0) == 0) works.push_back(s.substr(9, s.find('|', 9) - 9));
            ASSERT_EQ(works.size(), 2u) << Joined(lines);
            EXPECT_NE(works[0], works[1]);
            // Fifteen products a page, the sample's rows per record.
            for (size_t i = 0; i < 2; ++i) {
                const std::vector<std::string> tail = {"|Z-ADD|0|" + works[i] + "|5,0",
                                                       n[8] + "|DIV|15|" + works[i] + "|,", "|MVR||ZZSFLO|,"};
                const auto it = std::search(code.begin(), code.end(), tail.begin(), tail.end());
                EXPECT_NE(it, code.end()) << Joined(lines);
            }
            EXPECT_EQ(iCount(code, "|Z-ADD|" + n[5] + "|" + n[7]), 0) << Joined(lines);
            EXPECT_EQ(code.size(), 2u * 6u) << Joined(lines);
        }
    }
}

// A field below the first line of its grid's rows is asked for only while the subfile mode
// field is "0"; its row through the remainder of a division by 1, the grid giving no rows per
// record.
TEST_F(RpgFocusTest, AFieldBelowAFoldedRowsFirstLineIsAskedForOnlyWhileTheRowsAreUnfolded)
{
    AddFoldedGrid();
    if (HasFatalFailure()) return;
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    std::vector<std::string> lines;
    std::vector<std::string> n(26);
    int fOffset = -1;
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
            JnDDSRegion* pGrid = Region(gen, "Picked Product");
            ASSERT_TRUE(pGrid && pGrid->fIsSubfile());
            for (int i = 0; i < 26; ++i) n[i] = Name(pGrid, i);
            JnRPGDDSFld* pScreen = Screen(gen, "Picked Product", pCode);
            ASSERT_NE(pScreen, nullptr);
            fOffset = pScreen->fOffset();
            EXPECT_EQ(gen.GenSetFocusStatement(
                          Statement(pFunction, kOpSetFocus, Variable(gen, "Picked Product"), pCode).get()),
                      1);
        },
        &lines);
    ASSERT_EQ(fOffset, 1);
    const std::vector<std::string> code = Code(lines);
    ASSERT_EQ(code.size(), 8u) << Joined(lines);
    EXPECT_EQ(code[0], n[20] + "|IFEQ|*OFF||,") << Joined(lines);
    EXPECT_EQ(code[1].substr(0, 7), "|MOVEL|") << Joined(lines);
    EXPECT_EQ(code[4], "|ENDIF|||,") << Joined(lines);
    EXPECT_EQ(code[5].rfind("|Z-ADD|0|T", 0), 0u) << Joined(lines);
    EXPECT_EQ(code[6].rfind(n[8] + "|DIV|1|T", 0), 0u) << Joined(lines);
    EXPECT_EQ(code[7], "|MVR||ZZSFLO|,") << Joined(lines);
}

// Set Focus on a region: one pass over its fields, each tested input capable and the first
// that is gets the cursor and leaves; when none is, the request is cleared. A group (the
// structure "Price Detail") gets the same pass over its members.
TEST_F(RpgFocusTest, SetFocusOnARegionOrGroupGoesToItsFirstInputCapableField)
{
    JnObj* pWindow = Find(pk_TYPE_Panel, "Product Window");
    JnObj* pDetail = Find(pk_TYPE_Field, "Price Detail");
    JnObj* pPicked = Find(pk_TYPE_Variable, "Picked Product");
    ASSERT_TRUE(pWindow && pDetail && pPicked);
    {
        JnPanel panel(pWindow);
        JnSvSize size;
        size.SetPair(40, 10);
        ASSERT_TRUE(panel.fSetPropertyValue(1, &size, nullptr));
        JnPnlElem* pRegion = panel.pkCreateElement(3);
        ASSERT_TRUE(pRegion && panel.fAddPanelElement(pRegion));
        JnSvJnObj variable;
        variable.SetObj(pPicked);
        ASSERT_TRUE(pRegion->fSetPropertyValue(67, &variable, nullptr));
        JnContainer<JnPnlElem> made;
        ASSERT_TRUE(pRegion->fAddObj(nullptr, pDetail, made));
        ASSERT_TRUE(panel.fSave(6));
    }
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        std::vector<std::string> attributes;
        int nFields = 0;
        Member(
            "Pick Product", "PCKPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                RyVariable* pVar = Variable(gen, "Picked Product");
                JnRPGDDSFld* pGroup = Screen(gen, "Picked Product", pDetail);
                ASSERT_NE(pGroup, nullptr);
                for (JnGenRPGFld* pMember : *pGroup->plstIncluded()) {
                    char sz[256] = "";
                    attributes.push_back(pMember->pszGetScreenGName(sz, 0) ? sz : "");
                }
                for (JnRPGDDSFld* pField : Region(gen, "Picked Product")->pkGetRecFmt(1)->rkGetFields())
                    nFields += pField->pGetGenPnlElem() != nullptr;
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pVar).get()), 1);
                gen.GenCalcSpec("GROUP", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                EXPECT_EQ(gen.GenSetFocusStatement(Statement(pFunction, kOpSetFocus, pVar, pDetail).get()), 1);
            },
            &lines);
        ASSERT_EQ(attributes.size(), 2u);
        const auto itGroup = std::find(lines.begin(), lines.end(), "GROUP|TAG|||,");
        ASSERT_NE(itGroup, lines.end()) << Joined(lines);
        const std::vector<std::string> region = Code(std::vector<std::string>(lines.begin(), itGroup));
        const std::vector<std::string> group = Code(std::vector<std::string>(itGroup + 1, lines.end()));
        // The group's pass: each member tested, the cursor on it, LEAVE, ENDIF; the request
        // cleared before ENDDO.
        ASSERT_EQ(group.size(), 1u + 2u * 8u + 3u + 1u) << Joined(lines);
        EXPECT_EQ(group.front(), "|DO|1||,");
        for (size_t i = 0; i < 2; ++i) {
            const std::vector<std::string> member(group.begin() + 1 + static_cast<long>(8 * i),
                                                  group.begin() + 1 + static_cast<long>(8 * i + 8));
            EXPECT_EQ(member[1], "|TESTB|'0'|" + attributes[i] + "|,") << Joined(lines);
            EXPECT_EQ(member[2], "*IN93|IFEQ|*ON||,") << Joined(lines);
            EXPECT_EQ(member[3].rfind("|MOVEL|'", 0), 0u) << Joined(lines);
            EXPECT_EQ(member[6], "|LEAVE|||,") << Joined(lines);
            EXPECT_EQ(member[7], "|ENDIF|||,") << Joined(lines);
        }
        EXPECT_EQ(group[17].rfind("|MOVEL|*BLANKS|", 0), 0u) << Joined(lines);
        EXPECT_EQ(group[18].rfind("|Z-ADD|0|", 0), 0u) << Joined(lines);
        EXPECT_EQ(group[19].rfind("|Z-ADD|0|", 0), 0u) << Joined(lines);
        EXPECT_EQ(group.back(), "|ENDDO|||,");
        // The region's pass tests each shown field of its format, the group's members in their
        // place (the group itself is not a field to put the cursor on), and ends the same.
        EXPECT_EQ(region.front(), "|DO|1||,");
        EXPECT_EQ(region.back(), "|ENDDO|||,");
        EXPECT_EQ(iCount(region, "|DO|"), 1) << Joined(lines);
        EXPECT_EQ(iCount(region, "|LEAVE|"), nFields - 1) << Joined(lines);
        EXPECT_EQ(iCount(region, "|MOVEL|*BLANKS|"), 1) << Joined(lines);
        EXPECT_EQ(std::vector<std::string>(region.begin() + 1, region.begin() + 17),
                  std::vector<std::string>(group.begin() + 1, group.begin() + 17))
            << Joined(lines);
    }
}

// If Focus: a single region's field compares the cursor's field with its name; a grid field
// first the current row with the cursor's row (two ENDIFs); a region its record formats (a
// grid's subfile and control records); a group its members; a field without screen field
// writes nothing and drops its statements.
TEST_F(RpgFocusTest, IfFocusTestsWhereTheCursorStoodAndNestsItsStatements)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pName = Find(pk_TYPE_Field, "Product Name");
    ASSERT_TRUE(pCode && pName);
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        std::string strCursorFormat, strCursorField, strSingle, strSubfile, strControl, strSelectionCode, strGridName;
        std::vector<std::string> n(26);
        Member(
            "Maintain Products", "MNTPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                RyVariable* pSelection = Variable(gen, "Product Selection");
                RyVariable* pProducts = Variable(gen, "Products");
                JnDDSRegion* pGrid = Region(gen, "Products");
                for (int i = 0; i < 26; ++i) n[i] = Name(pGrid, i);
                strCursorFormat = FileName(gen, 0);
                strCursorField = FileName(gen, 1);
                strSingle = FormatName(Region(gen, "Product Selection"), 1);
                strSubfile = FormatName(pGrid, 1);
                strControl = FormatName(pGrid, 0);
                strSelectionCode = DDSName(Screen(gen, "Product Selection", pCode));
                strGridName = DDSName(Screen(gen, "Products", pName));
                // Each If Focus holds a Set Focus without parameter.
                auto IfFocus = [&](RyVariable* pVar, JnObj* pField) {
                    std::unique_ptr<JnADBlock> p = Statement(pFunction, kOpIfFocus, pVar, pField);
                    Statement(pFunction, kOpSetFocus, nullptr, nullptr, p.get());
                    EXPECT_EQ(gen.GenIfFocusStatement(p.get()), 1);
                };
                IfFocus(pSelection, pCode);
                gen.GenCalcSpec("GRID", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                IfFocus(pProducts, pName);
                gen.GenCalcSpec("SINGLE", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                IfFocus(pSelection, nullptr);
                gen.GenCalcSpec("REGION", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                IfFocus(pProducts, nullptr);
                gen.GenCalcSpec("MISS", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                IfFocus(pSelection, pName);
            },
            &lines);
        const std::vector<std::string> code = Code(lines);
        // The statement inside (a cleared request) as "(set)".
        std::vector<std::string> shape;
        for (const std::string& s : code) {
            if (s.rfind("|MOVEL|*BLANKS|", 0) == 0)
                shape.push_back("(set)");
            else if (s.rfind("|Z-ADD|0|", 0) != 0)
                shape.push_back(s);
        }
        const std::vector<std::string> expected = {
            strCursorField + "|IFEQ|'" + strSelectionCode + "'||,",
            "(set)",
            "|ENDIF|||,",
            "GRID|TAG|||,",
            n[5] + "|IFEQ|" + n[6] + "||,",
            strCursorField + "|IFEQ|'" + strGridName + "'||,",
            "(set)",
            "|ENDIF|||,",
            "|ENDIF|||,",
            "SINGLE|TAG|||,",
            strCursorFormat + "|IFEQ|'" + strSingle + "'||,",
            "(set)",
            "|ENDIF|||,",
            "REGION|TAG|||,",
            strCursorFormat + "|IFEQ|'" + strSubfile + "'||,",
            strCursorFormat + "|OREQ|'" + strControl + "'||,",
            "(set)",
            "|ENDIF|||,",
            "MISS|TAG|||,",
        };
        EXPECT_EQ(shape, expected) << Joined(lines);
        EXPECT_EQ(n[6].substr(0, 3), "ZRC");
        EXPECT_EQ(n[5].substr(0, 3), "ZRR");
    }
}

// If Focus on a group: a test that never holds, widened by one OREQ per member.
TEST_F(RpgFocusTest, IfFocusOnAGroupWidensANeverTrueTestByEachMember)
{
    JnObj* pWindow = Find(pk_TYPE_Panel, "Product Window");
    JnObj* pDetail = Find(pk_TYPE_Field, "Price Detail");
    JnObj* pPicked = Find(pk_TYPE_Variable, "Picked Product");
    ASSERT_TRUE(pWindow && pDetail && pPicked);
    {
        JnPanel panel(pWindow);
        JnSvSize size;
        size.SetPair(40, 10);
        ASSERT_TRUE(panel.fSetPropertyValue(1, &size, nullptr));
        JnPnlElem* pRegion = panel.pkCreateElement(3);
        ASSERT_TRUE(pRegion && panel.fAddPanelElement(pRegion));
        JnSvJnObj variable;
        variable.SetObj(pPicked);
        ASSERT_TRUE(pRegion->fSetPropertyValue(67, &variable, nullptr));
        JnContainer<JnPnlElem> made;
        ASSERT_TRUE(pRegion->fAddObj(nullptr, pDetail, made));
        ASSERT_TRUE(panel.fSave(6));
    }
    std::vector<std::string> lines;
    std::vector<std::string> members;
    std::string strCursorField;
    int nIf = -1;
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnRPGDDSFld* pGroup = Screen(gen, "Picked Product", pDetail);
            ASSERT_NE(pGroup, nullptr);
            for (JnGenRPGFld* pMember : *pGroup->plstIncluded())
                members.push_back(DDSName(dynamic_cast<JnRPGDDSFld*>(pMember)));
            strCursorField = FileName(gen, 1);
            nIf = gen.GenIfFocus(Variable(gen, "Picked Product"), pDetail, 1);
            for (int i = 0; i < nIf; ++i) gen.GenEndIfLine();
        },
        &lines);
    ASSERT_EQ(nIf, 1);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(Code(lines),
              (std::vector<std::string>{"*OFF|IFEQ|*ON||,", strCursorField + "|OREQ|'" + members[0] + "'||,",
                                        strCursorField + "|OREQ|'" + members[1] + "'||,", "|ENDIF|||,"}))
        << Joined(lines);
}
