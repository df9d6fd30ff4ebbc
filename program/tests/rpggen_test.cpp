// The RPG generator in the started program: the member through the driver, its keys and
// sort, the compile text directive, the reports of the run, the line writers of every
// specification kind and the structural calculation lines, the generated names; every member
// judged by our RPG checker and by golden files.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rydbcs.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A generator whose function code is what the test writes, under the top function's body key,
// and which writes no work fields.
class ScriptedRPGGenerator : public JnRPGGenerator {
public:
    // The script is moved in and kept by value, so a lambda built in the call stays usable. What
    // it captures by reference must outlive Generate(); in Member() the run ends before the
    // caller's statement does, so the test's locals are still there.
    ScriptedRPGGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    // The script runs first and the base class's code after it, so at an equal key the script's
    // lines stand ahead of what the base class writes.
    void GenFunctionCode() override
    {
        // Function 0 and part 0 under the calculations key come out as the body part: the key
        // becomes 0x0B000008, not 0x0B000000. A script that sets no key of its own therefore
        // writes into the body.
        SetSeqKey(kRPGKeyCalculations, 0, 0);
        // Calling an empty std::function would throw std::bad_function_call, so an empty script
        // just writes nothing.
        if (m_fn) m_fn(*this);
        JnRPGGenerator::GenFunctionCode();
    }
    // The lines of the writers under test stand alone, without the program's work fields and
    // without the frame of entry list and standard subroutines.
    void GenWorkDataStructures() override {}
    void GenParameterInterfaces() override {}
    void GenEntryPoint() override {}
    void GenStandardSubroutines() override {}

private:
    std::function<void(JnRPGGenerator&)> m_fn;
};

// A line of texts at host positions (counted from 1), blank between them.
std::string At(std::initializer_list<std::pair<int, std::string>> fields)
{
    // At({{6, "C"}, {18, "FLD1"}}) gives five blanks, C, eleven blanks and FLD1, 21 characters in
    // all. Positions must be 1 or more, because iPos - 1 is used as an unsigned index.
    std::string str;
    for (const auto& [iPos, strText] : fields) {
        // The line only grows here, so fields may be given in any order and an earlier, longer end
        // is kept.
        if (str.size() < static_cast<size_t>(iPos - 1) + strText.size())
            str.resize(static_cast<size_t>(iPos - 1) + strText.size(), ' ');
        // As many characters go out as come in, so the fields to the right keep their positions.
        // The resize above has made sure that the range exists.
        str.replace(static_cast<size_t>(iPos - 1), strText.size(), strText);
    }
    return str;
}

// The lines after the directive and the header, up to the end.
std::vector<std::string> BodyLines(const std::string& strFile)
{
    // The rfind calls with start 0 test for a prefix. Dropped are lines with a star in position 7
    // after six blanks and lines with Z* from position 6. Everything else stays, the ** line and
    // compile-time data included, so a stray line shows up in a comparison.
    std::vector<std::string> lines;
    for (const std::string& str : SplitLines(strFile))
        if (str.rfind("      *", 0) != 0 && str.rfind("     Z*", 0) != 0) lines.push_back(str);
    return lines;
}
} // namespace

// Each test runs on an opened model with a build file beside it. Function() makes the model
// object, Member() runs a scripted generator over it and returns the source text, and Lines() cuts
// that down to what the writers made. Tests of the driver call GenerateFunction() and read the
// member from Src() themselves.
class RpgGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base class returns only from its own SetUp, so without this test
        // the set-up would go on with a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // These folders and the extension must agree with Src(), whose default is src/rpg400, and
        // with the .rpg that Member() appends. A change here alone would leave the tests reading
        // files that are not there.
        WriteBuild("[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                   "[SQLRPG400Function]\nsourcedir=src/sqlrpg\nsourceext=rpg\n");
        // A new run starts before each test and again in TearDown, so what one run has gathered
        // does not reach the next test.
        JnGnrNewRun();
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    // The whole build file is replaced: the fixed options come first, then the caller's sections.
    // A second call in a test thus removes the language sections that SetUp wrote.
    void WriteBuild(const std::string& strSections)
    {
        WriteFileBytes(BuildFile(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n" + strSections);
        // Options already loaded are let go after the file is written, so that the next generation
        // works from the new contents.
        ReleaseBuildOptions();
    }
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    std::string Src(const char* pszFolder = "src/rpg400") const
    {
        return fs::path(m_strModel).parent_path().string() + "/" + pszFolder;
    }

    // Looks the object up before creating it, because every function of a test shares names such
    // as External and RPG400 and a second object of the same name would be a duplicate.
    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Name(const char* pszName)
    {
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    // Makes a new object on every call, so a test must give each function its own name. A null
    // type, language or file leaves out the matching triple; that is how a test gets a function
    // without a type, or an internal one without a file name.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        if (pszFile) {
            // Name() finds on the second call what the first one created, so the file name and the
            // implementation name are one and the same object.
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name(pszFile));
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Name(pszFile));
        }
        if (pszType) ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System(pszType));
        if (pszLanguage) ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    // The member a scripted generator writes for a new function, its run's result into piResult.
    std::string Member(const std::function<void(JnRPGGenerator&)>& fn, int* piResult = nullptr,
                       const char* pszName = nullptr, const char* pszFile = nullptr)
    {
        // A function of its own for each member.
        ++m_iMembers;
        // The defaults follow the counter: the third member of a test is "Line Writer 3" in
        // LINEWR3. The counter also moves on when the caller gives names, so numbers may be
        // skipped but are not used twice.
        const std::string strName = pszName ? pszName : "Line Writer " + std::to_string(m_iMembers);
        const std::string strFile = pszFile ? pszFile : "LINEWR" + std::to_string(m_iMembers);
        // From here the pointer aims into strFile, which lives to the end of the method, so the
        // function and the path read below use the same name whether it was given or made up.
        pszFile = strFile.c_str();
        JnObj* pFunction = Function(strName.c_str(), "External", "RPG400", pszFile);
        ScriptedRPGGenerator gen(pFunction, fn);
        // The result is handed back and not asserted, since some tests expect a failed run and
        // still read the member it left.
        const int iResult = gen.Generate();
        if (piResult) *piResult = iResult;
        return ReadFileBytes(Src() + "/" + pszFile + ".rpg");
    }
    // The lines of the member that the writer makes, without comments and directive.
    std::vector<std::string> Lines(const std::function<void(JnRPGGenerator&)>& fn) { return BodyLines(Member(fn)); }
    void ExpectGolden(const std::string& strFile, const std::string& strGolden)
    {
        // With TARN_WRITE_GOLDEN set, the golden file is rewritten first and the comparison then
        // reads back what was just written. The checker's verdict still counts in that mode: an
        // empty list means that it found nothing.
        const std::string strPath = std::string(TARN_RPGGOLDEN_DIR) + "/" + strGolden;
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strPath, strFile);
        EXPECT_EQ(strFile, ReadFileBytes(strPath)) << strGolden;
        EXPECT_EQ(CheckRpgSource(strFile, 0), std::vector<std::string>()) << strFile;
    }

    // The framework builds a new fixture object for every test, so the count starts at 0 each time
    // and the names need to be unique only within one test's model.
    int m_iMembers = 0;
};

