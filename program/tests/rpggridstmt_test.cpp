// The panel and grid statement bodies of the RPG generators on the sample's "Maintain
// Products" (the subfile "Products" whose option raises grid events, the single region
// "Selection", the help topic "Order Help Panel") and "Pick Product" (a window without grid
// events): the lines of each body between two marks, read back by host positions, in RPG and
// RPG IV; then the grid loops, the row-removal subroutine and the subfile position call. Every
// member passes our checker.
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
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytextlines.h"
#include "resources/ids/rpggen.h"
#include "tables/ryopids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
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

// An RPG calculation line as "factor 1|operation|factor 2|result|length,decimals|indicators"
// (the indicators of positions 54-59 with their places kept).
std::string Calc(const std::string& str)
{
    std::string strInd = str.size() >= 54 ? str.substr(53, 6) : "";
    strInd = strInd.substr(0, strInd.find_last_not_of(' ') + 1);
    return Cols(str, 18, 27) + "|" + Cols(str, 28, 32) + "|" + Cols(str, 33, 42) + "|" + Cols(str, 43, 48) + "|" +
           Cols(str, 49, 51) + "," + Cols(str, 52, 52) + "|" + strInd;
}

int fIsCalc(const std::string& str) { return str.size() > 6 && str[5] == 'C' && str[6] != '*'; }

constexpr char kBegin[] = "XBEGIN";
constexpr char kEnd[] = "XEND";

// The lines between the marks: the calculations in their short form, the comments as
// "* text".
std::vector<std::string> Marked(const std::string& strMember, int fRPGIV)
{
    std::vector<std::string> out;
    int fIn = 0;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7) continue;
        const std::string strFactor1 = fRPGIV ? Cols(s, 12, 25) : Cols(s, 18, 27);
        if (s[5] == 'C' && s[6] != '*' && strFactor1 == kBegin) {
            fIn = 1;
            continue;
        }
        if (s[5] == 'C' && s[6] != '*' && strFactor1 == kEnd) break;
        if (!fIn) continue;
        if (s[6] == '*') {
            out.push_back("* " + Trim(s.substr(7)));
        } else if (fRPGIV) {
            // Factor 1 in 12-25, the operation in 26-35, factor 2 in 36-49, the result in 50-63,
            // the length in 64-68, decimals in 69-70, the indicators in 71-76.
            std::string strInd = s.size() >= 71 ? s.substr(70, 6) : "";
            strInd = strInd.substr(0, strInd.find_last_not_of(' ') + 1);
            out.push_back(Cols(s, 12, 25) + "|" + Cols(s, 26, 35) + "|" + Cols(s, 36, 49) + "|" + Cols(s, 50, 63) +
                          "|" + Cols(s, 64, 68) + "," + Cols(s, 69, 70) + "|" + strInd);
        } else if (fIsCalc(s)) {
            out.push_back(Calc(s));
        }
    }
    return out;
}

// The lines without the indicator index moves and loads of the record-format writers, which
// other tests cover.
std::vector<std::string> Essential(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& s : lines)
        if (s.find("|JZ|") == std::string::npos && s.find("|MOVEA|") == std::string::npos && s.rfind("* ", 0) != 0)
            out.push_back(s);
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

std::string Joined(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// The text of an RPG named constant of the name, its continuation lines joined.
std::string ConstantText(const std::string& strMember, const std::string& strName)
{
    const std::vector<std::string> lines = SplitLines(strMember);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& s = lines[i];
        if (s.size() < 53 || s[5] != 'I' || s[42] != 'C' || Cols(s, 53, 58) != strName) continue;
        std::string strPiece = s.substr(20, 22);
        strPiece = strPiece.substr(0, strPiece.find_last_not_of(' ') + 1);
        std::string strText;
        size_t j = i;
        while (!strPiece.empty() && strPiece.back() == '-') {
            strText += strPiece.substr(0, strPiece.size() - 1);
            if (++j == lines.size()) break;
            strPiece = lines[j].substr(21);
            strPiece = strPiece.substr(0, strPiece.find_last_not_of(' ') + 1);
        }
        strText += strPiece;
        if (strText.size() >= 2 && strText.front() == '\'' && strText.back() == '\'')
            return strText.substr(1, strText.size() - 2);
        return strText;
    }
    return "";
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
        m_fInBody = 1;
        m_fn(*this);
        m_fInBody = 0;
        this->GenCalcSpec(kEnd, "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
    }
    // With fOwn the body writes the row-removal subroutines itself, at the row lengths it
    // chooses, and the definitions write none.
    void SetOwnRowRemoval(int fOwn) { m_fOwnRowRemoval = fOwn; }
    void GenDeleteGridRowsSubr(JnDDSRegion* pGrid, int iRowLength) override
    {
        if (!m_fOwnRowRemoval || m_fInBody) Base::GenDeleteGridRowsSubr(pGrid, iRowLength);
    }

private:
    std::function<void(JnRPGGeneratorBase&)> m_fn;
    int m_fOwnRowRemoval = 0;
    int m_fInBody = 0;
};

class RpgGridStmtTest : public SampleTest {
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
    // The member of the function with the body's lines, in RPG or RPG IV; the marked lines
    // into *pLines. Each member passes our checker.
    std::string Member(const char* pszFunction, const char* pszFile, int fRPGIV,
                       const std::function<void(JnRPGGeneratorBase&)>& fn, std::vector<std::string>* pLines,
                       const std::vector<std::string>& elsewhere = {}, int fOwnRowRemoval = 0)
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
        if (fRPGIV) {
            BodyGenerator<JnRPGIVGenerator> gen(fn, pFunction);
            gen.SetOwnRowRemoval(fOwnRowRemoval);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        } else {
            BodyGenerator<JnRPGGenerator> gen(fn, pFunction);
            gen.SetOwnRowRemoval(fOwnRowRemoval);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        }
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
            if (e.is_regular_file() && e.path().filename().string() == std::string(pszFile) + ".rpg")
                files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u) << pszFile;
        const std::string strMember = files.empty() ? std::string() : ReadFileBytes(files[0].string());
        // The next run's member is the only one.
        for (const fs::path& file : files) fs::remove(file, ec);
        EXPECT_FALSE(strMember.empty()) << pszFile;
        // The subroutines that other writers make (the grid event subroutines) may be called
        // without being written here.
        std::vector<std::string> complaints = CheckRpgSource(strMember, fRPGIV);
        std::erase_if(complaints, [&](const std::string& str) {
            return std::any_of(elsewhere.begin(), elsewhere.end(), [&](const std::string& strName) {
                return str.rfind("EXSR of no BEGSR " + strName, 0) == 0;
            });
        });
        EXPECT_EQ(complaints, std::vector<std::string>{}) << strMember;
        if (pLines) *pLines = Marked(strMember, fRPGIV);
        return strMember;
    }
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// ---- Grid bodies. ----

