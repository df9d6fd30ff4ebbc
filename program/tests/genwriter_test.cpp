// The generator base in the started program: the line writer, the standard header, literals
// cut at the margin, generated file names and paths, whole files, and the JavaHelp map and
// jar script files.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"

#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rytypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/generate.h"
#include "resources/ids/genwriter.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "testsupport/testfilesystem.h"
#include "winbase/error/errstore.h"
#include "platform/ryutil/rytextlines.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A generator whose file name, key and comment prefix the test chooses.
class TestGnr : public JnGnr {
public:
    // With the default margin of 255 the short texts of most tests are not cut; a test about
    // cutting gives its own.
    explicit TestGnr(JnObj* pObj, int iMargin = 255) : JnGnr(pObj, nullptr, iMargin) {}
    // Takes the place of a generator that writes into its owner's open file instead of opening
    // one.
    explicit TestGnr(JnGnr& rOwner) : JnGnr(rOwner) {}

    char* pszGetFileName() override
    {
        // The caller gets a plain pointer, so the text lies in a member and not in a local. It is
        // copied anew at each call, which lets a test change strName after the generator is made.
        std::snprintf(m_szName, sizeof m_szName, "%s", strName.c_str());
        return m_szName;
    }
    const char* pszGetImplKey() override { return pszKey; }
    void WriteCommentPrefix() override
    {
        // Without a prefix nothing is written, not even an empty text at column 0.
        if (pszPrefix) WriteAt(0, pszPrefix);
    }

    // Written reads back "OUT.txt", so a test that goes through it must leave this name as it is.
    std::string strName = "OUT";
    const char* pszKey = nullptr;
    const char* pszPrefix = nullptr;

private:
    char m_szName[256] = {};
};

// The files of a folder, by name.
std::vector<std::string> FilesIn(const std::string& strDir)
{
    std::vector<std::string> names;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception, so tests can ask before the folder is made.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(strDir, ec)) names.push_back(entry.path().filename().string());
    // A folder is listed in no fixed order; sorting lets two lists be compared directly.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Gives each test an opened model that may be edited, with a build file of known content beside
