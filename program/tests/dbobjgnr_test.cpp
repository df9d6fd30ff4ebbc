// The database object generator in the started program: the implementation key by language,
// the SQL copied under its header of SQL comments, and the functions it refuses.
#include "program/tests/programfixture.h"

#include "program/gen/dbgen/jndbobjgnr.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/genbuildopts.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/testapp.h"
#include "winbase/error/errstore.h"
#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The files below a folder, as paths relative to it.
std::vector<std::string> FilesBelow(const std::string& strDir)
{
    // With an error code the iterator of a folder that does not exist is simply at its end, so the
    // result is an empty list and not an exception. The tests rely on this when nothing has been
    // generated.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(strDir, ec))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), strDir).string());
    // The order in which a directory is walked is unspecified; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// Gives each test an opened, editable model with its own build file and a folder for each
// implementation key. Function makes the input, the generator writes below Src(), and Body strips
// the header so that a test can compare the copied SQL alone.
class DbObjGnrTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base only returns from the base's SetUp, so it has to be asked
        // for here before the model is used.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // Files named after their functions.
        std::string strBuild = "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n";
        // Each key gets a section and a folder in small letters: "OracleWinNT" becomes
        // [OracleWinNTFunction] with src/oraclewinnt. The expected paths in the tests are built on
        // this.
        for (const char* pszKey : {"ODBC", "JDBC", "Oracle", "OracleWinNT", "ODBCWinNT"}) {
            std::string strDir = pszKey;
            std::transform(strDir.begin(), strDir.end(), strDir.begin(), ::tolower);
            strBuild += std::string("[") + pszKey + "Function]\nsourcedir=src/" + strDir + "\nsourceext=sql\n";
        }
        // The file is written first; the options are released and a new run is begun after it, so
        // that generation starts from this text.
        WriteFileBytes(BuildFile(), strBuild);
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // The run is reset while the program is still open, before the base takes it down.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // The build file lies beside the model and differs from it in the extension alone, so it
    // follows the model's path.
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    std::string Folder() const { return fs::path(m_strModel).parent_path().string(); }
    std::string Src() const { return Folder() + "/src"; }

    // A function of the type and language, its file named as it is, whose source code
    // object holds the text; no source code object when the text is null.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszText)
    {
        // The source code object is owned by the function and also joined to it by a triple. Null
        // and an empty text are different inputs: null makes no source object, an empty text makes
        // one that holds nothing.
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj(pszName, pk_TYPE_Name));
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, ModelObjects::Obj(pszType, pk_TYPE_System));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, ModelObjects::Obj(pszLanguage, pk_TYPE_System));
        if (pszText) {
            JnObj* pSource = ModelObjects::Obj((std::string(pszName) + " SQL").c_str(), pk_TYPE_SourceCode, pFunction);
            ModelObjects::Trp(pFunction, pk_VERB_FncSourceSrc, pSource);
            JnLargeProperty* pProp = pSource->pkGetLargeProperty(LP_MESSAGE);
            // An EXPECT is used because the ASSERT macros return without a value and cannot stand
            // in a function that returns a pointer.
            EXPECT_TRUE(pProp && pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText))));
        }
        return pFunction;
    }

    // The lines after the header, whose every line is a comment ("-- ").
    static std::vector<std::string> Body(const std::string& strFile)
    {
        // Stops at the first line that does not begin with "-- ", so the SQL given to a test must
        // not itself start with such a comment, or it would be cut off as header.
        std::vector<std::string> lines = SplitLines(strFile);
        size_t iFirst = 0;
        while (iFirst < lines.size() && lines[iFirst].rfind("-- ", 0) == 0) ++iFirst;
        return {lines.begin() + static_cast<long>(iFirst), lines.end()};
    }
};