// Appending to a grid never cleared clears it first (mode 1, with its comment) under the
// test of its cleared flag; each append saves the record number in a work field of its own;
// the row is written with its next-change mark and its selector's test.
TEST_F(RpgGridStmtTest, AnAppendClearsAGridNeverClearedAndEachTakesANewSaveField)
{
    std::vector<std::string> lines;
    std::vector<std::string> names(26);
    std::string strControl, strSubfile, strSelector;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Products");
            ASSERT_NE(pGrid, nullptr);
            for (int i = 0; i < 26; ++i) names[i] = Name(pGrid, i);
            char sz[256] = "";
            strControl = pGrid->pkGetRecFmt(0)->pszGetName(sz);
            strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
            ASSERT_NE(pGrid->pGetSelectorField(), nullptr);
            strSelector = pGrid->pGetSelectorField()->pszGetName(sz, 0);
            EXPECT_EQ(gen.GenAppendGridRow(Variable(gen, "Products")), 1);
            EXPECT_EQ(gen.GenAppendGridRow(Variable(gen, "Products")), 1);
        },
        &lines);
    const std::string& ZRR = names[5];
    const std::string& ZRX = names[8];
    const std::string& ZRI = names[12];
    const std::string& ZRM = names[13];
    EXPECT_EQ(ZRI.substr(0, 3), "ZRI");
    const std::vector<std::string> calcs = Essential(lines);
    ASSERT_GE(calcs.size(), 2u) << Joined(lines);
    // The clear under the cleared flag's test.
    EXPECT_TRUE(InOrder(lines, {ZRI + "|IFEQ|*OFF|", "* Clear grid 'Products'", "|MOVEL|*OFF|" + names[16] + "|",
                                "|WRITE|" + strControl + "|", "|MOVEL|*ON|" + ZRI + "|", "|Z-ADD|0|" + ZRX + "|",
                                "|Z-ADD|0|" + names[7] + "|", "|ENDIF|"}))
        << Joined(lines);
    // The row's data into its structures, the number saved, the row written after the last.
    std::vector<std::string> saves;
    for (const std::string& s : calcs)
        if (s.rfind("|Z-ADD|" + ZRR + "|T", 0) == 0) saves.push_back(s);
    ASSERT_EQ(saves.size(), 2u) << Joined(lines);
    EXPECT_NE(saves[0], saves[1]);
    EXPECT_NE(saves[0].find("|5,0|"), std::string::npos) << saves[0];
    const size_t iSave = saves[0].find("|T") + 1;
    const std::string strSave = saves[0].substr(iSave, saves[0].find('|', iSave) - iSave);
    EXPECT_TRUE(InOrder(
        lines, {"|MOVEL|" + names[2] + "|" + names[3] + "|", "|MOVEL|" + names[2] + "|" + names[4] + "|", saves[0],
                "|ADD|1|" + ZRX + "|", "|Z-ADD|" + ZRX + "|" + ZRR + "|", "|MOVEL|*OFF|" + names[15] + "|",
                "|MOVEL|*OFF|" + ZRM + "|", ZRM + "|IFEQ|*ON|", strSelector + "|ORNE|*BLANKS|",
                names[14] + "|OREQ|*ON|", "|ENDIF|", "|WRITE|" + strSubfile + "|",
                "|Z-ADD|" + ZRR + "|" + names[25] + "|", "|Z-ADD|" + strSave, "|MOVEL|*ON|" + names[22] + "|"}))
        << Joined(lines);
    // The second append tests the flag again and clears nothing itself.
    EXPECT_EQ(iCount(calcs, ZRI + "|IFEQ|*OFF|"), 2);
    EXPECT_EQ(iCount(calcs, "|WRITE|" + strSubfile + "|"), 2);
}

// Clear writes mode 2 (no comment), set end sets the control format's end indicator, set
// modified and unmodified read the row again, set its flag and update it.
TEST_F(RpgGridStmtTest, TheGridStatementsWriteTheirBodiesInBothDialects)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        std::vector<std::string> names(26);
        std::string strSubfile;
        Member(
            "Maintain Products", "MNTPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pGrid = Region(gen, "Products");
                ASSERT_NE(pGrid, nullptr);
                for (int i = 0; i < 26; ++i) names[i] = Name(pGrid, i);
                char sz[256] = "";
                strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
                RyVariable* pVar = Variable(gen, "Products");
                EXPECT_EQ(gen.GenClearGridStatement(pVar), 1);
                EXPECT_EQ(gen.GenSetGridEnd(pVar, 1), 1);
                EXPECT_EQ(gen.GenSetGridRowState(pVar, 1), 1);
                EXPECT_EQ(gen.GenSetGridRowState(pVar, 0), 1);
            },
            &lines);
        const std::string strUpdate = fRPGIV ? "|UPDATE|" : "|UPDAT|";
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "* Clear grid 'Products'"), lines.end()) << Joined(lines);
        EXPECT_TRUE(InOrder(lines, {"|MOVEL|*OFF|" + names[16] + "|", "|MOVEL|*ON|" + names[12] + "|",
                                    names[5] + "|CHAIN|" + strSubfile + "|", "|MOVEL|*OFF|" + names[22] + "|",
                                    "|MOVEL|*ON|" + names[13] + "|", strUpdate + strSubfile + "|",
                                    names[5] + "|CHAIN|" + strSubfile + "|", "|MOVEL|*OFF|" + names[13] + "|",
                                    strUpdate + strSubfile + "|"}))
            << Joined(lines);
        // The end indicator on, between the clear and the first row state.
        EXPECT_EQ(iCount(lines, "|MOVEL|*ON|"), 1 + 1 + 1 + 1 + 2) << Joined(lines);
    }
}

// A grid body on a single region warns (1522) and writes nothing; a variable without region
// (as one flagged "Exists No") warns (1837) for every body and writes nothing; the input test
// of such a region opens no IF.
TEST_F(RpgGridStmtTest, GridBodiesOnASingleOrMissingRegionWarnAndWriteNothing)
{
    std::vector<std::string> lines;
    std::string strMissing;
    const std::string strMember = Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            RyVariable* pSingle = Variable(gen, "Product Selection");
            EXPECT_EQ(gen.GenAppendGridRow(pSingle), 1);
            EXPECT_EQ(gen.GenClearGridStatement(pSingle), 1);
            EXPECT_EQ(gen.GenSetGridEnd(pSingle, 0), 1);
            EXPECT_EQ(gen.GenSetGridRowState(pSingle, 1), 1);
            // A variable of the function that no region
            // of its panel shows.
            RyVariable* pMissing = nullptr;
            for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables())
                if (p->eClass() != VC_Panel && !pMissing) pMissing = p;
            ASSERT_NE(pMissing, nullptr);
            strMissing = pMissing->pszName();
            EXPECT_EQ(gen.GenAppendGridRow(pMissing), 1);
            EXPECT_EQ(gen.GenClearGridStatement(pMissing), 1);
            EXPECT_EQ(gen.GenSetGridEnd(pMissing, 1), 1);
            EXPECT_EQ(gen.GenSetGridRowState(pMissing, 0), 1);
            EXPECT_EQ(gen.GenIfRegionInputCapable(pMissing), 0);
        },
        &lines);
    EXPECT_EQ(Essential(lines), std::vector<std::string>{}) << Joined(lines);
    EXPECT_EQ(iCount(lines, "BLD-1522:Grid operation found for single instance region"), 4) << Joined(lines);
    // The warnings' texts run over two comment lines.
    EXPECT_EQ(iCount(lines, "'Product Selection'. Instruction and sub blocks ignored"), 4) << Joined(lines);
    EXPECT_EQ(iCount(lines, "W-GNL-1837:Attempted to use panel region"), 5) << Joined(lines);
    EXPECT_NE(strMember.find("'" + strMissing + "'"), std::string::npos) << strMember;
}

// ---- Grid events. ----

// The grid events are saved and restored around a subroutine of a panel function whose
// display file has them: saved first at its begin, before the field elements' attribute
// copies, and put back last at its end, after the copies went back; a display file without
// grid events writes nothing.
TEST_F(RpgGridStmtTest, GridEventsAreSavedOnlyWhereTheDisplayFileHasThem)
{
    std::vector<std::string> lines;
    std::string strEvents, strSaved;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnGenDDSPnl* pFile = gen.pkGetTopFnc()->pkGetDevFile();
            ASSERT_NE(pFile, nullptr);
            EXPECT_EQ(pFile->fHasGridValues(), 1);
            EXPECT_EQ(gen.fHasGridSelectorEvents(), 1);
            char sz[256] = "";
            strEvents = pFile->pszGetName(8, sz);
            strSaved = pFile->pszGetName(9, sz);
            JnRPGNamedEntry entry;
            entry.strGenName = "SZTEST";
            gen.GenSubroutineBegin(&entry);
            gen.GenSubroutineEnd(&entry);
        },
        &lines);
    const std::vector<std::string> calcs = Essential(lines);
    const auto itTag = std::find_if(calcs.begin(), calcs.end(),
                                    [](const std::string& s) { return s.find("|TAG|||,|") != std::string::npos; });
    ASSERT_NE(itTag, calcs.end()) << Joined(lines);
    const size_t iTag = static_cast<size_t>(itTag - calcs.begin());
    // The copies: as many after the tag as before it, none of them the events.
    ASSERT_GE(iTag, 3u) << Joined(lines);
    ASSERT_EQ(calcs.size(), 2 * iTag + 1) << Joined(lines);
    EXPECT_EQ(calcs.front(), "SZTEST|BEGSR|||,|");
    EXPECT_EQ(calcs[1], "|MOVEL|" + strEvents + "|" + strSaved + "|,|") << Joined(lines);
    EXPECT_EQ(calcs[calcs.size() - 2], "|MOVEL|" + strSaved + "|" + strEvents + "|,|") << Joined(lines);
    EXPECT_EQ(calcs.back(), "|ENDSR|||,|");
    for (size_t i = 2; i < iTag; ++i) {
        EXPECT_EQ(calcs[i].rfind("|MOVEL|", 0), 0u) << calcs[i];
        EXPECT_EQ(calcs[i].find(strEvents), std::string::npos) << calcs[i];
        EXPECT_EQ(calcs[i].substr(calcs[i].size() - 4), "|1,|") << calcs[i];
    }
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            EXPECT_EQ(gen.fHasGridSelectorEvents(), 0);
            gen.GenSaveGridEvents(1);
            gen.GenSaveGridEvents(0);
        },
        &lines);
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// ---- Display attribute tests. ----