// it. Written is the short way for tests about text: it opens, writes, closes and reads back.
// Tests about names, folders and failures make their own TestGnr and close it themselves.
class GenWriterTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp, so without this check the
        // lines below would go on with no opened model.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
    }
    void TearDown() override
    {
        // The code page and the record of the run's files are not part of the fixture object. Both
        // are put back here, as one test switches to 932 and several use the same file names.
        RySetLeadByteCodePage(1252);
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // The build file has the model's path with another extension, so folders given relative to it
    // lie beside the model.
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    std::string Folder() const { return fs::path(m_strModel).parent_path().string(); }
    // The build file with the implementation sections the tests use and the extra lines.
    void WriteBuild(const std::string& strExtra)
    {
        // The extra text comes right after the Release line. An extra without a section of its
        // own, such as "GenerateHeader=0", therefore belongs to [Options], and an extra that
        // repeats a section below stands before it and is the one found. It must end with a line
        // feed, or it would run into "[WinCFunction]".
        WriteFileBytes(BuildFile(), "[Options]\nRelease=550\n" + strExtra +
                                        "[WinCFunction]\nsourcedir=src\nsourceext=CPP\n"
                                        "[RPG400Function]\nsourcedir=" +
                                        Folder() +
                                        "/qrpg\nsourceext=RPG\nos400obj=1\n"
                                        "[RTFTopic]\nsourcedir=help\nsourceext=RTF\n");
        // The options are dropped so that the next use reads the new file, and a new run forgets
        // which object holds which file name.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    JnObj* Function(const char* pszName) { return ModelObjects::Obj(pszName, pk_TYPE_Function); }

    // What a generator writes into a file under the build file's folder.
    template <class Fn> std::string Written(Fn fnWrite, int iMargin = 255, const char* pszPrefix = nullptr)
    {
        TestGnr gnr(Function("Writer"), iMargin);
        gnr.pszPrefix = pszPrefix;
        // No implementation key is given, so the file goes into the build file's own folder and
        // not into a source folder.
        EXPECT_TRUE(gnr.fOpenOutput("txt", nullptr, 0));
        fnWrite(gnr);
        // The text is read after the close because the output is put in place there; before it,
        // the file may be missing or old.
        gnr.CloseOutput();
        return ReadFileBytes(Folder() + "/OUT.txt");
    }
};

// ---- Writer. ----

TEST_F(GenWriterTest, TheLineWriterCutsContinuesAndCountsAsItsEdgeCasesSay)
{
    // At margin 12, "aaaa bbbb cccc" would take 14 places, so the line breaks at the last blank
    // that fits and that blank is dropped. In comment mode "// cccc dddd" then fills exactly 12.
    // "aaaa bbbb cc" is 12 long and stays whole, while "aaaa bbbb ccc", with 13, breaks.
    struct Case {
        const char* pszWhat;
        int iMargin;
        const char* pszPrefix;
        // When set, a continued line starts with the prefix. Write does not put it before the
        // first line, as the expected text shows.
        int fComment;
        const char* pszText;
        const char* pszExpected;
    };
    const Case cases[] = {
        {"continues at column 0", 12, nullptr, 0, "aaaa bbbb cccc dddd", "aaaa bbbb\ncccc dddd"},
        {"a comment continues after the prefix", 12, "// ", 1, "aaaa bbbb cccc dddd", "aaaa bbbb\n// cccc dddd"},
        {"a line feed ends the line", 20, nullptr, 0, "ab\ncd\n", "ab\ncd\n"},
        // A text that fills its line to the margin and ends it there is no overflow.
        {"a text up to the margin and its line end", 12, nullptr, 0, "aaaa bbbb cc\ndd", "aaaa bbbb cc\ndd"},
        {"one past the margin breaks", 12, nullptr, 0, "aaaa bbbb ccc\ndd", "aaaa bbbb\nccc\ndd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string str = Written(
            [&](TestGnr& g) {
                g.SetCommentMode(c.fComment);
                g.Write(c.pszText);
            },
            c.iMargin, c.pszPrefix);
        EXPECT_EQ(str, c.pszExpected);
    }
}

TEST_F(GenWriterTest, ADoubleByteCharacterAtTheMarginIsNeverSplit)
{
    // The writer has to know lead bytes to see the two bytes as one character. TearDown goes back
    // to 1252.
    RySetLeadByteCodePage(932);
    // "\x82\xa0" is one character of code page 932: its lead byte at the last place that fits
    // (position 9 at margin 10), then at the second-last.
    for (const char* pszText : {"abcdefghi\x82\xa0xyz", "abcdefgh\x82\xa0xyzw"}) {
        SCOPED_TRACE(pszText);
        std::string str = Written([&](TestGnr& g) { g.Write(pszText); }, 10);
        std::vector<std::string> lines = SplitLines(str);
        ASSERT_GE(lines.size(), 2u);
        for (const std::string& line : lines) {
            // In the first text the trail byte would be the eleventh, so the whole character must
            // move on and leave a line of 9 bytes. In the second the character takes bytes 9 and
            // 10 and may stay.
            EXPECT_LE(line.size(), 10u);
            // No line ends on a lead byte.
            if (!line.empty()) {
                EXPECT_NE(line.back(), '\x82') << line;
            }
        }
        // There is no blank to break at, so the cut may neither drop nor add a byte: the lines
        // joined give the text again.
        std::string joined;
        for (const std::string& line : lines) joined += line;
        EXPECT_EQ(joined, pszText);
    }
}

TEST_F(GenWriterTest, ALineFeedAtAnyColumnCountsOneLine)
{
    for (int iCol : {0, 3, 40}) {
        TestGnr gnr(Function("Writer"));
        ASSERT_TRUE(gnr.fOpenOutput("txt", nullptr, 0));
        gnr.WriteAt(iCol, "x");
        // Two line feeds follow this reading, but the count has to grow by one. The columns differ
        // so that the result cannot depend on how far the first line had come.
        int32_t lBefore = gnr.lGetLineCount();
        gnr.Write("\n");
        EXPECT_EQ(gnr.iGetColumn(), 0);
        gnr.Write("y\n");
        EXPECT_EQ(gnr.lGetLineCount(), lBefore + 1) << iCol;
        gnr.CloseOutput();
    }
}

TEST_F(GenWriterTest, CommentsDropBlankLinesAndFillLinesEndAtTheMargin)
{
    // Both the empty line and the one holding just a carriage return vanish, without leaving a
    // bare prefix behind.
    EXPECT_EQ(Written([](TestGnr& g) { g.PrintfComment("one\n\n\r\ntwo\n"); }, 255, "// "), "// one\n// two\n");
    std::string strFill;
    int iColumn = 0;
    Written(
        [&](TestGnr& g) {
            g.WriteAt(10, "");
            g.WriteFillLine('*');
            // Taken inside the function because the generator no longer exists once Written
            // returns.
            iColumn = g.iGetColumn();
        },
        74);
    strFill = ReadFileBytes(Folder() + "/OUT.txt");
    // The fill starts where the column stands, at 10, and 64 stars bring it to the margin of 74.
    // No line end follows: the column stays at 74 and the file ends with the last star.
    EXPECT_EQ(strFill, std::string(10, ' ') + std::string(64, '*'));
    EXPECT_EQ(iColumn, 74);
}

TEST_F(GenWriterTest, WithCommentOutputOffOnlyTheHeaderWritesThenTheBuildOptionDecides)
{
    // Starts at a value the getter is not expected to give, so a function that never ran could not
    // pass for comments being off.
    int fAfter = -1;
    std::string str = Written(
        [&](TestGnr& g) {
            // The five calls that follow must write nothing. WriteHeader writes all the same, and
            // then sets the comment output by the build option, so the 0 set here does not outlast
            // it.
            g.SetCommentOutput(0);
            g.WriteFillLine('*');
            g.PrintfComment("hidden");
            g.PrintfCommentBox("hidden");
            g.PrintfCommentBanner('=', "hidden");
            g.WriteDescription(&g.GenObj());
            g.WriteHeader();
            fAfter = g.fGetCommentOutput();
        },
        40, "// ");
    EXPECT_EQ(str.find("hidden"), std::string::npos);
    // The file begins with the header's own rule, so the earlier calls left not even a prefix or
    // an empty line.
    EXPECT_EQ(str.rfind("// ****", 0), 0u) << str;
    EXPECT_NE(str.find("Generated by : QZ Tarn"), std::string::npos);
    // The user's profile keeps comments on unless told otherwise.
    EXPECT_EQ(fAfter, 1);
}

TEST_F(GenWriterTest, SortedLinesFollowTheirKeysAndTheHeadStays)
{
    // The lines with key 2 are written first and must end up last. Lines of one key keep the order
    // in which they were written, and "head", written before a key was set, stays at the top.
    std::string str = Written([](TestGnr& g) {
        g.Write("head\n");
        g.SetSequenceKey(2);
        g.Write("two-a\n");
        g.Write("two-b\n");
        g.SetSequenceKey(1);
        g.Write("one-a\n");
        g.Write("one-b\n");
        g.SortLines();
    });
    EXPECT_EQ(str, "head\none-a\none-b\ntwo-a\ntwo-b\n");
    // A name that goes on after "OUT.txt." would be a working file left beside the output; the
    // output itself does not match, as it lacks the last dot.
    for (const std::string& strName : FilesIn(Folder())) EXPECT_EQ(strName.rfind("OUT.txt.", 0), std::string::npos);
}

TEST_F(GenWriterTest, WithoutTheGeneratedByBlockTheHeaderKeepsTitleDescriptionAndRules)
{
    // The option has no section header of its own and so falls under [Options], which WriteBuild
    // has just opened.
    WriteBuild("GenerateHeader=0\n");
    std::string str = Written([](TestGnr& g) { g.WriteHeader(); }, 40, "// ");
    EXPECT_EQ(str.find("Generated by"), std::string::npos);
    EXPECT_NE(str.find("Writer : "), std::string::npos) << str;
    // At margin 40 the prefix takes 3 places and the stars the other 37.
    EXPECT_EQ(str.rfind("// *************************************\n", 0), 0u) << str;
}

// ---- Header. ----

TEST_F(GenWriterTest, TheStandardHeaderNamesProductTimeModelsUserAndConfiguration)
{
    // The clock is fixed, as the header carries the date and time and is compared whole below.
    m_clock.lStartSeconds = 1700000000; // Tuesday, 14 November 2023 22:13:20
    m_clock.dwTicks = 0;
    std::string str;
    {
        ScopedEnv tz("TZ", "UTC");
        // The C library takes over a changed TZ at tzset, so it is called once after the variable
        // is set and once more after the block has put the old value back. Without the second call
        // later tests would stay in UTC.
        tzset();
        str = Written([](TestGnr& g) { g.WriteHeader(); }, 200, "// ");
    }
    tzset();
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    // The names share one buffer.
    const std::string strVersion = NameVersion(pMdl->CurrentVersionId());
    const std::string strLevel = NameLevel(pMdl->CurrentLevelId());
    const std::string strVariant = NameFlavor(pMdl->CurrentFlavorId());
    const std::string strLanguage = NameLanguage(pMdl->CurrentLanguageId());
    // The margin is 200 here and the prefix takes 3 places, which leaves 197 stars.
    const std::string strRule = "// " + std::string(197, '*') + "\n";
    const std::string strExpected =
        strRule + "// \n// Writer : " + SplitLines(str)[2].substr(std::strlen("// Writer : ")) + "\n// \n" + strRule +
        "// \n"
        "// Generated by : QZ Tarn r7.2.1   (Build 24.001)\n"
        "// Date - Time  : Tuesday, 14 November 2023 - 22:13\n"
        "// Group Model  : " +
        pMdl->JNModelPath() + "\n// Local Model  : " + pMdl->ModelPath() + "\n// User         : " + pMdl->UserName() +
        "\n// Version      : " + strVersion + "\n// Level        : " + strLevel + "\n// Variant      : " + strVariant +
        "\n// Language     : " + strLanguage + "\n// \n" + strRule + "// \n";
    EXPECT_EQ(str, strExpected);
}

// ---- Literals. ----

TEST_F(GenWriterTest, ALongLiteralCutAtTheMarginCompilesAndKeepsItsText)
{
    // 600 characters with blanks, escapes and quotes, as a C literal's body.
    std::string strText;
    // Every seventh piece is an escaped quote, a q, an escaped backslash and a blank, 6
    // characters; the others are "word " with 5. The cuts thus meet blanks, plain text and
    // two-character escapes.
    for (int i = 0; strText.size() < 600; ++i)
        strText += (i % 7 == 0) ? std::string("\\\"q\\\\ ") : std::string("word ");
    // The cut can fall inside an escape, and a backslash left at the end would escape the closing
    // quote, hence the loop after it. At 600 there are 16 rounds of 36 characters and 24 more,
    // which ends inside a word.
    strText.resize(600);
    while (strText.back() == '\\') strText.pop_back();
    std::string str = Written(
        [&](TestGnr& g) {
            // Tells the writer that it may have to cut inside a C literal. A bare line break there
            // does not compile; the pieces must be literals of their own, which the compiler joins
            // again.
            g.SetCLiterals(1);
            g.Write("#include <cstdio>\n");
            g.Write("int main()\n{\n");
            g.WriteAt(4, ("const char* psz = \"" + strText + "\";\n").c_str());
            g.WriteAt(4, "std::fputs(psz, stdout);\n");
            g.Write("}\n");
        },
        80);
    for (const std::string& line : SplitLines(str)) EXPECT_LE(line.size(), 80u) << line;
    // Guards against a text that was not cut at all: the lines around the literal are too few to
    // reach this number.
    EXPECT_GT(SplitLines(str).size(), 8u);
    const std::string strSource = Folder() + "/literal.cpp";
    WriteFileBytes(strSource, str);
    const std::string strProgram = Folder() + "/literal";
    // The compiler is the judge of the cut text, so g++ must be on the path. When it fails, the
    // generated source is printed.
    ASSERT_EQ(std::system(("g++ -o '" + strProgram + "' '" + strSource + "'").c_str()), 0) << str;
    std::string strOut;
    FILE* pPipe = popen(("'" + strProgram + "'").c_str(), "r");
    ASSERT_NE(pPipe, nullptr);
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pPipe)) > 0) strOut.append(buf, n);
    pclose(pPipe);
    std::string strExpected;
    // Undoes the escapes by dropping the backslash and keeping what follows. That is enough
    // because the text holds just escaped quotes and escaped backslashes; an escape such as \n
    // would need its own rule.
    for (size_t i = 0; i < strText.size(); ++i) {
        if (strText[i] == '\\' && i + 1 < strText.size()) ++i;
        strExpected += strText[i];
    }
    EXPECT_EQ(strOut, strExpected);
}