// Each case gives a language, a text with its kind of line ends, and the file and lines that must
// come out. Whatever the input, the output has plain line feeds and ends with one.
TEST_F(DbObjGnrTest, TheLanguageChoosesTheImplementationKeyAndTheTextIsCopiedLineByLine)
{
    struct Case {
        const char* pszLanguage;
        const char* pszText;
        const char* pszFile;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        {"ODBC", "SELECT 1;\r\nSELECT 2;\r\n", "odbc/Crlf.sql", {"SELECT 1;", "SELECT 2;"}},
        // Bare line feeds keep every character of their lines.
        {"ODBC", "SELECT 10;\nSELECT 20;\n", "odbc/Bare.sql", {"SELECT 10;", "SELECT 20;"}},
        // A text without a final line end gets one.
        {"Oracle", "SELECT 1 FROM DUAL;\r\nCOMMIT;", "oracle/Unended.sql", {"SELECT 1 FROM DUAL;", "COMMIT;"}},
        {"JDBC", "SELECT 3;\n", "jdbc/Jdbc.sql", {"SELECT 3;"}},
        {"OracleWinNT", "SELECT 4;\n", "oraclewinnt/OraNT.sql", {"SELECT 4;"}},
        {"ODBCWinNT", "SELECT 5;\n", "odbcwinnt/OdbcNT.sql", {"SELECT 5;"}},
        // Any other data-access language is written under "ODBC".
        {"JDBCOracle", "SELECT 6;\n", "odbc/JdbcOra.sql", {"SELECT 6;"}},
        // An empty line stays.
        {"ODBC", "SELECT 7;\r\n\r\nSELECT 8;\r\n", "odbc/Gap.sql", {"SELECT 7;", "", "SELECT 8;"}},
    };
    for (const Case& c : cases) {
        // The function is named after the expected file, "odbc/Crlf.sql" giving "Crlf", so a case
        // states the name once.
        const std::string strName = fs::path(c.pszFile).stem().string();
        SCOPED_TRACE(strName);
        JnDbObjGnr gnr(Function(strName.c_str(), "Database", c.pszLanguage, c.pszText));
        ASSERT_EQ(gnr.Generate(), 1);
        EXPECT_EQ(gnr.iGetErrorCount(), 0);
        const std::string strFile = ReadFileBytes(Src() + "/" + c.pszFile);
        EXPECT_EQ(strFile.find('\r'), std::string::npos);
        // back() on an empty string is undefined, so the test ends here if nothing was read.
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(strFile.back(), '\n');
        EXPECT_EQ(Body(strFile), c.body);
    }
}

TEST_F(DbObjGnrTest, TheHeaderIsSqlCommentsWithRuleLinesCutAtTheMargin)
{
    JnObj* pFunction = Function("Header", "Database", "ODBC", "SELECT 1;\n");
    {
        // The block ends the first generator before the second one writes the same file again with
        // another margin.
        JnDbObjGnr gnr(pFunction);
        ASSERT_EQ(gnr.Generate(), 1);
        const std::vector<std::string> lines = SplitLines(ReadFileBytes(Src() + "/odbc/Header.sql"));
        ASSERT_GE(lines.size(), 4u);
        // With the three characters of "-- " the 76 asterisks make a line of 79 at the default
        // margin.
        EXPECT_EQ(lines[0], "-- " + std::string(76, '*'));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "-- Database Object : Header"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[0]), 3) << "three rule lines";
        // The last line is the SQL itself and is left out; the size check above makes end() - 1
        // valid.
        for (const std::string& strLine : std::vector<std::string>(lines.begin(), lines.end() - 1))
            EXPECT_EQ(strLine.rfind("-- ", 0), 0u) << strLine;
        EXPECT_EQ(lines.back(), "SELECT 1;");
    }
    {
        // At margin 74 the rule keeps the 71 asterisks that fit after "-- ".
        JnDbObjGnr gnr(pFunction);
        gnr.SetRightMargin(74);
        ASSERT_EQ(gnr.Generate(), 1);
        const std::vector<std::string> lines = SplitLines(ReadFileBytes(Src() + "/odbc/Header.sql"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "-- " + std::string(71, '*'));
    }
}