// A single region's field is tested on its "G" attribute, a grid's on its screen name: bit 0
// off into 93 (54-55), the IF on "*IN93"; a region's fields each leave the one pass when one
// is input capable; a field shown nowhere opens no IF; the non-display test reads bits 5 to 7
// into 93 (58-59).
TEST_F(RpgGridStmtTest, InputCapableAndNonDisplayTestsReadTheAttributeBits)
{
    std::vector<std::string> lines;
    std::string strSingleAttr, strGridAttr;
    int iGridFields = 0;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            RyVariable* pSelection = Variable(gen, "Product Selection");
            RyVariable* pProducts = Variable(gen, "Products");
            JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
            ASSERT_NE(pCode, nullptr);
            JnRPGDDSFld* pSingle = gen.pkGetGenFld(pSelection, pCode, nullptr)->pkGetScreenFld();
            JnRPGDDSFld* pGridCode = gen.pkGetGenFld(pProducts, pCode, nullptr)->pkGetScreenFld();
            ASSERT_TRUE(pSingle && pGridCode);
            char sz[256] = "";
            strSingleAttr = pSingle->pszGetScreenGName(sz, 0);
            strGridAttr = pGridCode->pszGetScreenName(sz, 0);
            iGridFields = Region(gen, "Products")->pkGetRecFmt(1)->rkGetFields().iGetLength();
            EXPECT_EQ(gen.GenIfInputCapable(pSelection, pCode, 1), 1);
            gen.GenEndIfLine();
            EXPECT_EQ(gen.GenIfInputCapable(pProducts, pCode, 0), 1);
            gen.GenEndIfLine();
            EXPECT_EQ(gen.GenIfInputCapable(pProducts, nullptr, 0), 1);
            gen.GenEndIfLine();
            // A field of the function that no region shows.
            JnObj* pPrice = Find(pk_TYPE_Field, "Product Name");
            ASSERT_NE(pPrice, nullptr);
            EXPECT_EQ(gen.GenIfInputCapable(pSelection, pPrice, 1), 0);
            EXPECT_EQ(gen.GenIfNotNonDisplay(pSingle, 1), 1);
            gen.GenEndIfLine();
        },
        &lines);
    EXPECT_EQ(strSingleAttr.substr(0, 1), "G");
    EXPECT_EQ(strGridAttr.substr(0, 1), "M");
    ASSERT_EQ(iGridFields, 3);
    const std::vector<std::string> expected = {
        "* If Product Selection<Product Code> is input capable",
        "|MOVEL|*OFF|*IN93|,|",
        "|TESTB|'0'|" + strSingleAttr + "|,|93",
        "*IN93|IFEQ|*ON||,|",
        "|ENDIF|||,|",
        "|MOVEL|*OFF|*IN93|,|",
        "|TESTB|'0'|" + strGridAttr + "|,|93",
        "*IN93|IFEQ|*ON||,|",
        "|ENDIF|||,|",
        "* If Products<> is input capable",
        "|MOVEL|*OFF|*IN93|,|",
        "|DO|1||,|",
    };
    ASSERT_GT(lines.size(), expected.size() + 1) << Joined(lines);
    // The empty comment line before the first test's comment.
    std::vector<std::string> got(lines.begin(), lines.end());
    got.erase(std::remove(got.begin(), got.end(), "* "), got.end());
    got.erase(std::remove(got.begin(), got.end(), "*"), got.end());
    ASSERT_GE(got.size(), expected.size()) << Joined(lines);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(expected.size())), expected)
        << Joined(lines);
    // Three fields, each tested and left on its first input-capable one.
    EXPECT_EQ(iCount(got, "|TESTB|'0'|"), 2 + iGridFields) << Joined(lines);
    EXPECT_EQ(iCount(got, "|LEAVE|"), iGridFields) << Joined(lines);
    EXPECT_TRUE(InOrder(got, {"|DO|1|", "|LEAVE|", "|ENDDO|", "* End While Loop", "*IN93|IFEQ|*ON||,|",
                              "* If Product Selection<Product Code> is not Non-Display",
                              "|TESTB|'567'|" + strSingleAttr + "|,|    93", "*IN93|IFNE|*ON||,|"}))
        << Joined(lines);
    // The field no region shows wrote nothing between the region's test and the non-display
    // test.
    EXPECT_EQ(iCount(got, "Product Name"), 0) << Joined(lines);
}

// ---- Help. ----

// The panel's help: the host help program with the title's constant of 55 and the constant of
// the panel group, "*LIBL" and the module in 10, 10 and 32 characters, the group the one the
// display file names; a function whose panel names no topic writes nothing.
TEST_F(RpgGridStmtTest, PanelHelpCallsTheHostHelpWithTheTopicsTitleAndPanelGroup)
{
    std::vector<std::string> lines;
    std::string strGroup, strModule;
    const std::string strMember = Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnObj* pTopic = gen.pkGetPanelHelpTopic(nullptr);
            ASSERT_NE(pTopic, nullptr);
            EXPECT_STREQ(pTopic->pszGetName(), "Order Help Panel");
            strGroup = JnDDSPnlGenerator::HelpModule(pTopic, gen.pkGetTopFnc());
            JnGenObj topic(pTopic, nullptr, 0);
            char sz[256] = "";
            topic.pszGetImplName(sz, nullptr);
            if (!*sz) topic.pszGetSgtName(sz, 36);
            strModule = sz;
            EXPECT_EQ(gen.GenPanelHelp(nullptr), 1);
        },
        &lines);
    const std::vector<std::string> calcs = Essential(lines);
    ASSERT_EQ(calcs.size(), 3u) << Joined(lines);
    EXPECT_EQ(calcs[0], "|CALL|'YRYHLP'||,|    99");
    ASSERT_EQ(calcs[1].substr(0, 6), "|PARM|");
    ASSERT_EQ(calcs[2].substr(0, 6), "|PARM|");
    EXPECT_EQ(calcs[1].substr(calcs[1].find("|ZZTLE|")), "|ZZTLE|55,|");
    EXPECT_EQ(calcs[2].substr(calcs[2].find("|ZZPGP|")), "|ZZPGP|52,|");
    const std::string strTitleConst = calcs[1].substr(6, calcs[1].find('|', 6) - 6);
    const std::string strGroupConst = calcs[2].substr(6, calcs[2].find('|', 6) - 6);
    const std::string strTitle = ConstantText(strMember, strTitleConst);
    EXPECT_EQ(strTitle.size(), 55u) << strMember;
    EXPECT_EQ(Trim(strTitle), "Order Help Panel") << strMember;
    char szExpected[64] = "";
    std::snprintf(szExpected, sizeof szExpected, "%-10.10s%-10.10s%-32.32s", strGroup.c_str(), "*LIBL",
                  strModule.c_str());
    std::string strUpper = szExpected;
    for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ConstantText(strMember, strGroupConst), strUpper) << strMember;
    EXPECT_EQ(strUpper.size(), 52u);
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            EXPECT_EQ(gen.pkGetPanelHelpTopic(nullptr), nullptr);
            EXPECT_EQ(gen.GenPanelHelp(nullptr), 1);
        },
        &lines);
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// ---- Through the diagram. ----

namespace {
// A diagram of instruction statements, each on one whole variable or none, saved into the
// function in place of its own.
void StoreDiagram(JnObj* pFunction, const std::vector<std::pair<int, const char*>>& statements)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    ASSERT_NE(pStore, nullptr);
    pStore->LookUp(0);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    for (const auto& [iCode, pszVar] : statements) {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pRoot->AddChild(p);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        if (!pszVar) continue;
        RyVariable* pVar = nullptr;
        for (RyVariable* pEach : pStore->rVariables())
            if (std::strcmp(pEach->pszName(), pszVar) == 0) pVar = pEach;
        ASSERT_NE(pVar, nullptr) << pszVar;
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, p, nullptr);
        pParameter->SetToken(&pVar->rKey(), nullptr, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    JnADSaveRequest request;
    EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
    delete pRoot;
}
} // namespace