// ---- The member through the driver. ----

TEST_F(RpgGenTest, BothLanguagesOfTheFamilyGetTheRpgGeneratorAndAMemberHeadedByItsText)
{
    // The language is found in any case.
    for (const char* psz : {"RPG400", "sqlrpg400", "SQLRPG400"}) {
        const JnGenLanguage* pLanguage = pkFindGenLanguage(psz);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(pLanguage, nullptr) << psz;
        EXPECT_EQ(pLanguage->eRoad, JnGenRoad::RPG) << psz;
    }
    struct Case {
        const char* pszLanguage;
        const char* pszFolder;
        const char* pszFile;
    };
    for (const Case& c : {Case{"RPG400", "src/rpg400", "PRCCHK"}, Case{"SQLRPG400", "src/sqlrpg", "PRCSQL"}}) {
        SCOPED_TRACE(c.pszLanguage);
        // The language is part of the name, so the two functions differ in name and each expected
        // directive text can come only from its own function.
        JnObj* pFunction =
            Function((std::string("Price Check ") + c.pszLanguage).c_str(), "External", c.pszLanguage, c.pszFile);
        ASSERT_TRUE(GenerateFunction(pFunction));
        const std::string strFile = ReadFileBytes(Src(c.pszFolder) + "/" + c.pszFile + ".rpg");
        ASSERT_FALSE(strFile.empty());
        // The directive must be the very first line, with its Z in position 6, ahead of any
        // comment or specification.
        EXPECT_EQ(SplitLines(strFile).front(), std::string("     Z* TEXT('Price Check ") + c.pszLanguage + "')");
        EXPECT_EQ(CheckRpgSource(strFile, 0), std::vector<std::string>()) << strFile;
    }
}

TEST_F(RpgGenTest, ThePriceCheckMemberIsTheGoldenFile)
{
    // This run goes through the driver and not through ScriptedRPGGenerator, so the work fields
    // and the frame that the scripted class leaves out are part of the comparison.
    JnObj* pFunction = Function("Price Check", "External", "RPG400", "PRCCHK");
    ASSERT_TRUE(GenerateFunction(pFunction));
    ExpectGolden(ReadFileBytes(Src() + "/PRCCHK.rpg"), "prcchk.rpg");
}

TEST_F(RpgGenTest, LinesAreSortedByKeyAndEqualKeysKeepTheirWritingOrder)
{
    const std::vector<std::string> lines = Lines([](JnRPGGenerator& gen) {
        // Written first but for function number 3, so its key is higher than that of the two lines
        // for number 0 and the sort has to move it behind them.
        gen.SetSeqKey(kRPGKeyCalculations, 3, kRPGPosBody);
        gen.GenCalcSpec("", "EXSR", "THIRD", "", 0, -1, 0, 0, 0, 0, "", 1);
        gen.SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        gen.GenCalcSpec("", "EXSR", "FIRST", "", 0, -1, 0, 0, 0, 0, "", 1);
        // Same key as FIRST: only a sort that keeps equal keys in place holds these two in order.
        gen.GenCalcSpec("", "EXSR", "SECOND", "", 0, -1, 0, 0, 0, 0, "", 1);
        // Called under the calculations key, yet expected ahead of all the C lines, so this writer
        // must not depend on the key the caller has set. The compile-time data is likewise
        // expected at the very end. The Z directive is filtered out by BodyLines and so is missing
        // from the expected list.
        gen.GenArrayDimSpec("", "AY1", 10, 5, 'c', 0);
        gen.GenCompileTimeData("DATA");
        gen.GenZDirective("LATE");
    });
    std::vector<std::string> ops;
    // A calculation line is reduced to its factor 2, positions 33 to 38, and any other line to its
    // first six characters. The length test comes first, so that reading position 6 and cutting
    // from 33 stay within the string.
    for (const std::string& str : lines)
        ops.push_back(str.size() > 38 && str[5] == 'C' ? str.substr(32, 6) : str.substr(0, 6));
    EXPECT_EQ(ops, (std::vector<std::string>{"     E", "FIRST ", "SECOND", "THIRD ", "**", "DATA"}));
}