TEST_F(DbObjGnrTest, ALongHeaderLineWrapsAsAComment)
{
    JnObj* pFunction = Function("Header Wrapped", "Database", "ODBC", "SELECT 1;\n");
    // The text has 79 characters. At margin 40 a line has room for 37 after "-- ", so it needs at
    // least three lines.
    const std::string strNarrative = "This narrative is long enough to be wrapped twice at a margin of forty columns.";
    JnLargeProperty* pNarrative = pFunction->pkGetLargeProperty(LP_NARRATIVE);
    ASSERT_TRUE(pNarrative && pNarrative->fSetText(strNarrative.c_str(), static_cast<LONG>(strNarrative.size())));
    JnDbObjGnr gnr(pFunction);
    gnr.SetRightMargin(40);
    ASSERT_EQ(gnr.Generate(), 1);
    // The blank in the function's name becomes an underscore in the file name.
    const std::string strFile = ReadFileBytes(Src() + "/odbc/Header_Wrapped.sql");
    std::string strWords;
    for (const std::string& strLine : SplitLines(strFile)) {
        if (strLine.rfind("SELECT", 0) == 0) break;
        EXPECT_EQ(strLine.rfind("-- ", 0), 0u) << strLine;
        EXPECT_LE(strLine.size(), 40u) << strLine;
        // Gathering starts at the first line that holds "narrative" and goes on to the end of the
        // header. The prefix is cut off, and a blank joins the pieces again.
        if (strLine.find("narrative") != std::string::npos || !strWords.empty()) strWords += strLine.substr(3) + " ";
    }
    for (const char* pszWord : {"This", "wrapped", "columns."})
        EXPECT_NE(strWords.find(pszWord), std::string::npos) << pszWord;
}

// Three inputs are refused: a function of another type, one without a source object and one whose
// source is empty. Each has its own message and returns 0.
TEST_F(DbObjGnrTest, AFunctionItCannotWriteLeavesNoFileAndLogsWhy)
{
    struct Case {
        const char* pszName;
        const char* pszType;
        const char* pszText;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"Not Database", "Internal", "SELECT 1;\n", "SQL9134"},
        {"No Source", "Database", nullptr, "SQL9133"},
        {"Empty Source", "Database", "", "SQL9135"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName, c.pszType, "ODBC", c.pszText);
        // Counted after the function is made, so the later comparison shows that generating did
        // not add a source object to the model as a side effect.
        const size_t nSources = pk_TYPE_SourceCode->Objects().Elements().size();
        // Messages stay in the store from case to case, so both counts are taken just before the
        // generator runs and must grow by exactly one.
        const int nBefore = Messages(c.pszMessage);
        const int nNamed = Messages(c.pszName);
        JnDbObjGnr gnr(pFunction);
        EXPECT_EQ(gnr.Generate(), 0);
        EXPECT_EQ(Messages(c.pszMessage), nBefore + 1);
        EXPECT_EQ(Messages(c.pszName), nNamed + 1) << "the message names the function";
        EXPECT_EQ(pk_TYPE_SourceCode->Objects().Elements().size(), nSources);
        EXPECT_EQ(FilesBelow(Src()), std::vector<std::string>{});
    }
}

// Goes through the general entry point and not the generator class, which shows that the language
// leads to this generator for each entry of the list.
TEST_F(DbObjGnrTest, TheDriverHandsEveryDataAccessLanguageToIt)
{
    for (const char* pszLanguage : kDbObjLanguages) {
        SCOPED_TRACE(pszLanguage);
        // The language is part of the function's name, so languages that share the ODBC folder
        // still write different files.
        const std::string strName = std::string("Driven ") + pszLanguage;
        JnObj* pFunction = Function(strName.c_str(), "Database", pszLanguage, "SELECT 1;\n");
        EXPECT_EQ(GenerateFunction(pFunction), 1);
    }
    // One file per language; a lost or overwritten file would make the number smaller.
    EXPECT_EQ(FilesBelow(Src()).size(), std::size(kDbObjLanguages));
}