// The help request of a diagram reaches its body through the instruction dispatch, in both
// dialects. (The grid statements are generatable only inside the Events Handler.)
TEST_F(RpgGridStmtTest, TheDiagramsHelpRequestCallsTheHostHelp)
{
    JnObj* pFunction = Find(pk_TYPE_Function, "Maintain Products");
    ASSERT_NE(pFunction, nullptr);
    StoreDiagram(pFunction, {{kOpRequestHelp, nullptr}});
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        const std::string strMember = Member(
            "Maintain Products", "MNTPRD", fRPGIV, [](JnRPGGeneratorBase&) {}, nullptr);
        for (const char* psz : {"'YRYHLP'", "ZZTLE", "ZZPGP"})
            EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
        EXPECT_EQ(strMember.find("BLD-1950"), std::string::npos) << strMember;
    }
}

// A group (the structure "Price Detail" on "Product Window") is tested member by member in one
// pass that the first input-capable member leaves; its members' tests go to 93 as a field's.
TEST_F(RpgGridStmtTest, AGroupIsTestedMemberByMemberInOnePass)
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
        ASSERT_TRUE(panel.fSetPropertyValue(200, static_cast<LONG>(1)));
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
    int iMembers = 0;
    std::vector<std::string> attributes;
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            RyVariable* pVar = Variable(gen, "Picked Product");
            JnGenRPGFld* pFld = gen.pkGetGenFld(pVar, pDetail, nullptr);
            ASSERT_NE(pFld, nullptr);
            JnRPGDDSFld* pGroup = pFld->pkGetScreenFld();
            ASSERT_NE(pGroup, nullptr);
            iMembers = pGroup->iGetIncludedCount();
            for (JnGenRPGFld* pMember : *pGroup->plstIncluded()) {
                char sz[256] = "";
                attributes.push_back(pMember->pszGetScreenGName(sz, 0) ? sz : "");
            }
            EXPECT_EQ(gen.GenIfInputCapable(pVar, pDetail, 1), 1);
            gen.GenEndIfLine();
        },
        &lines);
    ASSERT_EQ(iMembers, 2) << Joined(lines);
    std::vector<std::string> expected = {"|MOVEL|*OFF|*IN93|,|", "|DO|1||,|"};
    for (const std::string& str : attributes)
        for (const std::string& s : std::vector<std::string>{"|TESTB|'0'|" + str + "|,|93", "*IN93|IFEQ|*ON||,|",
                                                             "|LEAVE|||,|", "|ENDIF|||,|"})
            expected.push_back(s);
    for (const char* psz : {"|ENDDO|||,|", "*IN93|IFEQ|*ON||,|", "|ENDIF|||,|"}) expected.push_back(psz);
    EXPECT_EQ(Essential(lines), expected) << Joined(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "* If Picked Product<Price Detail> is input capable"), lines.end())
        << Joined(lines);
}

// The reset, which no statement reaches: the counters reset without the clear, the subfile
// record written once under its delete indicator.
TEST_F(RpgGridStmtTest, AResetSetsTheCountersBackWithoutClearingAndWritesTheSubfileRecordOnce)
{
    std::vector<std::string> lines;
    std::vector<std::string> names(26);
    std::string strControl, strSubfile;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Products");
            ASSERT_NE(pGrid, nullptr);
            for (int i = 0; i < 26; ++i) names[i] = Name(pGrid, i);
            char sz[256] = "";
            strControl = pGrid->pkGetRecFmt(0)->pszGetName(sz);
            strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
            EXPECT_EQ(gen.GenResetGrid(Variable(gen, "Products")), 1);
        },
        &lines);
    EXPECT_EQ(iCount(lines, "|WRITE|" + strControl + "|"), 0) << Joined(lines);
    EXPECT_EQ(iCount(lines, "|WRITE|" + strSubfile + "|"), 1) << Joined(lines);
    EXPECT_TRUE(
        InOrder(lines, {"|MOVEL|*OFF|" + names[16] + "|", "|MOVEL|*ON|" + names[12] + "|", "|Z-ADD|0|" + names[8] + "|",
                        "|Z-ADD|0|" + names[7] + "|", "|MOVEL|*ON|", "|WRITE|" + strSubfile + "|", "|MOVEL|*OFF|"}))
        << Joined(lines);
}

// With usage triples on, the help call records the topic the program uses.
TEST_F(RpgGridStmtTest, ThePanelHelpRecordsItsTopicForTheUsageTriples)
{
    for (const char* pszOption : {"0", "1"}) {
        SCOPED_TRACE(pszOption);
        SetBuildOption("Options", "Generate Usage Triples", pszOption);
        int fRecorded = -1;
        Member(
            "Maintain Products", "MNTPRD", 0,
            [&](JnRPGGeneratorBase& gen) {
                JnObj* pTopic = gen.pkGetPanelHelpTopic(gen.pkGetTopFnc());
                ASSERT_NE(pTopic, nullptr);
                gen.GenPanelHelp(nullptr);
                fRecorded = gen.rkUsedTopics().fHas(pTopic);
            },
            nullptr);
        EXPECT_EQ(fRecorded, pszOption[0] == '1');
    }
    SetBuildOption("Options", "Generate Usage Triples", "0");
}

// ---- Grid loops, row removal and subfile position. ----