TEST_F(RpgGenTest, TheSequenceKeyPutsTheTypeFunctionAndPartInItsBytes)
{
    JnObj* pFunction = Function("Key Owner", "External", "RPG400", "KEYOWN");
    JnObj* pInternal = Function("Key Helper", "Internal", "RPG400", nullptr);
    JnRPGGenerator gen(pFunction);
    struct Case {
        uint32_t a, b, c, lKey;
    };
    // The type fills the top byte, the function number the two middle bytes and the part the
    // lowest: 0x0B000000, 3 and 8 give 0x0B000308. Part 0 becomes 8 under the calculations type
    // but stays 0 under 0x03000000. A number above 0xFFFF loses its upper bits, so 0x1FFFF becomes
    // FFFF and does not spill into the type.
    for (const Case& c :
         {Case{0x0B000000, 3, 8, 0x0B000308}, Case{0x0B000000, 0, 8, 0x0B000008}, Case{0x0B000000, 0, 0, 0x0B000008},
          Case{0x03000000, 0, 0, 0x03000000}, Case{0x0B000000, 0x1FFFF, 0x0C, 0x0BFFFF0C}}) {
        gen.SetSeqKey(c.a, c.b, c.c);
        EXPECT_EQ(gen.lGetSeqKey(), c.lKey & 0xFFFFFFFFu) << std::hex << c.a << " " << c.b << " " << c.c;
    }
    // The body position of the current function carries its number in bits 8 to 23.
    JnGenRPGFnc* pFnc = gen.pkGetGenFnc(pInternal);
    ASSERT_NE(pFnc, nullptr);
    // The first request registers the function and gives it number 1; the second returns the same
    // object. The names below are built from that number, hence FNCZ01, FNEZ01, EFNZ01 and P1.
    EXPECT_EQ(pFnc->iGetNumber(), 1);
    EXPECT_EQ(gen.pkGetGenFnc(pInternal), pFnc);
    gen.SetCurrentFnc(pFnc);
    // With function 0 and part 0 given, both are filled in: number 1 from the current function and
    // the body part 8, which makes 0x0B000108.
    gen.SetSeqKey(kRPGKeyCalculations, 0, 0);
    EXPECT_EQ(gen.lGetSeqKey(), 0x0B000108u);
    char sz[256];
    EXPECT_STREQ(pFnc->pszGetImplName(sz), "FNCZ01");
    EXPECT_STREQ(pFnc->pszGetFNEZName(sz), "FNEZ01");
    EXPECT_STREQ(pFnc->pszGetEFNZName(sz), "EFNZ01");
    EXPECT_STREQ(pFnc->pszGetPName(sz), "P1");
    EXPECT_TRUE(pFnc->fIsInternal());
    EXPECT_FALSE(pFnc->fIsExternal());
    // The top function goes by the implementation name from the model and not by a numbered one.
    EXPECT_STREQ(gen.pkGetTopFnc()->pszGetImplName(sz), "KEYOWN");
    EXPECT_TRUE(gen.pkGetTopFnc()->fIsExternal());
}

// ---- The compile text. ----

TEST_F(RpgGenTest, TheCompileTextKeepsOnePairOfParenthesesAndItsApostrophesPaired)
{
    const std::string str48 = "Customer's order line price check for the region";
    // The last three cases count on this exact length, so a changed text should stop here and not
    // fail further on with a puzzling result.
    ASSERT_EQ(str48.size(), 48u);
    struct Case {
        std::string strName;
        std::string strText;
    };
    // One pair in the right order stays. With a second pair, nesting, or a closing parenthesis
    // ahead of its opening one, all of them turn into square brackets, so that none is left inside
    // the text to be taken for the end of TEXT( ).
    const Case cases[] = {
        {"Order(New)", "TEXT('Order(New)')"},
        {"A)B(C", "TEXT('A]B[C')"},
        {"A(B(C))", "TEXT('A[B[C]]')"},
        {"(A)(B)", "TEXT('[A][B]')"},
        {"O'Brien", "TEXT('O''Brien')"},
        {"Order(s) 'A' #1", "TEXT('Order(s) ''A'' #1')"},
        // 49 positions and an apostrophe doubled make 50; 50 and one more would pass, so it goes.
        {str48 + "s", "TEXT('Customer''s order line price check for the regions')"},
        {str48 + "al", "TEXT('Customers order line price check for the regional')"},
        {str48 + "al and more", "TEXT('Customers order line price check for the regional')"},
    };
    for (const Case& c : cases) EXPECT_EQ(RPGCompileText(c.strName.c_str()), c.strText) << c.strName;
    // Through the driver, for the names a model holds.
    int i = 0;
    for (const Case& c : cases) {
        // The three cases built on the 48 characters are longer than a model name here and are
        // tested by the direct call alone. The file number is raised after this test, so the other
        // six become TXT1 to TXT6.
        if (c.strName.size() > 32) continue;
        SCOPED_TRACE(c.strName);
        const std::string strFile = "TXT" + std::to_string(++i);
        JnObj* pFunction = Function(c.strName.c_str(), "External", "RPG400", strFile.c_str());
        ASSERT_TRUE(GenerateFunction(pFunction));
        const std::string strMember = ReadFileBytes(Src() + "/" + strFile + ".rpg");
        EXPECT_EQ(SplitLines(strMember).front(), "     Z* " + c.strText);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    }
}

TEST_F(RpgGenTest, ADoubleByteNameIsCutAtFiftyHostPositions)
{
    // In code page 932 the byte 0x82 leads a two-byte character. The setting outlives the test, so
    // the old page is put back as soon as both texts are made.
    const int iOld = RySetLeadByteCodePage(932);
    std::string strName;
    // Thirty characters need 60 positions and two more for the shifts, 62 in all, so the text has
    // to be cut.
    for (int i = 0; i < 30; ++i) strName += "\x82\xa0";
    const std::string strText = RPGCompileText(strName.c_str());
    std::string strDouble;
    for (int i = 0; i < 10; ++i) strDouble += "\x82\xa0";
    const std::string strMixed = RPGCompileText(("AB" + strDouble + "C'D").c_str());
    RySetLeadByteCodePage(iOld);
    // A shift-out, 24 characters of two positions and a shift-in: 50 positions.
    std::string strCut;
    // 24 characters take 48 positions and the two shifts make 50; a 25th would need 52. The cut
    // therefore falls between characters, not in the middle of one.
    for (int i = 0; i < 24; ++i) strCut += "\x82\xa0";
    EXPECT_EQ(strText, "TEXT('" + strCut + "')");
    // 2 + 22 + 3 positions and one apostrophe more: doubled.
    EXPECT_EQ(strMixed, "TEXT('AB" + strDouble + "C''D')");
}

// ---- The reports of the run. ----