// ---- Names. ----

TEST_F(GenWriterTest, FileNamesAreCutByTheHostOrTheOptionAndBlanksBecomeUnderscores)
{
    struct Case {
        const char* pszWhat;
        const char* pszOption;
        const char* pszKey;
        const char* pszName;
        // The expected file below the model's folder. Its extension is also the one given to the
        // generator.
        const char* pszFile;
        int nCutWarnings;
        int nBlankWarnings;
    };
    const Case cases[] = {
        {"OS/400 cuts at 10 with the option off", "0", "RPG400", "ABCDEFGHIJKL", "qrpg/ABCDEFGHIJ.RPG", 1, 0},
        {"OS/400 never cuts at 8", "1", "RPG400", "ABCDEFGHIJKL", "qrpg/ABCDEFGHIJ.RPG", 1, 0},
        {"exactly 10 is not cut", "0", "RPG400", "ABCDEFGHIJ", "qrpg/ABCDEFGHIJ.RPG", 0, 0},
        {"the option cuts at 8", "1", "WinC", "ABCDEFGHIJKL", "src/ABCDEFGH.CPP", 1, 0},
        {"exactly 8 is not cut", "1", "WinC", "ABCDEFGH", "src/ABCDEFGH.CPP", 0, 0},
        {"without the option no cut", "0", "WinC", "ABCDEFGHIJKL", "src/ABCDEFGHIJKL.CPP", 0, 0},
        {"one blank", "0", "WinC", "ORDER LIST", "src/ORDER_LIST.CPP", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // This starts a new run for each case, which the cases need: ABCDEFGHIJKL and ABCDEFGHIJ
        // are two objects that both end up in qrpg/ABCDEFGHIJ.RPG, and within one run the second
        // would be refused.
        WriteBuild(std::string("[Name configuration]\nTruncate long file names at generation=") + c.pszOption + "\n");
        // The messages of earlier cases still count, so each case compares with the number found
        // before it.
        const int nCut = Messages("truncated to");
        const int nBlank = Messages("embedded spaces replaced");
        TestGnr gnr(Function(c.pszName));
        gnr.strName = c.pszName;
        char szPath[RY_MAX_PATH];
        const std::string strExt = fs::path(c.pszFile).extension().string().substr(1);
        // The path is asked for before the file is opened, and the two together may give one
        // warning, not two.
        gnr.pszMakeOutputPath(szPath, strExt.c_str(), c.pszKey);
        ASSERT_TRUE(gnr.fOpenOutput(strExt.c_str(), c.pszKey, 0));
        gnr.Write("text\n");
        gnr.CloseOutput();
        EXPECT_EQ(gnr.iGetErrorCount(), 0);
        EXPECT_EQ(ReadFileBytes(Folder() + "/" + c.pszFile), "text\n");
        EXPECT_EQ(std::string(szPath), Folder() + "/" + c.pszFile);
        EXPECT_EQ(Messages("truncated to") - nCut, c.nCutWarnings);
        EXPECT_EQ(Messages("embedded spaces replaced") - nBlank, c.nBlankWarnings);
        // Three cases expect ABCDEFGHIJ.RPG and two ABCDEFGH.CPP. Removing the file keeps a later
        // case from reading what an earlier one left.
        fs::remove(Folder() + "/" + c.pszFile);
    }
}

TEST_F(GenWriterTest, AGeneratorWithTheNoFileFlagOpensAndClosesNothing)
{
    TestGnr gnr(Function("NoFile"));
    gnr.SetNoFile(1);
    const auto before = FilesIn(Folder() + "/src");
    // The answer is 1 although nothing is opened, so a caller that checks it goes on and its later
    // calls simply have no file.
    EXPECT_EQ(gnr.fOpenOutput("CPP", "WinC", 0), 1);
    gnr.CloseOutput();
    EXPECT_EQ(FilesIn(Folder() + "/src"), before);
    EXPECT_FALSE(gnr.fIsOutputOpen());
}

TEST_F(GenWriterTest, ARelativeSourceFolderLiesBesideTheBuildFileAndIsMade)
{
    EXPECT_FALSE(fs::exists(Folder() + "/src"));
    TestGnr gnr(Function("Relative"));
    char szPath[RY_MAX_PATH];
    // The relative folder "src" is taken from the build file's folder and not from the current one
    // of the process.
    EXPECT_EQ(std::string(gnr.pszMakeOutputPath(szPath, "CPP", "WinC")), Folder() + "/src/OUT.CPP");
    ASSERT_TRUE(gnr.fOpenOutput("CPP", "WinC", 0));
    // Nothing was written, and the close still puts an empty file in place.
    gnr.CloseOutput();
    EXPECT_TRUE(fs::is_regular_file(Folder() + "/src/OUT.CPP"));
}

TEST_F(GenWriterTest, TwoObjectsCutToOneNameKeepTheFirstFileAndReportBoth)
{
    WriteBuild("[Name configuration]\nTruncate long file names at generation=1\n");
    // Both names are cut to LONGNAME at 8 characters, so the two functions want the same file,
    // src/LONGNAME.CPP.
    TestGnr first(Function("LONGNAME01"));
    first.strName = "LONGNAME01";
    ASSERT_TRUE(first.fOpenOutput("CPP", "WinC", 0));
    first.Write("first\n");
    first.CloseOutput();
    TestGnr second(Function("LONGNAME02"));
    second.strName = "LONGNAME02";
    // The refusal comes at the opening, before any text of the second object could reach the first
    // one's file. The error is counted at the second generator.
    EXPECT_FALSE(second.fOpenOutput("CPP", "WinC", 0));
    EXPECT_EQ(second.iGetErrorCount(), 1);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgGenFileNameTaken);
    // GetLast hands over a message that the caller has to delete.
    std::unique_ptr<RyErrMessage> pLast(m_pApp->pkErrStore->GetLast());
    ASSERT_NE(pLast, nullptr);
    EXPECT_NE(std::strstr(pLast->pszGetText(), "LONGNAME01"), nullptr) << pLast->pszGetText();
    EXPECT_NE(std::strstr(pLast->pszGetText(), "LONGNAME02"), nullptr) << pLast->pszGetText();
    EXPECT_EQ(ReadFileBytes(Folder() + "/src/LONGNAME.CPP"), "first\n");
    // The same object again in the run is its own file.
    TestGnr again(Function("LONGNAME01"));
    again.strName = "LONGNAME01";
    EXPECT_TRUE(again.fOpenOutput("CPP", "WinC", 0));
    // The opening was all that mattered; the discard gives up the new output instead of replacing
    // the file.
    again.DiscardOutput();
}