namespace {
// A grid instruction of the code on the variable (pField: on a field of it), made in memory.
std::unique_ptr<JnADBlock> GridStatement(JnObj* pFunction, int iCode, RyVariable* pVar, JnObj* pField = nullptr)
{
    std::unique_ptr<JnADBlock> p(JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADOperation* pOperation = static_cast<JnADInstruction*>(p.get())->pkGetOperation(1, 0);
    pOperation->SetCode(iCode);
    if (pVar) {
        auto* pParameter = new JnADParameter;
        pParameter->SetToken(&pVar->rKey(), pField, nullptr, nullptr);
        pParameter->SetOwner(pFunction, p.get(), nullptr);
        pOperation->AddParameter(pParameter);
    }
    return p;
}

// Every line of the member in the short form of the marked lines.
std::vector<std::string> AllLines(const std::string& strMember, int fRPGIV)
{
    std::string strMarked = std::string(fRPGIV ? "     C                   " : "     C           ") + kBegin + "\n";
    for (const std::string& s : SplitLines(strMember))
        if ((fRPGIV ? Cols(s, 12, 25) : Cols(s, 18, 27)) != kEnd) strMarked += s + "\n";
    return Marked(strMarked, fRPGIV);
}

// The lines of a subroutine of the name, BEGSR to ENDSR: the first of that name, or with
// iWhich the one after as many others.
std::vector<std::string> Subroutine(const std::vector<std::string>& lines, const std::string& strName, int iWhich = 0)
{
    std::vector<std::string> out;
    int iSeen = -1;
    for (const std::string& s : lines) {
        if (s.rfind(strName + "|BEGSR|", 0) == 0) ++iSeen;
        if (iSeen != iWhich) continue;
        out.push_back(s);
        if (s.find("|ENDSR|") != std::string::npos) break;
    }
    return out;
}
} // namespace

class RpgGridLoopTest : public RpgGridStmtTest {
protected:
    // "Pick Product"'s window gains a grid of "Picked Product" without selector, fifteen rows a
    // page.
    void AddPlainGrid(const std::vector<const char*>& variables = {"Picked Product"})
    {
        JnObj* pWindow = Find(pk_TYPE_Panel, "Product Window");
        JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
        ASSERT_TRUE(pWindow && pCode);
        JnPanel panel(pWindow);
        JnSvSize size;
        size.SetPair(60, 20);
        ASSERT_TRUE(panel.fSetPropertyValue(1, &size, nullptr));
        for (const char* pszVariable : variables) {
            JnObj* pPicked = Find(pk_TYPE_Variable, pszVariable);
            ASSERT_NE(pPicked, nullptr) << pszVariable;
            JnPnlElem* pRegion = panel.pkCreateElement(3);
            ASSERT_TRUE(pRegion && panel.fAddPanelElement(pRegion));
            JnSvJnObj variable;
            variable.SetObj(pPicked);
            ASSERT_TRUE(pRegion->fSetPropertyValue(67, &variable, nullptr));
            ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
            ASSERT_TRUE(pRegion->fSetPropertyValue(229, static_cast<LONG>(12)));
            JnContainer<JnPnlElem> made;
            ASSERT_TRUE(pRegion->fAddObj(nullptr, pCode, made));
        }
        ASSERT_TRUE(panel.fSave(6));
    }
    // The grid's names 0 to 25, its format names and its selector's name and saved copy's.
    struct GridNames {
        std::vector<std::string> n = std::vector<std::string>(26);
        std::string strControl, strSubfile, strSelector, strSaved;
    };
    static GridNames Names(JnDDSRegion* pGrid)
    {
        GridNames g;
        if (!pGrid) return g;
        for (int i = 0; i < 26; ++i) g.n[i] = Name(pGrid, i);
        char sz[256] = "";
        g.strControl = pGrid->pkGetRecFmt(0)->pszGetName(sz);
        g.strSubfile = pGrid->pkGetRecFmt(1)->pszGetName(sz);
        if (JnRPGDDSFld* pSelector = pGrid->pGetSelectorField()) {
            g.strSelector = pSelector->pszGetName(sz, 0);
            if (pSelector->pkGetHFld()) g.strSaved = pSelector->pkGetHFld()->pszGetName(sz, 0);
        }
        return g;
    }
};

// For Each Row on a grid with a selector and grid events: the record count's test, the events
// saved, the append flag off, the rows read by number, each updated under its modified,
// selector and selected test, the end and the removed rows left out, the row events, the
// user code's marks, the events restored; in both dialects.
TEST_F(RpgGridLoopTest, ForEachRowReadsEveryRowAndUpdatesItUnderItsSelectorTest)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        GridNames g;
        std::string strEvents, strSaved;
        Member("Maintain Products", "MNTPRD", fRPGIV,
               [&](JnRPGGeneratorBase& gen) {
                   JnDDSRegion* pGrid = Region(gen, "Products");
                   ASSERT_NE(pGrid, nullptr);
                   g = Names(pGrid);
                   char sz[256] = "";
                   strEvents = gen.pkGetTopFnc()->pkGetDevFile()->pszGetName(8, sz);
                   strSaved = gen.pkGetTopFnc()->pkGetDevFile()->pszGetName(9, sz);
                   auto p =
                       GridStatement(gen.pkGetTopFnc()->pobjGetRealObject(), kOpForEachRow, Variable(gen, "Products"));
                   EXPECT_EQ(gen.GenGridLoop(p.get()), 1);
               },
               &lines, {"SZ"});
        ASSERT_FALSE(g.strSelector.empty());
        const std::string strUpdate = fRPGIV ? "|UPDATE|" : "|UPDAT|";
        EXPECT_TRUE(InOrder(lines, {g.n[8] + "|IFGT|*ZEROS|",
                                    "* Save grid events",
                                    "|" + strEvents + "|" + strSaved + "|",
                                    "|MOVEL|*OFF|" + g.n[22] + "|",
                                    "|DO|" + g.n[8] + "|" + g.n[5] + "|",
                                    g.n[5] + "|CHAIN|" + g.strSubfile + "|",
                                    g.n[13] + "|IFEQ|*ON|",
                                    g.strSelector + "|ORNE|*BLANKS|",
                                    g.n[14] + "|OREQ|*ON|",
                                    strUpdate + g.strSubfile + "|",
                                    "|ENDIF|",
                                    "*IN95|IFEQ|*ON|",
                                    "|LEAVE|",
                                    "|ENDIF|",
                                    g.n[15] + "|IFEQ|*ON|",
                                    "|ITER|",
                                    "|ENDIF|",
                                    "* Clear grid events",
                                    "|EXSR|" + g.n[10] + "|",
                                    "* Set grid row event",
                                    "|EXSR|" + g.n[9] + "|",
                                    "* ------------------ BEGIN USER CODE",
                                    "* ------------------ END USER CODE",
                                    "|ENDDO|",
                                    "* End While Loop",
                                    "|" + strSaved + "|" + strEvents + "|",
                                    "|ENDIF|"}))
            << Joined(lines);
        // The chain's not-found and error indicators.
        for (const std::string& s : lines) {
            if (s.find("|CHAIN|") != std::string::npos) {
                EXPECT_EQ(s.substr(s.rfind('|') + 1), "9595") << s;
            }
        }
        EXPECT_EQ(iCount(lines, "|DOWEQ|"), 0);
    }
}

// For Each Modified and For Each Selected start from the first changed row and read the next
// changed ones; the body stands under the modified, or the selector's, test; a row appended
// by the body has the current row read again.
TEST_F(RpgGridLoopTest, ForEachModifiedAndSelectedReadTheChangedRows)
{
    for (int iCode : {kOpForEachModified, kOpForEachSelected}) {
        SCOPED_TRACE(iCode);
        std::vector<std::string> lines;
        GridNames g;
        Member("Maintain Products", "MNTPRD", 0,
               [&](JnRPGGeneratorBase& gen) {
                   g = Names(Region(gen, "Products"));
                   auto p = GridStatement(gen.pkGetTopFnc()->pobjGetRealObject(), iCode, Variable(gen, "Products"));
                   EXPECT_EQ(gen.GenGridLoop(p.get()), 1);
               },
               &lines, {"SZ"});
        std::vector<std::string> parts = {"|MOVEL|*OFF|" + g.n[22] + "|",
                                          "* Read first changed record",
                                          "1|CHAIN|" + g.strSubfile + "||,|9595",
                                          "*IN95|IFEQ|*OFF|",
                                          g.n[13] + "|IFEQ|*OFF|",
                                          g.strSelector + "|ANDEQ|*BLANKS|",
                                          g.n[14] + "|ANDEQ|*OFF|",
                                          "|READC|" + g.strSubfile + "||,|    95",
                                          "|ENDIF|",
                                          "|ENDIF|",
                                          "*IN95|DOWEQ|*OFF|",
                                          "|ENDIF|",
                                          "|UPDAT|" + g.strSubfile + "|"};
        if (iCode == kOpForEachModified) {
            parts.push_back(g.n[13] + "|IFEQ|*ON|");
        } else {
            parts.push_back(g.strSelector + "|IFNE|*BLANKS|");
            parts.push_back(g.n[14] + "|OREQ|*ON|");
        }
        for (const std::string& s :
             {std::string("|EXSR|") + g.n[10] + "|", "|EXSR|" + g.n[9] + "|", std::string("* ---------------"),
              std::string("|ENDIF|"), g.n[22] + "|IFEQ|*ON|", g.n[5] + "|CHAIN|" + g.strSubfile + "|",
              "|MOVEL|*OFF|" + g.n[22] + "|", std::string("|ENDIF|"), "|READC|" + g.strSubfile + "||,|    95",
              std::string("|ENDDO|"), std::string("|ENDIF|")})
            parts.push_back(s);
        EXPECT_TRUE(InOrder(lines, parts)) << Joined(lines);
        EXPECT_EQ(iCount(lines, "|IFNE|*BLANKS|"), iCode == kOpForEachSelected ? 1 : 0) << Joined(lines);
    }
}