TEST_F(RpgGenTest, TheFunctionsCheckReportsIntoTheMemberAndTheLog)
{
    // An internal function is not generated on its own: no member.
    JnObj* pInternal = Function("Inner Price", "Internal", "RPG400", "INNER");
    {
        // The block ends this generator's life before the driver starts a run of its own on the
        // same function.
        JnRPGGenerator gen(pInternal);
        EXPECT_TRUE(gen.fCannotGenerate());
    }
    EXPECT_FALSE(GenerateFunction(pInternal));
    EXPECT_FALSE(fs::exists(Src() + "/INNER.rpg"));
    // At least one and not exactly one, since the check runs for the generator above and again in
    // the driver.
    EXPECT_GE(Messages("BLD1544"), 1);

    // No type: generated as external, warned in the member and the log.
    JnObj* pNoType = Function("Untyped Price", nullptr, "RPG400", "UNTYPED");
    ASSERT_TRUE(GenerateFunction(pNoType));
    const std::string strMember = ReadFileBytes(Src() + "/UNTYPED.rpg");
    // The warning must stand as a comment line, star in position 7, and end right after the text.
    // As a comment it does not disturb the checker, which still has to accept the member.
    EXPECT_NE(strMember.find("      * WARNING-BLD-1545:Root function 'Untyped Price' has no Type SYS\n"),
              std::string::npos)
        << strMember;
    EXPECT_GE(Messages("BLD1545"), 1);
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;

    // Another language: generated as RPG, warned.
    JnObj* pWinC = Function("Windows Price", "External", "WinC", "WINPRC");
    // Built directly, because the driver picks a generator by the function's language and would
    // not bring WinC here. The one warning counted below is the one about the language, as type
    // and file name are given.
    JnRPGGenerator gen(pWinC);
    EXPECT_FALSE(gen.fCannotGenerate());
    EXPECT_EQ(gen.iGetWarningCount(), 1);
    EXPECT_GE(Messages("Function Windows Price language SYS is not RPG.  Defaulting to Language RPG400"), 1);
}

TEST_F(RpgGenTest, AnErrorLeavesAWholeMemberAndAFailedRun)
{
    // Starts at a value that is neither success nor failure, so a run whose result did not arrive
    // cannot pass for either.
    int iResult = -1;
    const std::string strMember = Member(
        [](JnRPGGenerator& gen) {
            gen.GenDSSpec("", "DSONE", 0, 0, 0, 0);
            // The end position has four places, 48 to 51, so 9999 is the highest it can take. The
            // field begins below that limit and ends above it, at 10002.
            gen.GenSubfieldSpec("Order Amount", "AMOUNT", 'p', 9995, 10002, 2);
            gen.GenCalcSpec("", "EXSR", "LAST", "", 0, -1, 0, 0, 0, 0, "", 1);
        },
        &iResult, "Too Long", "TOOLONG");
    EXPECT_EQ(iResult, 0);
    EXPECT_NE(strMember.find("      * ERROR-BLD-1526:DS Field Order Amount has invalid TO position of\n"),
              std::string::npos)
        << strMember;
    // Characters 28 to 36 hold the operation in five places and the start of factor 2. Finding
    // LAST there shows that the lines after the error were still written.
    EXPECT_EQ(BodyLines(strMember).back().substr(27, 9), "EXSR LAST");
    EXPECT_GE(Messages("BLD1526"), 1);
}

TEST_F(RpgGenTest, AnUnwritableFolderGivesNoHalfFile)
{
    // The folder must exist before its write permission is taken away; otherwise the run would
    // fail for a missing folder, or create one.
    fs::create_directories(Src());
    ::chmod(Src().c_str(), 0555);
    JnObj* pFunction = Function("Locked Price", "External", "RPG400", "LOCKED");
    // The result is only stored here. The permissions are put back before any check or the skip,
    // either of which could otherwise leave a folder whose contents cannot be removed.
    const int fOk = GenerateFunction(pFunction);
    ::chmod(Src().c_str(), 0755);
    // Permission bits do not hold back root, so the outcome would say nothing there.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    EXPECT_FALSE(fOk);
    // An empty folder rules out a leftover temporary file as well as a half-written member.
    EXPECT_TRUE(fs::is_empty(Src()));
    EXPECT_GE(Messages("was not generated"), 1);
}

TEST_F(RpgGenTest, ABuildFileWithoutTheLanguageWritesNothingAndSaysSo)
{
    WriteBuild("[CFunction]\nsourcedir=src/c\nsourceext=c\n");
    JnObj* pFunction = Function("Unbuilt Price", "External", "RPG400", "UNBUILT");
    EXPECT_FALSE(GenerateFunction(pFunction));
    // Not even the source folder may appear, so the run has to give up before it prepares any
    // output.
    EXPECT_FALSE(fs::exists(Src()));
    EXPECT_GE(Messages("implementation"), 1);
}

// ---- The line writers. ----