// ---- Small files. ----

TEST_F(GenWriterTest, TheJavaHelpMapIsWellFormedAndACycleCollectsEachTopicOnce)
{
    // Each topic with its text; a referenced topic without text has nothing to generate.
    auto Topic = [](const char* pszName, const char* pszText) {
        JnObj* p = ModelObjects::Obj(pszName, pk_TYPE_Topic);
        JnLargeProperty* pText = pszText ? p->pkGetLargeProperty(LP_TOPIC) : nullptr;
        if (pszText) {
            // The length given includes the zero at the end of the text.
            EXPECT_TRUE(pText && pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)));
        }
        return p;
    };
    // The name holds the characters that XML reserves, to show that the map escapes them.
    JnObj* pStart = Topic("A & <B>", "start");
    JnObj* pNext = Topic("Next", "next");
    JnObj* pLast = Topic("Last", "last");
    JnObj* pEmpty = Topic("Empty", nullptr);
    // The references are Start to Next, Next to Empty and Last, Last back to Start and to Next.
    // There are two cycles, so a walk that did not remember what it had collected would not end.
    ModelObjects::Trp(pStart, pk_VERB_TpcReferencesTpc, pNext);
    ModelObjects::Trp(pNext, pk_VERB_TpcReferencesTpc, pEmpty);
    ModelObjects::Trp(pNext, pk_VERB_TpcReferencesTpc, pLast);
    ModelObjects::Trp(pLast, pk_VERB_TpcReferencesTpc, pStart);
    ModelObjects::Trp(pLast, pk_VERB_TpcReferencesTpc, pNext);

    const int nEmpty = Messages("Cannot generate topic with no large property");
    JnContainer<JnObj> topics;
    JnGnr::CollectReferencedTopics(pStart, topics);
    std::vector<JnObj*> order(topics.begin(), topics.end());
    // The start topic is not put in at the beginning; it comes last, reached through the reference
    // from Last. Empty is left out and reported once.
    EXPECT_EQ(order, (std::vector<JnObj*>{pNext, pLast, pStart}));
    EXPECT_EQ(Messages("Cannot generate topic with no large property"), nEmpty + 1);

    // The topic's own collection keeps the same rule and order, itself left out; without
    // fRecurse only the topics it names itself.
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    ASSERT_NE(pStore, nullptr);
    auto* pStartData = dynamic_cast<JnTopicData*>(pStart);
    ASSERT_NE(pStartData, nullptr);
    JnContainer<JnTopicData> all, direct;
    pStartData->AddTopicsToContainer(all, pStore, 1);
    // Here the topic on which the walk began is left out even though a cycle leads back to it.
    EXPECT_EQ(std::vector<JnObj*>(all.begin(), all.end()), (std::vector<JnObj*>{pNext, pLast}));
    // This walk met Empty again and reports it a second time; the message is not held back because
    // an earlier walk gave it.
    EXPECT_EQ(Messages("Cannot generate topic with no large property"), nEmpty + 2);
    pStartData->AddTopicsToContainer(direct, pStore, 0);
    EXPECT_EQ(std::vector<JnObj*>(direct.begin(), direct.end()), std::vector<JnObj*>{pNext});

    TestGnr gnr(pStart);
    gnr.strName = "map";
    ASSERT_EQ(gnr.GenerateJavaHelpMap(), 1);
    // The folder comes from the [RTFTopic] section that WriteBuild puts in.
    const std::string strMap = Folder() + "/help/map.JHM";
    std::string str = ReadFileBytes(strMap);
    EXPECT_EQ(str.rfind("<map>\n<mapID target=", 0), 0u) << str;
    EXPECT_NE(str.find("url=\"A &amp; &lt;B&gt;.htm\""), std::string::npos) << str;
    EXPECT_NE(str.find("url=\"Next.htm\""), std::string::npos) << str;
    EXPECT_EQ(SplitLines(str).size(), 6u) << str;
    // A parser has the last word on the XML, which needs xmllint on the path.
    EXPECT_EQ(std::system(("xmllint --noout '" + strMap + "'").c_str()), 0) << str;
}