// On a grid without selector: the update step tests only the modified flag; For Each Selected
// writes the record count's test, the append flag off and the ENDIF with the warning between,
// no loop; no grid events are saved. For Page writes no record count's test, no append flag
// and no event save: the page loop flag kept, the page's rows counted.
TEST_F(RpgGridLoopTest, AGridWithoutSelectorTestsOnlyModifiedAndForSelectedOnlyWarns)
{
    AddPlainGrid();
    if (HasFatalFailure()) return;
    std::vector<std::string> lines;
    GridNames g;
    int iPage = 0;
    Member(
        "Pick Product", "PCKPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Picked Product");
            ASSERT_TRUE(pGrid && pGrid->fIsSubfile());
            EXPECT_EQ(pGrid->pGetSelectorField(), nullptr);
            g = Names(pGrid);
            iPage = gen.pkGetTopFnc()->pkGetDevFile()->iGetGridLoadCount(Variable(gen, "Picked Product"));
            JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
            RyVariable* pVar = Variable(gen, "Picked Product");
            gen.GenCalcSpec("ROW", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            EXPECT_EQ(gen.GenGridLoop(GridStatement(pFunction, kOpForEachRow, pVar).get()), 1);
            gen.GenCalcSpec("SEL", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            EXPECT_EQ(gen.GenGridLoop(GridStatement(pFunction, kOpForEachSelected, pVar).get()), 1);
            gen.GenCalcSpec("PAGE", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            EXPECT_EQ(gen.GenGridLoop(GridStatement(pFunction, kOpForPage, pVar).get()), 1);
        },
        &lines);
    const auto itSelected = std::find(lines.begin(), lines.end(), "SEL|TAG|||,|");
    const auto itPage = std::find(lines.begin(), lines.end(), "PAGE|TAG|||,|");
    ASSERT_TRUE(itSelected != lines.end() && itPage != lines.end()) << Joined(lines);
    const std::vector<std::string> row(lines.begin(), itSelected);
    const std::vector<std::string> selected(itSelected + 1, itPage);
    const std::vector<std::string> page(itPage + 1, lines.end());
    EXPECT_TRUE(InOrder(row, {g.n[13] + "|IFEQ|*ON|", "|UPDAT|" + g.strSubfile + "|", "|ENDIF|"})) << Joined(row);
    EXPECT_EQ(iCount(row, "|ORNE|"), 0) << Joined(row);
    EXPECT_EQ(iCount(row, "|OREQ|"), 0) << Joined(row);
    EXPECT_EQ(iCount(row, "|EXSR|"), 0) << Joined(row);
    EXPECT_EQ(iCount(row, "Save grid events"), 0) << Joined(row);
    const std::vector<std::string> calcs = Essential(selected);
    EXPECT_EQ(calcs,
              (std::vector<std::string>{g.n[8] + "|IFGT|*ZEROS||,|", "|MOVEL|*OFF|" + g.n[22] + "|,|", "|ENDIF|||,|"}))
        << Joined(selected);
    EXPECT_TRUE(InOrder(selected, {"|MOVEL|*OFF|" + g.n[22], "BLD-1523:For Selected specified for grid", "|ENDIF|"}))
        << Joined(selected);
    ASSERT_GT(iPage, 0);
    const std::string strPage = std::to_string(iPage);
    EXPECT_EQ(Essential(page),
              (std::vector<std::string>{"|MOVEL|" + g.n[23] + "|" + g.n[24] + "|,|", "|MOVEL|*ON|" + g.n[23] + "|,|",
                                        "|Z-ADD|" + strPage + "|YYDNRW|,|", "|DO|" + strPage + "||,|", "|ENDDO|||,|",
                                        "|MOVEL|" + g.n[24] + "|" + g.n[23] + "|,|"}))
        << Joined(page);
}

// Refresh writes its comment alone; Position shows the page of the last row read or written;
// Remove marks the row removed and unmodified, empties the selector and its saved copy and
// updates the row.
TEST_F(RpgGridLoopTest, RefreshPositionAndRemoveWriteTheirLines)
{
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        std::vector<std::string> lines;
        GridNames g;
        Member(
            "Maintain Products", "MNTPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                g = Names(Region(gen, "Products"));
                JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                RyVariable* pVar = Variable(gen, "Products");
                EXPECT_EQ(gen.GenGridRefresh(GridStatement(pFunction, kOpRefresh, pVar).get()), 1);
                gen.GenCalcSpec("POS", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                EXPECT_EQ(gen.GenGridPosition(GridStatement(pFunction, kOpLocate, pVar).get()), 1);
                gen.GenCalcSpec("REM", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                EXPECT_EQ(gen.GenGridRemoveRow(GridStatement(pFunction, kOpRemove, pVar).get()), 1);
            },
            &lines);
        ASSERT_FALSE(g.strSaved.empty());
        ASSERT_GE(lines.size(), 3u) << Joined(lines);
        EXPECT_EQ(lines[0], "* Refresh Grid - Not supported for NPT.");
        EXPECT_EQ(lines[1].substr(0, 8), "POS|TAG|") << Joined(lines);
        EXPECT_EQ(lines[2], "|Z-ADD|" + g.n[25] + "|" + g.n[7] + "|,|") << Joined(lines);
        EXPECT_EQ(lines[3].substr(0, 8), "REM|TAG|") << Joined(lines);
        const std::string strUpdate = fRPGIV ? "|UPDATE|" : "|UPDAT|";
        EXPECT_TRUE(InOrder(lines, {"REM|TAG|", g.n[5] + "|CHAIN|" + g.strSubfile + "|", "|MOVEL|*OFF|" + g.n[22] + "|",
                                    "|MOVEL|*ON|" + g.n[16] + "|", "|MOVEL|*ON|" + g.n[15] + "|",
                                    "|MOVEL|*OFF|" + g.n[13] + "|", "|MOVEL|*BLANKS|" + g.strSelector + "|",
                                    "|MOVEL|*BLANKS|" + g.strSaved + "|", g.n[13] + "|IFEQ|*ON|", "|ENDIF|",
                                    strUpdate + g.strSubfile + "|"}))
            << Joined(lines);
    }
}

// A grid statement naming a field of the grid (the form the diagram check takes) writes what
// it writes on the grid's variable; on a single region the loops, Position and Remove warn
// (1522) and write nothing; on a variable without region (1837).
TEST_F(RpgGridLoopTest, GridStatementsOnAFieldNameTheGridAndOnASingleOrAMissingRegionWriteNothing)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    ASSERT_NE(pCode, nullptr);
    const std::vector<int> codes = {kOpForEachRow, kOpForEachModified, kOpForEachSelected,
                                    kOpForPage,    kOpLocate,          kOpRemove};
    for (int iCode : codes) {
        SCOPED_TRACE(iCode);
        auto Run = [&](JnRPGGeneratorBase& gen, JnADBlock* p) {
            if (iCode == kOpLocate) return gen.GenGridPosition(p);
            if (iCode == kOpRemove) return gen.GenGridRemoveRow(p);
            return gen.GenGridLoop(p);
        };
        std::vector<std::string> onVariable, onField;
        for (int fField : {0, 1})
            Member(
                "Maintain Products", "MNTPRD", 0,
                [&](JnRPGGeneratorBase& gen) {
                    JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
                    EXPECT_EQ(
                        Run(gen,
                            GridStatement(pFunction, iCode, Variable(gen, "Products"), fField ? pCode : nullptr).get()),
                        1);
                },
                fField ? &onField : &onVariable);
        EXPECT_FALSE(Essential(onVariable).empty()) << Joined(onVariable);
        EXPECT_EQ(Essential(onField), Essential(onVariable)) << Joined(onField);
    }
    std::vector<std::string> lines;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnObj* pFunction = gen.pkGetTopFnc()->pobjGetRealObject();
            RyVariable* pMissing = nullptr;
            for (RyVariable* p : gen.pkGetTopFnc()->rkGetVariables())
                if (p->eClass() != VC_Panel && !pMissing) pMissing = p;
            ASSERT_NE(pMissing, nullptr);
            for (int iCode : codes) {
                SCOPED_TRACE(iCode);
                auto Run = [&](JnADBlock* p) {
                    if (iCode == kOpLocate) return gen.GenGridPosition(p);
                    if (iCode == kOpRemove) return gen.GenGridRemoveRow(p);
                    return gen.GenGridLoop(p);
                };
                EXPECT_EQ(Run(GridStatement(pFunction, iCode, Variable(gen, "Product Selection"), pCode).get()), 1);
                EXPECT_EQ(Run(GridStatement(pFunction, iCode, pMissing).get()), 1);
            }
        },
        &lines);
    EXPECT_EQ(Essential(lines), std::vector<std::string>{}) << Joined(lines);
    EXPECT_EQ(iCount(lines, "BLD-1522:Grid operation found for single instance region"), 6) << Joined(lines);
    EXPECT_EQ(iCount(lines, "W-GNL-1837:Attempted to use panel region"), 6) << Joined(lines);
}