TEST_F(RpgGenTest, EachLineWriterPutsItsFieldsInTheirPositions)
{
    struct Case {
        const char* pszWhat;
        // In the calculation cases the arguments run in the order of the line: factor 1,
        // operation, factor 2, result, length, decimals, half adjust, three indicators, comment
        // and pad flag. Length 5 lands right-aligned in 49 to 51. Decimals of -1 leave position 52
        // blank, while 0 is written as a digit.
        std::function<void(JnRPGGenerator&)> fn;
        // An empty list means that the writer must produce no line, as for the constant of length
        // 0.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no length, decimals or indicators leave 49-59 blank",
         [](JnRPGGenerator& g) { g.GenCalcSpec("FLD1", "Z-ADD", "1", "FLD2", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {18, "FLD1"}, {28, "Z-ADD"}, {33, "1"}, {43, "FLD2"}})}},
        {"decimals 0 write 0 in 52",
         [](JnRPGGenerator& g) { g.GenCalcSpec("", "Z-ADD", "1", "FLD2", 5, 0, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {28, "Z-ADD"}, {33, "1"}, {43, "FLD2"}, {49, "  5"}, {52, "0"}})}},
        {"P for a field moved",
         [](JnRPGGenerator& g) { g.GenCalcSpec("", "MOVEL", "SRC", "DST", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {28, "MOVEL"}, {33, "SRC"}, {43, "DST"}, {53, "P"}})}},
        {"no P for a figurative constant",
         [](JnRPGGenerator& g) { g.GenCalcSpec("", "MOVEL", "*BLANKS", "DST", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {28, "MOVEL"}, {33, "*BLANKS"}, {43, "DST"}})}},
        {"no P without the pad flag",
         [](JnRPGGenerator& g) { g.GenCalcSpec("", "MOVE", "SRC", "DST", 0, -1, 0, 0, 0, 0, "", 0); },
         {At({{6, "C"}, {28, "MOVE"}, {33, "SRC"}, {43, "DST"}})}},
        {"H on Z-ADD", [](JnRPGGenerator& g) { g.GenCalcSpec("", "Z-ADD", "A", "B", 0, -1, 1, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {28, "Z-ADD"}, {33, "A"}, {43, "B"}, {53, "H"}})}},
        {"no H on ADD", [](JnRPGGenerator& g) { g.GenCalcSpec("", "ADD", "A", "B", 0, -1, 1, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {28, "ADD"}, {33, "A"}, {43, "B"}})}},
        {"indicators and 15 of 20 comment characters",
         [](JnRPGGenerator& g) {
             // The indicators take two places each from 54, right-aligned, so 21, 21 and 5 give
             // "2121 5". The comment has positions 60 to 74, which is why five of the twenty
             // letters are lost.
             g.GenCalcSpec("KEY", "CHAIN", "FMT", "", 0, -1, 0, 21, 21, 5, "abcdefghijklmnopqrst", 1);
         },
         {At({{6, "C"}, {18, "KEY"}, {28, "CHAIN"}, {33, "FMT"}, {54, "2121 5"}, {60, "abcdefghijklmno"}})}},
        {"TESTB in the first position", [](JnRPGGenerator& g) { g.GenTestBit("'0'", "FLAG", 31, 0); },
         {At({{6, "C"}, {28, "TESTB"}, {33, "'0'"}, {43, "FLAG"}, {54, "31"}})}},
        {"TESTB in the equal position", [](JnRPGGenerator& g) { g.GenTestBit("'0'", "FLAG", 31, 1); },
         {At({{6, "C"}, {28, "TESTB"}, {33, "'0'"}, {43, "FLAG"}, {58, "31"}})}},
        {"a DO without result",
         [](JnRPGGenerator& g) {
             g.GenDo("10", nullptr, 0, -1);
             // The loop is closed because every case also goes through the checker, which judges
             // the member as a whole.
             g.GenCalcSpec("", "ENDDO", "", "", 0, -1, 0, 0, 0, 0, "", 1);
         },
         {At({{6, "C"}, {28, "DO"}, {33, "10"}}), At({{6, "C"}, {28, "ENDDO"}})}},
        {"a negated conditioned line",
         [](JnRPGGenerator& g) { g.GenCondCalcSpec(21, 1, "MOVE", "*ON", "FLAG", "Set Flag"); },
         {At({{6, "C"}, {9, "N21"}, {28, "MOVE"}, {33, "*ON"}, {43, "FLAG"}, {67, "Set Flag"}})}},
        {"a conditioned line", [](JnRPGGenerator& g) { g.GenCondCalcSpec(92, 0, "SETOF", "", "", nullptr); },
         {At({{6, "C"}, {10, "92"}, {28, "SETOF"}})}},
        {"the constant ABC of 5", [](JnRPGGenerator& g) { g.GenNamedConst("ABC", "C1", 5, 'c'); },
         {At({{6, "I"}, {21, "'ABC  '"}, {43, "C"}, {53, "C1"}})}},
        {"a quote doubled", [](JnRPGGenerator& g) { g.GenNamedConst("O'NEIL", "C2", 6, 'c'); },
         {At({{6, "I"}, {21, "'O''NEIL'"}, {43, "C"}, {53, "C2"}})}},
        {"an empty number", [](JnRPGGenerator& g) { g.GenNamedConst("", "C3", 5, 'p'); },
         {At({{6, "I"}, {21, "0"}, {43, "C"}, {53, "C3"}})}},
        {"an empty text", [](JnRPGGenerator& g) { g.GenNamedConst("", "C5", 3, 'c'); },
         {At({{6, "I"}, {21, "'   '"}, {43, "C"}, {53, "C5"}})}},
        {"a hexadecimal value", [](JnRPGGenerator& g) { g.GenNamedConst("0F", "C6", 4, 'h'); },
         {At({{6, "I"}, {21, "X'0F  '"}, {43, "C"}, {53, "C6"}})}},
        {"no constant of length 0", [](JnRPGGenerator& g) { g.GenNamedConst("ABC", "C7", 0, 'c'); }, {}},
        {"a constant of 30 over two lines",
         [](JnRPGGenerator& g) { g.GenNamedConst("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "C4", 30, 'c'); },
         {At({{6, "I"}, {21, "'ABCDEFGHIJKLMNOPQRST-"}, {43, "C"}, {53, "C4"}}),
          At({{6, "I"}, {21, "'UVWXYZ0123'"}})}},
        {"a constant ending in an apostrophe over two lines",
         [](JnRPGGenerator& g) { g.GenNamedConst("ABCDEFGHIJKLMNOPQRSTUVWXY'", "C8", 26, 'c'); },
         {At({{6, "I"}, {21, "'ABCDEFGHIJKLMNOPQRST-"}, {43, "C"}, {53, "C8"}}), At({{6, "I"}, {21, "'UVWXY'''"}})}},
        {"a data structure and its subfields",
         [](JnRPGGenerator& g) {
             // The 3 goes to positions 44 to 47, where a data structure has its occurrences, and
             // the length 22 to 48 to 51. The subfields lie end to end, 1-5, 6-9, 10-20 and 21-22,
             // so the last one ends exactly at that length. Text has neither a type letter nor
             // decimals, while a binary field shows its 0.
             g.GenDSSpec("", "DSONE", 0, 3, 0, 22);
             g.GenSubfieldSpec("", "AMOUNT", 'p', 1, 5, 2);
             g.GenSubfieldSpec("", "COUNT", 'b', 6, 9, 0);
             g.GenSubfieldSpec("", "TEXT", 'c', 10, 20, 0);
             g.GenInitSubfieldSpec("", "FILL", 'c', 21, 22, 0, "'AB'");
         },
         {At({{6, "I"}, {7, "DSONE"}, {19, "DS"}, {44, "   3"}, {48, "  22"}}),
          At({{6, "I"}, {43, "P"}, {44, "   1"}, {48, "   5"}, {52, "2"}, {53, "AMOUNT"}}),
          At({{6, "I"}, {43, "B"}, {44, "   6"}, {48, "   9"}, {52, "0"}, {53, "COUNT"}}),
          At({{6, "I"}, {44, "  10"}, {48, "  20"}, {53, "TEXT"}}),
          At({{6, "I"}, {8, "I"}, {21, "'AB'"}, {44, "  21"}, {48, "  22"}, {53, "FILL"}})}},
        {"an externally described program status data structure",
         [](JnRPGGenerator& g) { g.GenExtDSSpec("YZPGM", "YRYPGMDS", "", 0, 1); },
         {At({{6, "I"}, {7, "YZPGM"}, {17, "E"}, {18, "S"}, {19, "DS"}, {21, "YRYPGMDS"}})}},
        {"a field rename and an input field",
         [](JnRPGGenerator& g) {
             g.GenFieldRenameSpec("CUSTNO", "F01001");
             // The positions come ready-made as eight characters, four for from and four for to,
             // and are put in 44 to 51 as they are.
             g.GenInputFieldSpec("   1  10", "F01002");
         },
         {At({{6, "I"}, {21, "CUSTNO"}, {53, "F01001"}}), At({{6, "I"}, {44, "   1  10"}, {53, "F01002"}})}},
        {"a disk file under commitment",
         [](JnRPGGenerator& g) {
             // A script begins under the calculations key, so the file cases switch to the files
             // key before they write.
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             g.GenDiskFileSpec("ORDERS", "ORDERR", "R1", "U", 1, 1);
         },
         {At({{6, "F"}, {7, "ORDERS"}, {15, "U"}, {16, "F"}, {19, "E"}, {31, "K"}, {40, "DISK"}, {53, "KINFSR *PSSR"},
              {66, "A"}, {71, "UC"}}),
          At({{6, "F"}, {53, "KCOMIT"}}), At({{6, "F"}, {19, "ORDERR"}, {53, "KRENAME"}, {60, "R1"}})}},
        {"an input file under commitment takes no KCOMIT",
         [](JnRPGGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             // The commitment flag is 1 as in the case before, so the missing KCOMIT has to come
             // from the type I.
             g.GenDiskFileSpec("ORDERS", "ORDERR", "R1", "I", 1, 0);
         },
         {At({{6, "F"}, {7, "ORDERS"}, {15, "I"}, {16, "F"}, {19, "E"}, {31, "K"}, {40, "DISK"}, {53, "KINFSR *PSSR"},
              {71, "UC"}}),
          At({{6, "F"}, {19, "ORDERR"}, {53, "KRENAME"}, {60, "R1"}})}},
        {"the printer file and its overflow indicator", [](JnRPGGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             // One call yields three lines of two kinds: the file, the continuation that names
             // YZINDR, and the input specification that declares that data structure.
             g.GenPrinterFileSpec("PRTF");
         },
         {At({{6, "F"}, {7, "PRTF"}, {15, "O"}, {19, "E"}, {33, "92"}, {40, "PRINTER"}, {53, "KINFSR *PSSR"}, {71, "UC"}}),
          At({{6, "F"}, {53, "KINFDS"}, {60, "YZINDR"}}),
          At({{6, "I"}, {7, "YZINDR"}, {17, "E"}, {19, "DS"}, {21, "YRYYPRT"}})}},
        {"the display file and one continuation a subfile",
         [](JnRPGGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             // Each pair is a subfile's record format and its relative record field. They keep the
             // given order, the field in position 47 and the format in 60, and the information
             // data structure follows after them.
             g.GenDisplayFileSpec("PRCCHKD", {{"ZFM2", "ZRR1"}, {"ZFMW", "ZRRA"}});
         },
         {At({{6, "F"}, {7, "PRCCHKD"}, {15, "C"}, {16, "F"}, {19, "E"}, {40, "WORKSTN"}, {53, "KINFSR *PSSR"},
              {71, "UC"}}),
          At({{6, "F"}, {47, "ZRR1"}, {53, "KSFILE"}, {60, "ZFM2"}}),
          At({{6, "F"}, {47, "ZRRA"}, {53, "KSFILE"}, {60, "ZFMW"}}), At({{6, "F"}, {53, "KINFDS"}, {60, "YZINDD"}}),
          At({{6, "I"}, {7, "YZINDD"}, {17, "E"}, {19, "DS"}, {21, "YRYYDSP"}})}},
        {"an array", [](JnRPGGenerator& g) { g.GenArraySpec("", "AY1", 10, 100, 7, 'p', 2); },
         {At({{6, "E"}, {27, "AY1"}, {33, " 10"}, {36, " 100"}, {40, "  7"}, {44, "2"}})}},
        {"an array without data", [](JnRPGGenerator& g) { g.GenArrayDimSpec("", "AZ1", 5, 12, 'c', 0); },
         {At({{6, "E"}, {27, "AZ1"}, {36, "   5"}, {40, " 12"}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case gets a member of its own, so a line of one writer cannot hide an error in the
        // next.
        const std::string strMember = Member(c.fn);
        // Our writer ends a calculation line after its comment positions.
        std::vector<std::string> lines = BodyLines(strMember);
        // Both sides lose their trailing blanks, so filling at the end of a line is not judged and
        // At() need not spell it out. The empty test guards back(), which is undefined on an empty
        // string.
        for (std::string& str : lines)
            while (!str.empty() && str.back() == ' ') str.pop_back();
        std::vector<std::string> expected = c.lines;
        for (std::string& str : expected)
            while (!str.empty() && str.back() == ' ') str.pop_back();
        EXPECT_EQ(lines, expected) << strMember;
        // The checker sees the member as written, not the trimmed lines.
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    }
}

TEST_F(RpgGenTest, CompileTimeDataTakesEightyPositionsALine)
{
    // 200 characters make two full lines of 80 and a rest of 40, behind the ** line that opens the
    // data.
    const std::string str(200, 'D');
    const std::vector<std::string> lines = Lines([&](JnRPGGenerator& g) { g.GenCompileTimeData(str.c_str()); });
    EXPECT_EQ(lines,
              (std::vector<std::string>{"**", std::string(80, 'D'), std::string(80, 'D'), std::string(40, 'D')}));
}

TEST_F(RpgGenTest, SubfieldsOutsideTheLimitsAreReportedAndStillWritten)
{
    int iResult = -1;
    const std::string strMember = Member(
        [](JnRPGGenerator& g) {
            // A type letter the writer does not support brings a warning, but the line is still
            // counted below.
            g.GenSubfieldSpec("Odd Field", "ODDF", 'j', 1, 4, 0);
            // Decimals have a single place, position 52, so 12 is brought down to 9. The expected
            // line reads "   5", "  10" and "9" with no gap, which looks like 109 in front of the
            // name.
            g.GenSubfieldSpec("Fine Number", "FINE", 'p', 5, 10, 12);
        },
        &iResult, "Limits", "LIMITS");
    // Warnings leave the run successful, in contrast to the error for a position above the limit.
    EXPECT_EQ(iResult, 1);
    EXPECT_NE(strMember.find("WARNING-BLD-1929:Field Odd Field is an unsupported field type"), std::string::npos);
    EXPECT_NE(strMember.find("WARNING-GNL-1758: FINE value/decimal length truncated from 12\n"), std::string::npos)
        << strMember;
    const std::vector<std::string> lines = BodyLines(strMember);
    // Fatal, since the next check reads the second line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "     I                                    P   5  109FINE");
    EXPECT_GE(Messages("BLD1929"), 1);
    EXPECT_GE(Messages("GNL1758"), 1);
}

TEST_F(RpgGenTest, TheStructuralLinesMakeAMemberThatIsTheGoldenFile)
{
    const std::string strMember = Member(
        [](JnRPGGenerator& g) {
            // ANDEQ extends this condition, so the two lines open a single IF. It is closed by
            // GenEndIfLine, after the ELSE branch and the loop inside it.
            g.GenCalcSpec("A", "IFEQ", "B", "", 0, -1, 0, 0, 0, 0, "Compare", 1);
            g.GenCalcSpec("C", "ANDEQ", "D", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenExecuteSubroutine("SZ0001");
            g.GenElseLine();
            g.GenWhileStart();
            // The loop's condition is an IF directly after GenWhileStart. It gets no end line from
            // the script: GenWhileEnd has to close it together with the loop, as the GenEndIfLine
            // that follows belongs to the outer IFEQ.
            g.GenCalcSpec("X", "IFLT", "10", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenCalcSpec("", "ADD", "1", "X", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenWhileEnd();
            g.GenEndIfLine();
            g.GenSelect();
            g.GenCalcSpec("X", "WHEQ", "1", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenCommit();
            g.GenCalcSpec("", "OTHER", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenRollback();
            g.GenEndSelect();
            // This loop carries its condition in its own operation and is closed by GenEndWhile,
            // which is a different writer from GenWhileEnd.
            g.GenDoWhileEqual("Y", "*ON");
            g.GenIterate();
            g.GenEndWhile();
            g.GenClear("DSONE", "Clear it");
            g.GenWrite("FMT1", nullptr);
            g.GenGotoExit();
            // The label follows the FNEZ pattern with number 0, as FNEZ01 does for number 1. The
            // script writes it itself because the scripted generator leaves out the program's
            // frame.
            g.GenCalcSpec("FNEZ00", "TAG", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            // The subroutine part sorts behind the body, so the routine called as SZ0001 near the
            // top is defined after the main calculations.
            g.SetSeqKey(kRPGKeyCalculations, 0, kRPGPosSubroutines);
            g.GenCalcSpec("SZ0001", "BEGSR", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenCalcSpec("", "ENDSR", "", "", 0, -1, 0, 0, 0, 0, "", 1);
            g.GenNamedConst("Price Check", "C1", 11, 'c');
            // 44 characters do not fit the 20 of a first line, so this constant puts a
            // continuation into the golden file, next to the short one above it.
            g.GenNamedConst("A text constant of forty-four characters ...", "C2", 44, 'c');
            // Files and data structures are scripted after the calculations on purpose: their
            // place in the member comes from the key and not from the order of the calls.
            g.SetSeqKey(kRPGKeyFiles, 0, 0);
            // The list is empty, so the display file has no subfile continuation.
            g.GenDisplayFileSpec("PRCCHKD", {});
            g.GenDiskFileSpec("ORDERS", "ORDERR", "R1", "U", 1, 1);
            g.SetSeqKey(kRPGKeyDataStructures, 0, 0);
            g.GenDSSpec("Work fields", "DSTWO", 0, 0, 0, 9);
            g.GenSubfieldSpec("Order Count", "COUNT", 'b', 1, 4, 0);
            g.GenArrayDimSpec("Prices", "AY1", 10, 7, 'p', 2);
            g.GenYDirective("DBGVIEW(*SOURCE)");
            g.GenCompileTimeData("ABC");
        },
        nullptr, "Structure", "STRUCT");
    ExpectGolden(strMember, "struct.rpg");
}

// ---- Generated names. ----

TEST_F(RpgGenTest, NamesAreMadeByKindInBaseThirtyThree)
{
    struct Case {
        int iKind, iNum1, iNum2;
        const char* pszName;
    };
    // The digits run from 0 to 9 and then A to W: 10 is A, 32 is W and 33 is 10. So 40 = 1 * 33 +
    // 7 gives 17 in ZV1703, and 1089 = 33 * 33 gives 100 in T100000. Kind 16 uses neither number,
    // and kinds without a pattern, -1 among them, give six question marks.
    for (const Case& c :
         {Case{13, 1, 2, "E01002"}, Case{13, 32, 33, "E0W010"}, Case{4, 0, 0, "SZ0000"}, Case{3, 34, 0, "P11"},
          Case{11, 1089, 0, "T100000"}, Case{16, 5, 7, "J"}, Case{19, 1, 1, "??????"}, Case{57, 1, 1, "??????"},
          Case{-1, 1, 1, "??????"}, Case{51, 40, 3, "ZV1703"}, Case{1, 10, 0, "FNEZ0A"}, Case{32, 0, 0, "EFNZ00"}}) {
        char sz[256];
        EXPECT_STREQ(pszMakeRPGName(sz, c.iKind, c.iNum1, c.iNum2), c.pszName) << c.iKind;
    }
    // The width is a minimum: 1234 at width 3 is left as it is, and an empty text at width 2
    // becomes 00.
    struct Pad {
        const char* psz;
        int iWidth;
        const char* pszPadded;
    };
    for (const Pad& p : {Pad{"7", 3, "007"}, Pad{"1234", 3, "1234"}, Pad{"", 2, "00"}, Pad{"12", 2, "12"}}) {
        char sz[64];
        // The padding is done in the buffer itself, so each text is copied out of its literal,
        // which must not be written to, into an array with room for the zeros.
        std::snprintf(sz, sizeof sz, "%s", p.psz);
        EXPECT_STREQ(pszPadLeftZero(sz, p.iWidth), p.pszPadded);
    }
}

// ---- The walk over the member's functions. ----

namespace {
// Records the functions whose diagrams it walks; the top function's diagram calls the given
// functions (each met twice).
class WalkingRPGGenerator : public JnRPGGenerator {
public:
    WalkingRPGGenerator(JnObj* pFunction, std::vector<JnObj*> calls)
        : JnRPGGenerator(pFunction), m_calls(std::move(calls))
    {
    }
    // Runs under whichever function is being walked. The stored diagrams hold just their root
    // block, so there is one entry in m_walked for each function.
    int GenBlock(JnADBlock* pBlock) override
    {
        m_walked.push_back(pkGetCurFnc()->pobjGetRealObject());
        // Requests come from the top function alone and before the base class walks the block, so
        // the others are registered while the walk is still going on. The second round must find
        // them and add nothing.
        if (pkGetCurFnc() == pkGetTopFnc())
            for (int i = 0; i < 2; ++i)
                for (JnObj* p : m_calls) pkGetGenFnc(p);
        return JnRPGGenerator::GenBlock(pBlock);
    }
    std::vector<JnObj*> m_walked;

private:
    // The objects belong to the model; only pointers are held here.
    std::vector<JnObj*> m_calls;
};
} // namespace

TEST_F(RpgGenTest, TheInternalFunctionsCalledAreWalkedOnceIntoTheSameMember)
{
    JnObj* pTop = Function("Walk Top", "External", "RPG400", "WALKTOP");
    JnObj* pHelper = Function("Walk Helper", "Internal", "RPG400", nullptr);
    JnObj* pService = Function("Walk Service", "External", "RPG400", "WALKSRV");
    JnObj* pApi = Function("Walk Api", "API", "RPG400", "WALKAPI");
    // The service and the API function get a stored diagram too. If they are not walked, it is
    // because of their type and not because there was nothing to walk.
    for (JnObj* p : {pTop, pHelper, pService, pApi}) {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, p, nullptr, 0, p);
        if (RyVariableStore* pStore = pkRyGetVariableStore(p)) pStore->LookUp(0);
        JnADSaveRequest request;
        // Store() is reached only when fInit() succeeds. The check is not fatal, so the block is
        // deleted in either case.
        EXPECT_TRUE(request.fInit(p, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    WalkingRPGGenerator gen(pTop, {pHelper, pService, pApi});
    ASSERT_TRUE(gen.Generate());
    // Only the internal function joins the top one; the external and the API function are
    // registered below but not walked into this member.
    EXPECT_EQ(gen.m_walked, (std::vector<JnObj*>{pTop, pHelper}));
    // The top function, then the others in order of first use, each once.
    std::vector<JnObj*> listed;
    for (JnGenRPGFnc* p : gen.rkGetFncs()) listed.push_back(p->pobjGetRealObject());
    EXPECT_EQ(listed, (std::vector<JnObj*>{pTop, pHelper, pService, pApi}));
    char sz[256];
    // The functions are already registered, so these calls only look them up. The internal one has
    // a numbered name, the external one its own from the model.
    EXPECT_STREQ(gen.pkGetGenFnc(pHelper)->pszGetImplName(sz), "FNCZ01");
    EXPECT_STREQ(gen.pkGetGenFnc(pService)->pszGetImplName(sz), "WALKSRV");
    EXPECT_TRUE(gen.pkGetGenFnc(pApi)->fIsApi());
    // The walk has to hand the current function back to the top one, or body lines written later
    // would get the helper's number in their key.
    EXPECT_EQ(gen.pkGetCurFnc(), gen.pkGetTopFnc());
}

TEST_F(RpgGenTest, ALineBegunUnderNoKeyIsReportedAndTheMemberStaysWhole)
{
    // Set up before the run, so that the assertion raised inside it is recorded and can be counted
    // afterwards.
    AssertRecorder asserts;
    const std::string strMember = Member([](JnRPGGenerator& g) {
        g.GenExecuteSubroutine("FIRST");
        // Key 0 belongs to no kind of specification. The line begun under it must raise the
        // assertion and still be written; the proper key is then set again for LAST.
        g.SetSeqKey(0, 0, 0);
        g.GenExecuteSubroutine("LOST");
        g.SetSeqKey(kRPGKeyCalculations, 0, 0);
        g.GenExecuteSubroutine("LAST");
    });
    // Exactly one failure: the lines before and after, which have a key, raise none. It is fatal
    // because the next check reads the first entry.
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Gen\\Rpggen\\Rpg_gen");
    std::vector<std::string> names;
    for (const std::string& str : BodyLines(strMember)) names.push_back(str.substr(32));
    // Only the number of lines is fixed, not their order, since the place of a line without a
    // proper key is not part of the rule.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(strMember.find("EXSR LOST"), std::string::npos) << strMember;
}