TEST_F(GenWriterTest, TheJarScriptCreatesTheJarFirstAndUpdatesItAfter)
{
    WriteBuild("[JavaFnc]\nsourcedir=java\n[Java Build]\nJavaLauncherDir=/opt/jdk/bin\n");
    JnObj* pCalled = Function("Called");
    JnObj* pCaller = Function("Caller");
    ModelObjects::Trp(pCaller, pk_VERB_FncCallsFnc, pCalled);
    JnContainer<JnObj> called;
    JnGnr::CollectCalledFunctions(pCaller, called);
    EXPECT_EQ(std::vector<JnObj*>(called.begin(), called.end()), std::vector<JnObj*>{pCalled});
    {
        // Two generators append to one script in turn. The second finds the script already there
        // and has to go on from it, so its lines update the jar and do not create it again.
        TestGnr gnr(pCaller);
        ASSERT_EQ(gnr.AppendDoJarBat(1), 1);
    }
    {
        TestGnr gnr(pCalled);
        ASSERT_EQ(gnr.AppendDoJarBat(1), 1);
    }
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(Folder() + "/java/DoJar.sh"));
    // One line for the shell and three for each of the two functions, for the _RyFnc, _RyIn and
    // _RyOut classes, make 7.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "#!/bin/sh");
    EXPECT_EQ(lines[1].rfind("\"/opt/jdk/bin/jar\" -cvf myjar.jar ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("_RyFnc*.class"), std::string::npos);
    EXPECT_NE(lines[2].find("-uvf myjar.jar "), std::string::npos);
    EXPECT_NE(lines[2].find("_RyIn*.class"), std::string::npos);
    EXPECT_NE(lines[3].find("_RyOut*.class"), std::string::npos);
    int nCreate = 0;
    for (const std::string& line : lines) nCreate += line.find("-cvf") != std::string::npos;
    // A second -cvf would start the jar anew and lose the classes packed before it.
    EXPECT_EQ(nCreate, 1);
    struct stat st {};
    ASSERT_EQ(stat((Folder() + "/java/DoJar.sh").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
}

TEST_F(GenWriterTest, WithoutALauncherFolderTheJarScriptAsksForItAndWritesNothing)
{
    WriteBuild("[JavaFnc]\nsourcedir=java\n");
    ScriptedUi ui;
    // The text expected from the program and the answer it gets, 1.
    ui.Message("The Directory of the Java Application Launcher has not been entered", 1);
    TestGnr gnr(Function("Caller"));
    EXPECT_EQ(gnr.AppendDoJarBat(0), 0);
    // No scripted message is left over, so the question was really asked.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_FALSE(fs::exists(Folder() + "/java/DoJar.sh"));
}

// ---- Bad input. ----

TEST_F(GenWriterTest, AKeyWithoutImplementationOpensNothingAndIsReported)
{
    TestGnr gnr(Function("NoImpl"));
    const auto before = FilesIn(Folder());
    // Made before the calls, it collects the failed asserts so that they can be counted below.
    AssertRecorder asserts;
    // Filled with a text beforehand, so that the empty result cannot come from a buffer that was
    // empty already.
    char szPath[RY_MAX_PATH] = "x";
    EXPECT_STREQ(gnr.pszMakeOutputPath(szPath, "CPP", "HPUXC"), "");
    EXPECT_FALSE(gnr.fOpenOutput("CPP", "HPUXC", 0));
    // Generate takes no key; it gets this one through pszGetImplKey.
    gnr.pszKey = "HPUXC";
    EXPECT_EQ(gnr.Generate(), 0);
    EXPECT_EQ(FilesIn(Folder()), before);
    // One for each of the three ways in: making the path, opening the file and Generate.
    ASSERT_EQ(asserts.failures().size(), 3u);
    for (const auto& failure : asserts.failures()) EXPECT_NE(failure.strCondition.find("HPUXC"), std::string::npos);
}

TEST_F(GenWriterTest, AFolderThatCannotBeMadeFailsTheFileWithTheSystemsReason)
{
    // A plain file stands where the folder would have to be made. This fails for every user,
    // unlike a folder without write permission, which does not stop root.
    WriteFileBytes(Folder() + "/blocked", "a file");
    // This section comes before the one of the same name that WriteBuild adds, so its source
    // folder is the one used.
    WriteBuild("[WinCFunction]\nsourcedir=blocked/src\nsourceext=CPP\n");
    TestGnr gnr(Function("Blocked"));
    EXPECT_FALSE(gnr.fOpenOutput("CPP", "WinC", 0));
    EXPECT_EQ(gnr.iGetErrorCount(), 1);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgFileNotWrittenBecause);
    EXPECT_EQ(Messages("Not a directory"), 1);
    EXPECT_EQ(ReadFileBytes(Folder() + "/blocked"), "a file");
}

TEST_F(GenWriterTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNoTemporary)
{
    const std::string strFile = Folder() + "/src/OUT.CPP";
    fs::create_directories(Folder() + "/src");
    WriteFileBytes(strFile, "the old file\n");
    // A file that fails must not count as a change to the model.
    const int32_t lChanges = m_pApp->iModelChangeCount;
    // The message names the file with the system's reason, never a lock.
    const struct {
        int fAppend;
        int iErrno;
        const char* pszReason;
    } cases[] = {{0, ENOSPC, "No space left on device"}, {1, EIO, "Input/output error"}};
    for (const auto& c : cases) {
        const int fAppend = c.fAppend;
        SCOPED_TRACE(fAppend);
        TestFileSystem tfs;
        // Sets the reason that a failing step gives; which step fails is chosen later, in the
        // loop.
        tfs.FailWith(c.iErrno);
        TestGnr gnr(Function("Failing"));
        // Set before the opening, so that the steps of the whole output go through the file system
        // that can fail.
        gnr.SetFileSystem(tfs);
        ASSERT_TRUE(gnr.fOpenOutput("CPP", "WinC", fAppend));
        for (int i = 0; i < 2000; ++i) {
            // The disk is full half-way.
            if (i == 1000) tfs.FailAt(static_cast<int>(tfs.Steps().size()));
            gnr.Write("a line of the new file\n");
        }
        // Counted after the writes and before the close: the message must come from the close, and
        // come once, however many lines were still written after the failure.
        const int nSaid = Messages(("The file '" + strFile + "' was not generated: " + c.pszReason).c_str());
        gnr.CloseOutput();
        EXPECT_EQ(gnr.iGetErrorCount(), 1);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgFileNotWrittenBecause);
        EXPECT_EQ(Messages(("The file '" + strFile + "' was not generated: " + c.pszReason).c_str()), nSaid + 1);
        // This holds for appending too: the old content is not left with half of the new lines
        // behind it.
        EXPECT_EQ(ReadFileBytes(strFile), "the old file\n");
        EXPECT_EQ(FilesIn(Folder() + "/src"), std::vector<std::string>{"OUT.CPP"});
    }
    EXPECT_EQ(m_pApp->iModelChangeCount, lChanges);
}

// Each file is written under a temporary name and handed to the set when its generator closes;
// fCommit then puts them all in place. If one cannot be put there, those already moved must go
// back.
TEST_F(GenWriterTest, FilesPutInPlaceTogetherAreAllNewOrAllOld)
{
    // A source and the strings it includes, both there from an earlier run; each step of the
    // commit fails once, through the file system given to the generators.
    const std::string strSource = Folder() + "/src/OUT.CPP";
    const std::string strStrings = Folder() + "/src/OUT.str";
    const struct {
        TestFileSystem::Op eOp;
        // Part of the text by which the test file system describes a step, " -> " before the
        // target for a rename and after the source for a link.
        std::string strPart;
        bool fCommitted;
    } cases[] = {
        {TestFileSystem::OP_RENAME, " -> " + strStrings, false},
        {TestFileSystem::OP_RENAME, " -> " + strSource, false},
        // Without a second name for the old strings the files still go in place.
        {TestFileSystem::OP_LINK, strStrings + " -> ", true},
        // The judge refuses nothing when nothing fails.
        {TestFileSystem::OP_REMOVE, "no such path", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strPart);
        fs::create_directories(Folder() + "/src");
        WriteFileBytes(strSource, "the old source\n");
        WriteFileBytes(strStrings, "the old strings\n");
        TestFileSystem tfs;
        // The first step of this kind whose text holds the part fails. The last case matches no
        // step and shows that the test file system by itself does no harm.
        tfs.FailFirst(c.eOp, c.strPart);
        JnGnrFileSet set(tfs);
        for (const char* pszExt : {"CPP", "str"}) {
            // The generator ends with each turn of the loop, so by the commit the set alone holds
            // the two files.
            TestGnr gnr(Function("Together"));
            gnr.SetFileSystem(tfs);
            gnr.SetFileSet(&set);
            ASSERT_TRUE(gnr.fOpenOutput(pszExt, "WinC", 0));
            gnr.Printf("the new %s\n", pszExt);
            // The close succeeds although nothing is in place yet; with a set it means that the
            // file is complete and waiting.
            EXPECT_EQ(gnr.CloseOutput(), 1);
        }
        // Nothing is in place before the commit.
        EXPECT_EQ(ReadFileBytes(strSource), "the old source\n");
        EXPECT_EQ(set.iGetCount(), 2);
        // The list of files not written grows over the cases, so the new entries are found from
        // this place on.
        const size_t nBefore = JnGnrFilesNotWritten().size();
        EXPECT_EQ(set.fCommit(), c.fCommitted ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(strSource), c.fCommitted ? "the new CPP\n" : "the old source\n");
        EXPECT_EQ(ReadFileBytes(strStrings), c.fCommitted ? "the new str\n" : "the old strings\n");
        // A failed commit names both files, the one that failed first, each once.
        EXPECT_EQ(JnGnrFilesNotWritten().size(), nBefore + (c.fCommitted ? 0 : 2));
        if (!c.fCommitted) {
            // Takes off the 4 characters of " -> " to get the path. The cases that are not
            // committed are the two renames, whose part has this form.
            const std::string strFailed = c.strPart.substr(4);
            const std::string strOther = strFailed == strSource ? strStrings : strSource;
            EXPECT_EQ(JnGnrFilesNotWritten()[nBefore], strFailed);
            EXPECT_EQ(JnGnrFilesNotWritten()[nBefore + 1], strOther);
            // The one that failed with the system's reason, the other with its own: the first
            // one's failure.
            const std::string strSystem = std::string("was not generated: ") + std::strerror(EIO) + ".";
            EXPECT_NE(JnGnrNotWrittenText(strFailed).find("The file '" + strFailed + "' " + strSystem),
                      std::string::npos)
                << JnGnrNotWrittenText(strFailed);
            EXPECT_NE(JnGnrNotWrittenText(strOther).find("The file '" + strOther + "' was not generated: The file '" +
                                                         strFailed + "' " + strSystem),
                      std::string::npos)
                << JnGnrNotWrittenText(strOther);
        }
        // Neither a temporary file nor the second name made for an old file may stay behind, after
        // a commit or after a failed one.
        EXPECT_EQ(FilesIn(Folder() + "/src"), (std::vector<std::string>{"OUT.CPP", "OUT.str"}));
    }
    // A set that goes uncommitted leaves the old files and nothing beside them.
    WriteFileBytes(strSource, "the old source\n");
    {
        // The generator is declared after the set and therefore ends first, so the set it points
        // to outlives it. The end of the set then removes the file that was not committed.
        JnGnrFileSet set(RyDefaultFileSystem());
        TestGnr gnr(Function("Together"));
        gnr.SetFileSet(&set);
        ASSERT_TRUE(gnr.fOpenOutput("CPP", "WinC", 0));
        gnr.Write("never put in place\n");
        gnr.CloseOutput();
    }
    EXPECT_EQ(ReadFileBytes(strSource), "the old source\n");
    EXPECT_EQ(FilesIn(Folder() + "/src"), (std::vector<std::string>{"OUT.CPP", "OUT.str"}));
}

TEST_F(GenWriterTest, AnAppendedFileKeepsWhatItHadAndAGeneratorThatStopsLeavesNothing)
{
    const std::string strFile = Folder() + "/src/OUT.CPP";
    fs::create_directories(Folder() + "/src");
    WriteFileBytes(strFile, "old\n");
    {
        TestGnr gnr(Function("Appending"));
        // The last argument asks for appending: the old content is kept and the new text follows
        // it.
        ASSERT_TRUE(gnr.fOpenOutput("CPP", "WinC", 1));
        gnr.Write("new\n");
        gnr.CloseOutput();
    }
    EXPECT_EQ(ReadFileBytes(strFile), "old\nnew\n");
    {
        TestGnr gnr(Function("Appending"));
        ASSERT_TRUE(gnr.fOpenOutput("CPP", "WinC", 0));
        // There is no CloseOutput on purpose. The generator ends with its output still open and
        // has to give it up, and the opening itself must not have emptied the old file.
        gnr.Write("never closed\n");
    }
    EXPECT_EQ(ReadFileBytes(strFile), "old\nnew\n");
    EXPECT_EQ(FilesIn(Folder() + "/src"), std::vector<std::string>{"OUT.CPP"});
}

TEST_F(GenWriterTest, AGeneratorOnAnOwnersFileWritesIntoItWithoutOwningIt)
{
    std::string str = Written([](TestGnr& g) {
        g.Write("owner ");
        {
            // The cast chooses the constructor that takes an owner. With a plain g, a TestGnr, the
            // copy constructor would be the better match.
            TestGnr inner(static_cast<JnGnr&>(g));
            EXPECT_EQ(inner.fGetNoFile(), 1);
            // The inner generator goes on at the owner's column: "owner " is 6 characters long.
            EXPECT_EQ(inner.iGetColumn(), 6);
            inner.Write("inner\n");
            // This must leave the owner's file open, or the line written after the block would be
            // lost.
            inner.CloseOutput();
        }
        g.Write("\nowner again\n");
    });
    // The inner text ended its line, so the line feed that begins the owner's next text makes an
    // empty line: the column was carried back to the owner.
    EXPECT_EQ(str, "owner inner\n\nowner again\n");
}