// The row-removal subroutine of a grid of 100 characters a row: entries of 203, the saved
// image from 104, the page moved up by the removed rows above it; none for a single region.
TEST_F(RpgGridLoopTest, TheRowRemovalSubroutineCopiesTheKeptRowsThroughTheUserSpace)
{
    GridNames g;
    int iStatus = 0;
    const std::string strMember = Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Products");
            g = Names(pGrid);
            gen.GenDeleteGridRowsSubr(pGrid, 100);
            // A single region has no rows to remove.
            gen.GenDeleteGridRowsSubr(Region(gen, "Product Selection"), 100);
            iStatus = gen.iGetStatus();
        },
        nullptr, {}, 1);
    EXPECT_EQ(iStatus, 1);
    const std::vector<std::string> all = AllLines(strMember, 0);
    const std::vector<std::string> subr = Subroutine(all, g.n[11]);
    ASSERT_FALSE(subr.empty()) << strMember;
    EXPECT_EQ(iCount(all, "|BEGSR|"), iCount(all, "|ENDSR|"));
    // The counter of the kept rows.
    std::string strCounter;
    for (const std::string& s : subr)
        if (s.rfind(g.n[8] + "|MULT|203|", 0) == 0)
            strCounter = s.substr(s.rfind("203|") + 4, s.find("|,") - s.rfind("203|") - 4);
    ASSERT_FALSE(strCounter.empty()) << Joined(subr);
    EXPECT_TRUE(InOrder(subr, {"* Initialize user space",
                               "|CALL|'YRYUSUL'||,|    99",
                               "|ZZUSUN|20,|",
                               "|ZZUSUF|1,|",
                               "|PARM|203|ZZUSUB|9,0|",
                               "|PARM|" + strCounter + "|ZZUSUS|9,0|",
                               "* Write nondeleted subfile records to user space",
                               "|Z-ADD|0|" + strCounter + "|9,0|",
                               "|DO|" + g.n[8] + "|" + g.n[5] + "|",
                               g.n[5] + "|CHAIN|" + g.strSubfile + "||,|9595",
                               "*IN95|IFEQ|*ON|",
                               "|LEAVE|",
                               "|ENDIF|",
                               g.n[15] + "|IFEQ|*OFF|",
                               g.n[3] + "|CAT|" + g.n[4] + "|YZRGR|",
                               "|CALL|'YRYUSUL'|",
                               "|ZZUSUN|",
                               "|ZZUSUF|",
                               "|PARM||YZRGR|",
                               "|ADD|1|" + strCounter + "|",
                               "|ELSE|",
                               g.n[5] + "|IFLT|" + g.n[7] + "|",
                               "|SUB|1|" + g.n[7] + "|",
                               "|ENDIF|",
                               "|ENDIF|",
                               "|ENDDO|",
                               "|WRITE|" + g.strControl + "|",
                               "* Position user space data pointer to 1st record",
                               "|CALL|'YRYUSUL'|",
                               "|PARM|1|ZZUSUP|9,0|",
                               "* Reload subfile from user space",
                               "|DO|" + strCounter + "|" + g.n[5] + "|",
                               "|CALL|'YRYUSUL'|",
                               "|PARM||YZRGR|",
                               "|MOVEL|YZRGR|" + g.n[3] + "|",
                               "100|SUBST|YZRGR:104|" + g.n[4] + "|",
                               "|WRITE|" + g.strSubfile + "|",
                               "|ENDDO|",
                               "* Reset grid info. Post removes",
                               "|Z-ADD|" + strCounter + "|" + g.n[8] + "|",
                               strCounter + "|IFGT|*ZEROS|",
                               "|ELSE|",
                               "|ENDIF|",
                               "|ENDSR|"}))
        << Joined(subr);
    // The clear alone: the counters stay.
    EXPECT_EQ(iCount(subr, "|Z-ADD|0|" + g.n[8] + "|"), 0) << Joined(subr);
    EXPECT_TRUE(Subroutine(all, g.n[11], 1).empty());
    EXPECT_NE(strMember.find("Delete grid rows - Products"), std::string::npos);
    // The user space's literal as its constant.
    EXPECT_NE(strMember.find("RYDFTGRV  QTEMP"), std::string::npos) << strMember;
}

namespace {
// The lines declaring the row work area "YZRGR" in RPG (an input specification).
std::vector<std::string> RpgWorkAreas(const std::string& strMember)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember))
        if (s.size() > 6 && s[5] == 'I' && s[6] != '*' && s.find("YZRGR") != std::string::npos) out.push_back(s);
    return out;
}
} // namespace

// Two grids in one program: two row-removal subroutines, one work area of 9999; the second's
// entry of 2 x 4999 + 3 exceeds it and is an error naming the grid and its length, the
// subroutine still written whole and the run failed; up to 4998 it fits.
TEST_F(RpgGridLoopTest, TwoGridsShareOneWorkAreaAndALongerEntryIsAnError)
{
    // A second region variable of the window, shown in a grid of its own.
    ModelObjects::Trp(Find(pk_TYPE_Panel, "Product Window"), pk_VERB_PnlRegionVar,
                      ModelObjects::Obj("Second Pick", pk_TYPE_Variable));
    AddPlainGrid({"Picked Product", "Second Pick"});
    if (HasFatalFailure()) return;
    for (int iLength : {4998, 4999}) {
        SCOPED_TRACE(iLength);
        GridNames g[2];
        std::string strSecond;
        int iStatus = 0;
        const std::string strMember = Member(
            "Pick Product", "PCKPRD", 0,
            [&](JnRPGGeneratorBase& gen) {
                std::vector<JnDDSRegion*> grids;
                for (JnDDSRegion* pRegion : gen.pkGetTopFnc()->pkGetDevFile()->rkGetDDSRegions())
                    if (pRegion->fIsSubfile()) grids.push_back(pRegion);
                ASSERT_EQ(grids.size(), 2u);
                JnDDSRegion* pFirst = grids[0];
                JnDDSRegion* pSecond = grids[1];
                char sz[256] = "";
                strSecond = pSecond->pszGetName(sz);
                g[0] = Names(pFirst);
                g[1] = Names(pSecond);
                gen.GenDeleteGridRowsSubr(pFirst, 100);
                gen.GenDeleteGridRowsSubr(pSecond, iLength);
                iStatus = gen.iGetStatus();
            },
            nullptr, {}, 1);
        const std::vector<std::string> all = AllLines(strMember, 0);
        ASSERT_NE(g[0].n[11], g[1].n[11]);
        for (const GridNames& grid : g) {
            const std::vector<std::string> subr = Subroutine(all, grid.n[11]);
            EXPECT_FALSE(subr.empty()) << strMember;
            EXPECT_EQ(iCount(subr, "|ENDSR|"), 1) << Joined(subr);
        }
        EXPECT_EQ(iCount(Subroutine(all, g[1].n[11]), "|SUBST|YZRGR:" + std::to_string(iLength + 4) + "|"), 1);
        const std::vector<std::string> areas = RpgWorkAreas(strMember);
        ASSERT_EQ(areas.size(), 1u) << strMember;
        EXPECT_NE(areas[0].find("9999"), std::string::npos) << areas[0];
        EXPECT_EQ(iCount(SplitLines(strMember), "Remove grid row support work area"), 1);
        if (iLength == 4998) {
            // The second grid is laid out over the window without its key events, so the
            // screen loop's event blocks fail on their own; the rows' entry does not.
            EXPECT_NE(iStatus, 62742) << strMember;
            EXPECT_EQ(strMember.find("has rows of"), std::string::npos) << strMember;
            continue;
        }
        EXPECT_EQ(iStatus, 62742);
        std::string strText;
        for (const std::string& s : SplitLines(strMember))
            if (s.size() > 7 && s[6] == '*') strText += Trim(s.substr(7)) + " ";
        EXPECT_NE(strText.find("ERROR: Grid '" + strSecond + "' has rows of 4999 characters; their entry of 10001"),
                  std::string::npos)
            << strMember;
    }
}

