// The ODBC schema builder over a scripted driver manager: the connection string, the
// statements it prepares and executes for each mode, option and database, and its failures.
#include "program/tests/dbgen_fixture.h"
#include "program/tests/fakeodbc.h"

#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "testsupport/tempdir.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// One table block that exercises the script syntax: %name% types, an option block nested in
// another (CN within PK), and two blocks standing alone or at the end (CK, PK). The length 300 is
// above the 255 the fixture gives VARCHAR, so NOTE has to move to the long character type.
const char kScript[] = "-- a comment\n"
                       "#BEGIN TABLE ORDERS\n"
                       "CREATE TABLE ORDERS (\n"
                       "    ORDER_NUMBER                      %numeric%(8, 0)\n"
                       "#OPTION CK\n"
                       "                                      NOT NULL\n"
                       "#END_OPTION\n"
                       "    ,\n"
                       "    NOTE                              %varchar%(300)\n"
                       "#OPTION PK\n"
                       "    ,\n"
                       " #OPTION CN\n"
                       "    CONSTRAINT ORDERS_PK\n"
                       " #END_OPTION\n"
                       "    PRIMARY KEY (\n"
                       "         ORDER_NUMBER\n"
                       "    )\n"
                       "#END_OPTION\n"
                       ")\n"
                       "#END\n";
} // namespace