// In RPG IV the work area is a standalone field as long as the first grid's entry, between
// 9999 and 65535; an entry longer than that is the error.
TEST_F(RpgGridLoopTest, TheRpgIVWorkAreaGrowsWithTheRowsUpToTheLongestField)
{
    const struct {
        int iLength;
        int iArea;
        int fError;
    } cases[] = {{100, 9999, 0},    {4997, 9999, 0},   {5000, 10003, 0},
                 {32766, 65535, 0}, {32767, 65535, 1}, {40000, 65535, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iLength);
        int iStatus = 0;
        GridNames g;
        const std::string strMember = Member(
            "Maintain Products", "MNTPRD", 1,
            [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pGrid = Region(gen, "Products");
                g = Names(pGrid);
                EXPECT_EQ(gen.iGetRowWorkArea(c.iLength), c.iArea);
                gen.GenDeleteGridRowsSubr(pGrid, c.iLength);
                iStatus = gen.iGetStatus();
            },
            nullptr, {}, 1);
        EXPECT_EQ(iStatus, c.fError ? 62742 : 1);
        int iWorkAreas = 0;
        for (const std::string& s : SplitLines(strMember))
            if (s.size() > 6 && s[5] == 'D' && s[6] != '*' && Cols(s, 7, 21) == "YZRGR") {
                ++iWorkAreas;
                EXPECT_EQ(Cols(s, 24, 25), "S") << s;
                EXPECT_EQ(Cols(s, 33, 39), std::to_string(c.iArea)) << s;
                EXPECT_EQ(Cols(s, 40, 40), "A") << s;
            }
        EXPECT_EQ(iWorkAreas, 1) << strMember;
        const std::vector<std::string> subr = Subroutine(AllLines(strMember, 1), g.n[11]);
        EXPECT_EQ(iCount(subr, "|SUBST (P)|YZRGR:" + std::to_string(c.iLength + 4) + "|"), 1) << Joined(subr);
        EXPECT_EQ(iCount(subr, "|UPDATE|"), 0) << Joined(subr);
    }
}

// Both dialects write the same subroutine: names, comments, host calls and parameters.
TEST_F(RpgGridLoopTest, BothDialectsWriteTheSameRowRemovalSubroutine)
{
    std::vector<std::string> subr[2];
    for (int fRPGIV : {0, 1}) {
        GridNames g;
        const std::string strMember = Member(
            "Maintain Products", "MNTPRD", fRPGIV,
            [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pGrid = Region(gen, "Products");
                g = Names(pGrid);
                gen.GenDeleteGridRowsSubr(pGrid, 100);
            },
            nullptr, {}, 1);
        for (const std::string& s : Subroutine(AllLines(strMember, fRPGIV), g.n[11])) {
            // The operation and the result, and the comments.
            if (s.rfind("* ", 0) == 0) {
                subr[fRPGIV].push_back(s);
                continue;
            }
            std::vector<std::string> parts;
            size_t i = 0;
            for (size_t j; (j = s.find('|', i)) != std::string::npos; i = j + 1) parts.push_back(s.substr(i, j - i));
            // Without the extenders and the indicator moves, whose array notation differs.
            if (parts.size() < 4 || parts[3] == "JZ" || parts[1].rfind("MOVEA", 0) == 0 ||
                parts[2].rfind("*IN", 0) == 0 || parts[3].rfind("AZ0", 0) == 0)
                continue;
            std::string strOp = parts[1].substr(0, parts[1].find(' '));
            subr[fRPGIV].push_back(strOp + " " + parts[2] + " " + parts[3]);
        }
    }
    EXPECT_GT(subr[0].size(), 40u);
    EXPECT_EQ(subr[0], subr[1]);
}

// The subfile position call: with 'C' the set-cursor fields passed and received back, the
// offset blank, or with the focus option the display record less the record on top; with 'O'
// the cursor's fields of the last input passed, the offset zero; the page figure, the first
// record line, the fold answer and the subfile mode. Any value of the option but 0 is on, as
// for the focus statements.
TEST_F(RpgGridLoopTest, TheSubfilePositionCallPassesTheGridsFigures)
{
    for (int iOption : {0, 1, 2}) {
        SCOPED_TRACE(iOption);
        SetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", iOption);
        std::vector<std::string> lines;
        GridNames g;
        std::string a[7];
        JnPnlPoint record, first;
        Member(
            "Maintain Products", "MNTPRD", 0,
            [&](JnRPGGeneratorBase& gen) {
                JnDDSRegion* pGrid = Region(gen, "Products");
                g = Names(pGrid);
                pGrid->GetRecordSize(record);
                pGrid->GetPosition(first);
                for (int i = 0; i < 7; ++i) {
                    char sz[256] = "";
                    a[i] = gen.pkGetTopFnc()->pkGetDevFile()->pszGetName(i, sz);
                }
                gen.GenSubfilePositionCall(pGrid, kTxtRpgSflFunctionCursor);
                gen.GenCalcSpec("OUT", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
                gen.GenSubfilePositionCall(pGrid, kTxtRpgSflFunctionPrompt);
            },
            &lines);
        const std::string strFigure = std::to_string(record.y);
        const std::string strFirst = std::to_string(first.y);
        std::vector<std::string> expected;
        std::string strOffset;
        if (iOption) {
            ASSERT_FALSE(lines.empty());
            const std::string& s = lines[0];
            ASSERT_EQ(s.rfind(g.n[7] + "|SUB|" + g.n[21] + "|", 0), 0u) << Joined(lines);
            strOffset = s.substr(s.rfind(g.n[21] + "|") + g.n[21].size() + 1);
            strOffset = strOffset.substr(0, strOffset.find('|'));
            expected.push_back(s);
            EXPECT_EQ(s.substr(s.size() - 5), "|5,0|");
        }
        for (const std::string& s :
             {std::string("|CALL|'YRYSFL'||,|    99"), std::string("|PARM|'C'|ZZSFLF|1,|"),
              "|PARM|" + strFigure + "|ZZSFLS|3,0|", "|PARM|" + strOffset + "|ZZSFLO|5,0|",
              a[3] + "|PARM|" + a[3] + "|ZZSFLR|3,0|", a[4] + "|PARM|" + a[4] + "|ZZSFLC|3,0|",
              "|PARM|" + strFirst + "|ZZSFLB|3,0|", std::string("|PARM|'Y'|ZZSFLM|1,|"),
              "|PARM|" + g.n[20] + "|ZZSFLD|1,|", std::string("OUT|TAG|||,|"), std::string("|CALL|'YRYSFL'||,|    99"),
              std::string("|PARM|'O'|ZZSFLF|1,|"), "|PARM|" + strFigure + "|ZZSFLS|3,0|",
              std::string("|PARM|*ZEROS|ZZSFLO|5,0|"), "|PARM|" + a[5] + "|ZZSFLR|3,0|",
              "|PARM|" + a[6] + "|ZZSFLC|3,0|", "|PARM|" + strFirst + "|ZZSFLB|3,0|",
              std::string("|PARM|'Y'|ZZSFLM|1,|"), "|PARM|" + g.n[20] + "|ZZSFLD|1,|"})
            expected.push_back(s);
        EXPECT_EQ(lines, expected);
        EXPECT_GT(record.y, 0);
        EXPECT_GT(first.y, 0);
    }
    SetDefault("RPG Generator", "Tarn450 Focus On 5250 Grid", 0);
}

// The row flags from the display's answer: modified on when the display says so; selected on
// when the display says so and the selector is blank, else off; the program's grids.
TEST_F(RpgGridLoopTest, TheRowFlagsFollowTheDisplaysIndicators)
{
    std::vector<std::string> lines;
    GridNames g;
    Member(
        "Maintain Products", "MNTPRD", 0,
        [&](JnRPGGeneratorBase& gen) {
            JnDDSRegion* pGrid = Region(gen, "Products");
            g = Names(pGrid);
            EXPECT_EQ(gen.fHasGrids(), 1);
            gen.GenGridRowFlags(pGrid);
            gen.GenGridRowFlags(Region(gen, "Product Selection"));
            gen.GenIfGridAppended(Region(gen, "Product Selection"));
            EXPECT_EQ(gen.GenGridRowEvents(Region(gen, "Product Selection"), nullptr), 1);
        },
        &lines);
    EXPECT_TRUE(InOrder(lines, {"|IFEQ|*ON|", "|MOVEL|*ON|" + g.n[13] + "|", "|ENDIF|", "|IFEQ|*ON|",
                                g.strSelector + "|ANDEQ|*BLANKS|", "|MOVEL|*ON|" + g.n[14] + "|", "|ELSE|",
                                "|MOVEL|*OFF|" + g.n[14] + "|", "|ENDIF|"}))
        << Joined(lines);
    EXPECT_EQ(iCount(Essential(lines), "|ENDIF|"), 2) << Joined(lines);
    EXPECT_EQ(iCount(Essential(lines), "|IFEQ|"), 2) << Joined(lines);
    Member(
        "List Products", "LSTPRD", 0, [&](JnRPGGeneratorBase& gen) { EXPECT_EQ(gen.fHasGrids(), 0); }, nullptr);
}