// Points the code under test at a fake ODBC library and keeps a pointer to that library's state. A
// test sets the answers there before a run and reads the connects and executed statements
// afterwards.
class OdbcScheTest : public DbfModelTest {
protected:
    void SetUp() override
    {
        DbfModelTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // The setter hands back the earlier path, which TearDown puts back so that later tests do
        // not run against the fake.
        m_strOldLibrary = RySetODBCLibraryFile(TARN_FAKEODBC);
        // Loading the same file again in one process yields the same library instance, so the
        // state fetched here is the one the tested code drives through its own handle.
        m_hFake = dlopen(TARN_FAKEODBC, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(m_hFake) << dlerror();
        auto pfn = reinterpret_cast<FakeOdbc* (*)()>(dlsym(m_hFake, "FakeOdbcState"));
        ASSERT_TRUE(pfn);
        m_pFake = pfn();
        *m_pFake = FakeOdbc();
        // Each entry maps an ODBC type code to the driver's name for the type and its largest
        // length. The lengths decide cases: varchar(30) fits in 255 and stays VARCHAR,
        // varchar(300) does not.
        m_pFake->types = {{1, {"CHAR", "254"}},     {12, {"VARCHAR", "255"}}, {-1, {"LONG VARCHAR", "65535"}},
                          {2, {"NUMERIC", "38"}},   {4, {"INTEGER", "10"}},   {9, {"DATE", "10"}},
                          {11, {"TIMESTAMP", "26"}}};
        Options("ODBC", {{"DataSource", "Orders"}});
    }
    void TearDown() override
    {
        RySetODBCLibraryFile(m_strOldLibrary);
        // GoogleTest calls TearDown even when SetUp failed, so the handle may still be null.
        if (m_hFake) dlclose(m_hFake);
        DbfModelTest::TearDown();
    }
    std::string ScriptFile(const std::string& strText, const char* pszName = "orders.sql")
    {
        const std::string strPath = m_dir.path() + "/" + pszName;
        WriteFileBytes(strPath, strText);
        return strPath;
    }
    // Writes the script to the temporary directory and runs it. The default mode ' ' creates, 'D'
    // drops; the tests expect 0 for success and -1 for failure.
    int Run(const std::string& strText, char cMode = ' ')
    {
        // The temporary path string lives until the end of the full expression, so its c_str()
        // stays valid throughout the call.
        return fExecODBCScript(nullptr, ScriptFile(strText).c_str(), cMode);
    }

    std::string m_strOldLibrary;
    void* m_hFake = nullptr;
    // Not owned: it points into the loaded library and is valid only while m_hFake is open.
    FakeOdbc* m_pFake = nullptr;
};

TEST_F(OdbcScheTest, TheConnectionStringNamesTheSourceUserAndPasswordInBraces)
{
    struct Case {
        const char* pszSource;
        const char* pszUser;
        const char* pszPassword;
        const char* pszExpected;
    };
    // The source's .dsn ending selects FILEDSN instead of DSN, and an empty user or password
    // leaves its attribute out altogether rather than sending empty braces.
    const Case cases[] = {
        // A file data source never sends the password.
        {"orders.dsn", "sam", "secret", "FILEDSN=orders.dsn;UID={sam}"},
        {"Orders", "sam", "secret", "DSN=Orders;UID={sam};PWD={secret}"},
        {"Orders", "", "", "DSN=Orders"},
        // A ";" cannot add an attribute, a "}" is doubled.
        {"Orders", "a;DRIVER=x", "p}q", "DSN=Orders;UID={a;DRIVER=x};PWD={p}}q}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpected);
        Options("ODBC", {{"DataSource", c.pszSource}, {"UID", c.pszUser}, {"UPWD", c.pszPassword}});
        // A connection outlives a run, so it is closed to make this case connect anew.
        CloseODBCConnection();
        m_pFake->connects.clear();
        EXPECT_EQ(Run(kScript), 0);
        // Fatal on a mismatch, because the next line indexes the first connect.
        ASSERT_EQ(m_pFake->connects.size(), 1u);
        EXPECT_EQ(m_pFake->connects[0], c.pszExpected);
    }
}

// Four runs give three connects: the second run reuses the first one's connection, the third names
// another source, and the fourth keeps the source but adds a user, which also calls for a new
// connection.
TEST_F(OdbcScheTest, TheConnectionIsKeptForItsDataSourceAndMadeAnewWhenTheOptionsNameAnother)
{
    // A connection kept from an earlier test in this process would otherwise hide the first
    // connect.
    CloseODBCConnection();
    m_pFake->connects.clear();
    EXPECT_EQ(Run(kScript), 0);
    EXPECT_EQ(Run(kScript), 0);
    Options("ODBC", {{"DataSource", "Stock"}});
    EXPECT_EQ(Run(kScript), 0);
    Options("ODBC", {{"DataSource", "Stock"}, {"UID", "sam"}});
    EXPECT_EQ(Run(kScript), 0);
    EXPECT_EQ(m_pFake->connects, (std::vector<std::string>{"DSN=Orders", "DSN=Stock", "DSN=Stock;UID={sam}"}));
}

TEST_F(OdbcScheTest, CreateModeAdaptsTypesOptionsAndConditionsToTheDatabase)
{
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // Every string in parts must occur in the statement sent, and none in absent may.
    struct Case {
        const char* pszName;
        Keys options;
        const char* pszDbms;
        std::string strScript;
        std::vector<std::string> parts;
        std::vector<std::string> absent;
    };
    // Both branches define a differently named column, so the statement shows which one was taken:
    // A on other databases, B on SQL Server.
    const std::string strConditional = "#BEGIN TABLE T\nCREATE TABLE T (\nIF (NOT_SQL_SERVER)\n    A %integer%\n"
                                       "ELSE (NOT_SQL_SERVER)\n    B %integer%\nENDIF (NOT_SQL_SERVER)\n)\n#END\n";
    // An absent "%" or "#" proves that no type marker or directive line reaches the database. The
    // money case shows a type without a counterpart in the driver's list: it loses its percent
    // signs and keeps its lower-case word.
    const Case cases[] = {
        {"options off",
         {},
         "Fake",
         kScript,
         {"CREATE TABLE ORDERS (", "NUMERIC(8, 0)", "NOTE LONG VARCHAR"},
         {"PRIMARY KEY", "NOT NULL", "%", "#"}},
        {"options on",
         {{"PrimaryKey", "1"}, {"CheckConstraints", "1"}, {"NamedConstraints", "1"}},
         "Fake",
         kScript,
         {"NOT NULL", "CONSTRAINT ORDERS_PK", "PRIMARY KEY ("},
         {"#"}},
        {"unnamed", {{"PrimaryKey", "1"}}, "Fake", kScript, {"PRIMARY KEY ("}, {"CONSTRAINT", "NOT NULL"}},
        {"other database", {}, "Fake", strConditional, {"A INTEGER"}, {"B INTEGER", "NOT_SQL_SERVER"}},
        {"SQL Server", {}, "Microsoft SQL Server", strConditional, {"B INTEGER"}, {"A INTEGER"}},
        {"short varchar",
         {},
         "Fake",
         "#BEGIN TABLE T\nCREATE TABLE T ( A %varchar%( 30 ) )\n#END\n",
         {"A VARCHAR(30)"},
         {}},
        {"money stays", {}, "Fake", "#BEGIN TABLE T\nCREATE TABLE T ( A %money% )\n#END\n", {"A money"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Switched off explicitly for each case, so that options turned on by "options on" cannot
        // reach "unnamed", which expects neither CONSTRAINT nor NOT NULL.
        Options("ODBC", {{"PrimaryKey", "0"}, {"CheckConstraints", "0"}, {"NamedConstraints", "0"}});
        Options("ODBC", c.options);
        // The connection is not closed between cases, so the new database name has to take effect
        // without CloseODBCConnection.
        m_pFake->strDbms = c.pszDbms;
        m_pFake->executed.clear();
        EXPECT_EQ(Run(c.strScript), 0);
        ASSERT_EQ(m_pFake->executed.size(), 1u);
        const std::string& strSent = m_pFake->executed[0];
        for (const std::string& str : c.parts)
            EXPECT_NE(strSent.find(str), std::string::npos) << str << "\n" << strSent;
        for (const std::string& str : c.absent)
            EXPECT_EQ(strSent.find(str), std::string::npos) << str << "\n" << strSent;
    }
    // Messages pile up over the whole test, one of this kind for each successful run.
    EXPECT_EQ(Messages("I-BLD-9076").size(), std::size(cases));
}

// The fallback replaces the precision as well: numeric(9, 2) becomes CHAR(17), with no trace of
// the 9 or the 2.
TEST_F(OdbcScheTest, WithoutNumericTypesANumericBecomesCharacterOfSeventeen)
{
    m_pFake->types = {{1, {"CHAR", "254"}}, {12, {"VARCHAR", "255"}}, {-1, {"TEXT", "65535"}}};
    EXPECT_EQ(Run("#BEGIN TABLE T\nCREATE TABLE T ( A %numeric%(9, 2), B %integer% )\n#END\n"), 0);
    ASSERT_EQ(m_pFake->executed.size(), 1u);
    EXPECT_NE(m_pFake->executed[0].find("A CHAR(17), B CHAR(11) )"), std::string::npos) << m_pFake->executed[0];
}

TEST_F(OdbcScheTest, ATypeTheDriverLacksIsTheDialectsOwnOrAFallbackWithAWarning)
{
    // The driver lists no numeric, decimal or national character type (as SQLite's does).
    struct Case {
        const char* pszDbms;
        const char* pszExpected;
        // The columns whose fallback is warned of, with their types.
        std::vector<std::string> warned;
    };
    // "SQLite 3.40" shows that the dialect is recognised without an exact match of the name.
    // VARCHAR and INTEGER are in the driver's list, so they bring no warning even on "Fake".
    const Case cases[] = {
        {"SQLite", "A NUMERIC(9, 2), B INTEGER, C NCHAR(4), D VARCHAR(5) )", {}},
        {"SQLite 3.40", "A NUMERIC(9, 2), B INTEGER, C NCHAR(4), D VARCHAR(5) )", {}},
        {"Fake",
         "A CHAR(17), B INTEGER, C CHAR(2147483647), D VARCHAR(5) )",
         {"'A' of table 'T' is of type numeric", "'C' of table 'T' is of type nchar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDbms);
        m_pFake->types = {
            {1, {"CHAR", "254"}}, {12, {"VARCHAR", "255"}}, {-1, {"TEXT", "65535"}}, {4, {"INTEGER", "10"}}};
        m_pFake->strDbms = c.pszDbms;
        m_pFake->executed.clear();
        // Earlier cases' warnings remain in the log, so this case's start at index nBefore.
        const size_t nBefore = Messages("which the database does not offer").size();
        EXPECT_EQ(Run("#BEGIN TABLE T\nCREATE TABLE T ( A %numeric%(9, 2), B %integer%, C %nchar%(4), D "
                      "%varchar%(5) )\n#END\n"),
                  0);
        ASSERT_EQ(m_pFake->executed.size(), 1u);
        EXPECT_NE(m_pFake->executed[0].find(c.pszExpected), std::string::npos) << m_pFake->executed[0];
        const std::vector<std::string> messages = Messages("which the database does not offer");
        // Fatal, since the loop below indexes the messages by this count.
        ASSERT_EQ(messages.size(), nBefore + c.warned.size());
        for (size_t i = 0; i < c.warned.size(); ++i)
            EXPECT_NE(messages[nBefore + i].find(c.warned[i]), std::string::npos) << messages[nBefore + i];
    }
}

TEST_F(OdbcScheTest, DropModeDropsOnlyWhatExistsAndRewritesAnIndexDrop)
{
    const std::string strScript = "#BEGIN TABLE ORDERS\nCREATE TABLE ORDERS ( A %integer% )\n#END\n"
                                  "#BEGIN TABLE GONE\nCREATE TABLE GONE ( A %integer% )\n#END\n"
                                  "#BEGIN INDEX ORDERS_IX ORDERS\nCREATE INDEX ORDERS_IX ON ORDERS ( A )\n#END\n";
    m_pFake->tables = {"ORDERS"};
    // The key has two blanks, as in the first form of the statement. The refusal therefore hits
    // "DROP  INDEX" but not the second attempt, which has one blank and puts the table before the
    // index name.
    m_pFake->prepareAnswers["DROP  INDEX"] = {-1, 0, "no such index"};
    EXPECT_EQ(Run(strScript, 'D'), 0);
    EXPECT_EQ(m_pFake->executed, (std::vector<std::string>{"DROP  TABLE ORDERS", "DROP INDEX ORDERS.ORDERS_IX"}));
    // The refused first form is not logged as an error when the second one succeeds.
    EXPECT_TRUE(Messages("E-BLD-9056").empty());
    // Unbalanced directives drop nothing.
    m_pFake->executed.clear();
    // The option block has no #END_OPTION. ORDERS does exist in the fake, so only the script check
    // keeps it from being dropped.
    EXPECT_EQ(Run("#BEGIN TABLE ORDERS\nCREATE TABLE ORDERS (\n#OPTION PK\n)\n#END\n", 'D'), -1);
    EXPECT_TRUE(m_pFake->executed.empty());
    EXPECT_EQ(Messages("E-BLD-9066").size(), 1u);
}

TEST_F(OdbcScheTest, AQuotedNameIsDroppedOnlyWhenItExistsAsWritten)
{
    struct Case {
        std::set<std::string> tables;
        int fDropped;
    };
    // The catalogue holds the name without quotes, while the DROP statement keeps them. Only the
    // exact upper-case spelling counts as the same table.
    const Case cases[] = {{{"ORDER"}, 1}, {{"order"}, 0}, {{"Order"}, 0}, {{}, 0}};
    for (const Case& c : cases) {
        // An empty set has no first element to dereference, hence the separate label.
        SCOPED_TRACE(c.tables.empty() ? "none" : *c.tables.begin());
        m_pFake->tables = c.tables;
        m_pFake->executed.clear();
        EXPECT_EQ(Run("#BEGIN TABLE \"ORDER\"\nCREATE TABLE \"ORDER\" ( A %integer% )\n#END\n", 'D'), 0);
        EXPECT_EQ(m_pFake->executed,
                  c.fDropped ? std::vector<std::string>{"DROP  TABLE \"ORDER\""} : std::vector<std::string>{});
    }
}

TEST_F(OdbcScheTest, ATriggerRunsOnlyWhenTriggersAreOn)
{
    // The trigger stands between two tables, so the number of statements tells a skipped trigger
    // from an ended run: with triggers off only T is created and U is not reached, yet the run
    // returns 0.
    const std::string strScript = "#BEGIN TABLE T\nCREATE TABLE T ( A %integer% )\n#END\n"
                                  "#BEGIN TRIGGER TR\nIF (NOT_SQL_SERVER)\n    CREATE TRIGGER TR\n    AFTER INSERT \n"
                                  "    ON T\nELSE (NOT_SQL_SERVER)\n    CREATE TRIGGER TR\nENDIF (NOT_SQL_SERVER)\n"
                                  "BEGIN END\n#END\n"
                                  "#BEGIN TABLE U\nCREATE TABLE U ( A %integer% )\n#END\n";
    EXPECT_EQ(Run(strScript), 0);
    ASSERT_EQ(m_pFake->executed.size(), 1u) << "the run ends at the trigger";
    Options("ODBC", {{"Triggers", "1"}});
    m_pFake->executed.clear();
    EXPECT_EQ(Run(strScript), 0);
    ASSERT_EQ(m_pFake->executed.size(), 3u);
    EXPECT_NE(m_pFake->executed[1].find("CREATE TRIGGER TR"), std::string::npos);
}

TEST_F(OdbcScheTest, FailuresAreReportedWithTheDriversTextAndNeverThePassword)
{
    // A missing script.
    EXPECT_EQ(fExecODBCScript(nullptr, (m_dir.path() + "/none.sql").c_str(), ' '), -1);
    ASSERT_EQ(Messages("E-BLD-9056").size(), 1u);
    EXPECT_NE(Messages("E-BLD-9056")[0].find(" does not exist."), std::string::npos);
    // A statement the database refuses, even with native error -204, fails the run; later
    // statements do not run.
    for (int lNative : {-204, 7}) {
        SCOPED_TRACE(lNative);
        m_pFake->executed.clear();
        // The refusal comes when the statement is prepared, so the executed list stays empty for T
        // as well as for U.
        m_pFake->prepareAnswers = {{"CREATE TABLE T", {-1, lNative, "object missing"}}};
        EXPECT_EQ(Run("#BEGIN TABLE T\nCREATE TABLE T ( A %integer% )\n#END\n#BEGIN TABLE U\n"
                      "CREATE TABLE U ( A %integer% )\n#END\n"),
                  -1);
        EXPECT_TRUE(m_pFake->executed.empty());
    }
    // Cleared so that the next failure can come only from the name's length.
    m_pFake->prepareAnswers.clear();
    // A name longer than the database takes.
    m_pFake->iMaxTableName = 8;
    EXPECT_EQ(Run("#BEGIN TABLE A_LONG_NAME\nCREATE TABLE A_LONG_NAME ( A %integer% )\n#END\n"), -1);
    EXPECT_TRUE(m_pFake->executed.empty());
    m_pFake->iMaxTableName = 0;
    // A wrong password: the driver's text, and the password nowhere in the log.
    CloseODBCConnection();
    Options("ODBC", {{"UID", "sam"}, {"UPWD", "Secret99"}});
    m_pFake->connect = {-1, 0, "password authentication failed for user sam"};
    EXPECT_EQ(Run(kScript), -1);
    int nDriver = 0;
    for (const std::string& str : Messages("")) {
        EXPECT_EQ(str.find("Secret99"), std::string::npos) << str;
        if (str.find("password authentication failed") != std::string::npos) ++nDriver;
    }
    // Exactly one message carries the driver's text, so the failure is neither lost nor reported
    // twice.
    EXPECT_EQ(nDriver, 1);
}

TEST_F(OdbcScheTest, AMissingLibraryGivesItsMessage)
{
    // The temporary directory has no such file, so loading fails before any connect. TearDown puts
    // the earlier path back.
    RySetODBCLibraryFile(m_dir.path() + "/libodbc.so.2");
    EXPECT_EQ(Run(kScript), -1);
    EXPECT_EQ(Messages("E-BLD-1860").size(), 1u);
    EXPECT_TRUE(m_pFake->connects.empty());
}
