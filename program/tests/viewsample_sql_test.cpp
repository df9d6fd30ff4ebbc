// The sample's selecting view on SQLite and PostgreSQL through unixODBC: "Orders To Ship"
// selects the orders not closed and omits those shipped. The builder creates the sample's
// tables and the view, the view returns only the rows its sets allow, and the view's Fetch
// statements, run with bound parameters, find the same rows.
#include "program/tests/pgserver.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "platform/ryutil/ryprofile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/commandoutput.h"
#include "winbase/error/errstore.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
JnObj* FindNamed(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The statement's lines as one SQL text, each "?" bound in order to the values.
std::string BoundScript(const std::string& strStatement, const std::vector<std::string>& values)
{
    std::string str = ".parameter init\n";
    for (size_t i = 0; i < values.size(); ++i)
        str += ".parameter set ?" + std::to_string(i + 1) + " " + values[i] + "\n";
    return str + strStatement + ";\n";
}

// The SQL text that the C# statement after the comment line passes to the run time: its
// literals, unescaped and joined, as the run time joins its one string; empty without one.
std::string CSharpStatementSql(const std::string& strSource, const std::string& strComment)
{
    const size_t iComment = strSource.find(strComment);
    if (iComment == std::string::npos) return "";
    size_t i = strSource.find("sqlString.Add(", iComment);
    const size_t iEnd = i == std::string::npos ? i : strSource.find(");\n", i);
    if (iEnd == std::string::npos) return "";
    std::string str;
    for (i += std::strlen("sqlString.Add("); i < iEnd; ++i) {
        if (strSource[i] != '"') continue;
        for (++i; i < iEnd && strSource[i] != '"'; ++i) {
            if (strSource[i] == '\\') ++i;
            str += strSource[i];
        }
    }
    return str;
}

// The customer and five orders: two open, two shipped, one closed.
constexpr char kRows[] = "INSERT INTO CUSTOMER (CUSTOMER_NUMBER, CUSTOMER_NAME) VALUES (1001, 'Smith');"
                         "INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER, ORDER_STATUS) VALUES "
                         "(1, '2030-12-01', 1001, 'O'), (2, '2030-12-02', 1001, 'S'), (3, '2030-12-03', 1001, 'C'), "
                         "(4, '2030-12-04', 1001, 'O'), (5, '2030-12-05', 1001, 'S');";

// The texts given to "sqlString" in a Java function file, in order, each joined from its
// literals as the run time sees it.
std::vector<std::string> JavaSqlStrings(const std::string& strSource)
{
    std::vector<std::string> texts;
    const std::string strHead = "sqlString = ";
    for (size_t i = strSource.find(strHead); i != std::string::npos; i = strSource.find(strHead, i)) {
        i += strHead.size();
        const size_t iEnd = strSource.find(";\n", i);
        std::string str;
        for (size_t j = i; j < iEnd; ++j) {
            if (strSource[j] != '"') continue;
            for (++j; j < iEnd && strSource[j] != '"'; ++j) {
                if (strSource[j] == '\\') ++j;
                str += strSource[j];
            }
        }
        texts.push_back(str);
    }
    return texts;
}

// The order lines of two orders, with the orders, their customer and the products.
constexpr char kLineRows[] = "INSERT INTO CUSTOMER (CUSTOMER_NUMBER, CUSTOMER_NAME) VALUES (1001, 'Smith');"
                             "INSERT INTO PRODUCT (PRODUCT_CODE) VALUES ('P1'), ('P2'), ('P3');"
                             "INSERT INTO ORDERS (ORDER_NUMBER, CUSTOMER_NUMBER) VALUES (2, 1001), (10, 1001);"
                             "INSERT INTO ORDERLINE (ORDER_NUMBER, ORDERED_PRODUCT, QUANTITY, LINE_NUMBER) VALUES "
                             "(10, 'P2', 2, 1), (10, 'P1', 1, 2), (2, 'P1', 3, 1), (10, 'P3', 12, 3);";
} // namespace

class ViewSampleSqlTest : public SampleTest {
protected:
    void TearDown() override
    {
        CloseODBCConnection();
        if (m_pApp) m_pApp->ExitInstance();
        unsetenv("ODBCINI");
        unsetenv("ODBCSYSINI");
        SampleTest::TearDown();
    }
    // The messages whose text holds the part.
    int Messages(const char* pszPart)
    {
        RyErrStore* pStore = m_pApp->pkErrStore;
        int n = 0;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (std::strstr(p->pszGetText(), pszPart)) ++n;
            delete p;
        }
        pStore->EndIO();
        return n;
    }
    // The view's statement of the operation, direction and key count in the ODBC dialect.
    static std::string Statement(JnObj* pView, int iOperation, int iDirection, int iKeys)
    {
        JnSQLVwInfo info(pView, kSqlODBC, nullptr);
        std::vector<JnSQLRequest> requests;
        JnSQLGnr gnr(&requests, &info, &info);
        gnr.BuildStatement({"V", iOperation, iDirection, iKeys});
        std::string str;
        for (const std::string& s : gnr.TakeLines()) str += s + "\n";
        return str;
    }

    // The program started on the sample with the data source of the odbc.ini text, the
    // sample's tables and "Orders To Ship" built on it through the builder: the view.
    JnObj* pkBuildOn(const char* pszDataSource, const std::string& strIni)
    {
        WriteFileBytes(m_dir.File("odbc.ini"), strIni);
        WriteFileBytes(m_dir.File("odbcinst.ini"),
                       "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n"
                       "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
        setenv("ODBCINI", m_dir.File("odbc.ini").c_str(), 1);
        setenv("ODBCSYSINI", m_dir.path().c_str(), 1);
        // The driver manager and the drivers stay loaded, so that what they keep at the end
        // is still theirs.
        for (const char* pszLibrary :
             {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
              "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
            dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
        RyWriteProfileString(BuildFile().c_str(), "ODBC", "DataSource", pszDataSource);
        m_pApp = MakeApp({Model()});
        if (!m_pApp->InitInstance()) return ADD_FAILURE() << "the program did not start", nullptr;
        ReleaseBuildOptions();

        JnObj* pView = FindNamed(pk_TYPE_View, "Orders To Ship");
        if (!pView) return ADD_FAILURE() << "no view Orders To Ship", nullptr;
        std::vector<std::string> scripts;
        for (const char* pszTable : {"Customer (ODBC)", "Product (ODBC)", "Order (ODBC)", "Order Line (ODBC)"}) {
            JnObj* pTable = FindNamed(pk_TYPE_Table, pszTable);
            EXPECT_TRUE(pTable) << pszTable;
            EXPECT_EQ(fGenerateDbFile(pTable), 1) << pszTable;
        }
        EXPECT_EQ(fGenerateDbFile(pView), 1);
        for (const char* pszFile : {"CUSTOMER", "PRODUCT", "ORDERS", "ORDERLINE", "SHIPVW"})
            scripts.push_back(m_dir.File(std::string("src/odbc/") + pszFile + ".sql"));
        const std::string strView = ReadFileBytes(scripts.back());
        // The view's statement selects through the one set and omits through the other.
        EXPECT_NE(strView.find("#BEGIN VIEW SHIPVW\nCREATE VIEW SHIPVW AS\n"), std::string::npos) << strView;
        EXPECT_NE(
            strView.find("\nFROM ORDERS T1\nWHERE\n( ( T1.ORDER_STATUS <> 'C' ) AND ( NOT T1.ORDER_STATUS = 'S' ) )"
                         "\n#END\n"),
            std::string::npos)
            << strView;
        for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
        EXPECT_EQ(Messages("E-BLD-9056"), 0);
        return pView;
    }

    // Check Stock's Fetch EQ, Update and Select Where texts, from its Java function file; the
    // builder makes its JDBC view "Stock Lines" beside the tables first.
    std::vector<std::string> StockStatements()
    {
        JnObj* pView = FindNamed(pk_TYPE_View, "Stock Lines");
        JnObj* pFunction = FindNamed(pk_TYPE_Function, "Check Stock");
        if (!pView || !pFunction) return ADD_FAILURE() << "no Stock Lines or Check Stock", std::vector<std::string>();
        EXPECT_EQ(fGenerateDbFile(pView), 1);
        const std::string strScript = m_dir.File("src/jdbc/STOCKVW.sql");
        EXPECT_EQ(fExecODBCScript(nullptr, strScript.c_str(), ' '), 0) << ReadFileBytes(strScript);
        JnGnrNewRun();
        RyJavaGenerator gen(pFunction, 0);
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
        return JavaSqlStrings(ReadFileBytes(m_dir.File("src/java/Src/Orders/Client/CheckStock_RyFnc.java")));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(ViewSampleSqlTest, OnSqliteTheOrdersToShipViewReturnsOnlyTheRowsItsSetsAllow)
{
    const std::string strDb = m_dir.File("orders.db");
    JnObj* pView = pkBuildOn("TarnSqliteShip", "[TarnSqliteShip]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    ASSERT_TRUE(pView);
    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    auto run = [&](const std::string& strScript) {
        WriteFileBytes(m_dir.File("run.sql"), strScript);
        return TarnCommandOutput(strSqlite + "< '" + m_dir.File("run.sql") + "' 2>&1");
    };
    EXPECT_EQ(run(kRows), "");
    // Open orders only: the closed one is not selected, the shipped ones are omitted.
    EXPECT_EQ(run("SELECT ORDER_NUMBER, ORDER_STATUS FROM SHIPVW ORDER BY ORDER_NUMBER;"), "1|O\n4|O\n");

    // The view's statements carry the sets too, after the key condition.
    const std::string strFetchEQ = Statement(pView, kSqlOpFetch, kSqlDirEQ, 1);
    EXPECT_NE(strFetchEQ.find("FROM SHIPVW\n"), std::string::npos) << strFetchEQ;
    EXPECT_NE(strFetchEQ.find("( ORDER_NUMBER = ? ) AND"), std::string::npos) << strFetchEQ;
    const std::string strFetchGE = Statement(pView, kSqlOpFetch, kSqlDirGE, 1);
    // The Fetch statements select every column; the order number is read from them.
    auto numbers = [&](const std::string& strStatement, const std::vector<std::string>& values) {
        return run(BoundScript("SELECT ORDER_NUMBER FROM (\n" + strStatement + ")", values));
    };
    EXPECT_EQ(numbers(strFetchEQ, {"4"}), "4\n");
    EXPECT_EQ(numbers(strFetchEQ, {"2"}), "") << "a shipped order";
    EXPECT_EQ(numbers(strFetchEQ, {"3"}), "") << "a closed order";
    EXPECT_EQ(numbers(strFetchGE, {"2"}), "4\n");
    EXPECT_EQ(numbers(strFetchGE, {"1"}), "1\n4\n");
}

TEST_F(ViewSampleSqlTest, OnSqliteCheckStocksViewStatementsRunWithBoundParameters)
{
    const std::string strDb = m_dir.File("orders.db");
    ASSERT_TRUE(pkBuildOn("TarnSqliteStock", "[TarnSqliteStock]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n"));
    const std::vector<std::string> texts = StockStatements();
    ASSERT_EQ(texts.size(), 3u);
    auto run = [&](const std::string& strScript) {
        WriteFileBytes(m_dir.File("run.sql"), strScript);
        return TarnCommandOutput("sqlite3 -batch '" + strDb + "' < '" + m_dir.File("run.sql") + "' 2>&1");
    };
    EXPECT_EQ(run(kLineRows), "");
    // SQLite updates through a view only by a trigger of its own (PostgreSQL's simple views
    // take the update themselves): the update of the view's columns reaches the line.
    EXPECT_EQ(run("CREATE TRIGGER STOCKVW_UPDATE INSTEAD OF UPDATE ON STOCKVW BEGIN UPDATE ORDERLINE SET "
                  "ORDERED_PRODUCT = NEW.ORDERED_PRODUCT, QUANTITY = NEW.QUANTITY WHERE ORDER_NUMBER = "
                  "OLD.ORDER_NUMBER AND LINE_NUMBER = OLD.LINE_NUMBER; END;"),
              "");
    EXPECT_EQ(run(BoundScript(texts[0], {"10", "2"})), "10|P1|1|2\n") << texts[0];
    EXPECT_EQ(run(BoundScript(texts[1], {"'P3'", "5", "10", "2"})), "") << texts[1];
    EXPECT_EQ(run("SELECT ORDERED_PRODUCT, QUANTITY FROM ORDERLINE WHERE ORDER_NUMBER = 10 AND LINE_NUMBER = 2;"),
              "P3|5\n");
    const size_t iOrder = texts[2].find("ORDER BY");
    ASSERT_NE(iOrder, std::string::npos) << texts[2];
    EXPECT_EQ(run(texts[2].substr(0, iOrder) + "WHERE QUANTITY > 2 " + texts[2].substr(iOrder) + ";"),
              "2|P1|3|1\n10|P3|5|2\n10|P3|12|3\n")
        << texts[2];
    // The judge refuses a text that is not SQL.
    EXPECT_NE(run("UPDATE STOCKVW SET , WHERE;").find("rror"), std::string::npos);
}

class ViewSamplePgTest : public ViewSampleSqlTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    static int s_fStarted;
};
int ViewSamplePgTest::s_fStarted = 0;

TEST_F(ViewSamplePgTest, OnPostgresqlCheckStocksViewStatementsRunWithBoundParameters)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    ASSERT_TRUE(pkBuildOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" +
                                        std::to_string(Pg().iPort()) + "\nDatabase=orders\nUsername=postgres\n"));
    const std::vector<std::string> texts = StockStatements();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(Pg().Query(kLineRows).find("ERROR"), std::string::npos);
    // The product code is a CHAR(10), padded.
    EXPECT_EQ(Pg().Query(PgPrepared(texts[0], {"10", "2"})), "10|P1        |1|2\n") << texts[0];
    EXPECT_EQ(Pg().Query(PgPrepared(texts[1], {"'P3'", "5", "10", "2"})), "") << texts[1];
    EXPECT_EQ(Pg().Query("SELECT ORDERED_PRODUCT, QUANTITY FROM ORDERLINE WHERE ORDER_NUMBER = 10 AND LINE_NUMBER = 2"),
              "P3        |5\n");
    const size_t iOrder = texts[2].find("ORDER BY");
    ASSERT_NE(iOrder, std::string::npos) << texts[2];
    EXPECT_EQ(Pg().Query(texts[2].substr(0, iOrder) + "WHERE QUANTITY > 2 " + texts[2].substr(iOrder)),
              "2|P1        |3|1\n10|P3        |5|2\n10|P3        |12|3\n")
        << texts[2];
    // The judge refuses a text that is not SQL.
    EXPECT_NE(Pg().Query("UPDATE STOCKVW SET , WHERE").find("ERROR"), std::string::npos);
}

TEST_F(ViewSamplePgTest, OnPostgresqlTheOrdersToShipViewReturnsOnlyTheRowsItsSetsAllow)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    JnObj* pView = pkBuildOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" +
                                           std::to_string(Pg().iPort()) + "\nDatabase=orders\nUsername=postgres\n");
    ASSERT_TRUE(pView);
    EXPECT_EQ(Pg().Query(kRows).find("ERROR"), std::string::npos);
    EXPECT_EQ(Pg().Query("SELECT ORDER_NUMBER, ORDER_STATUS FROM SHIPVW ORDER BY ORDER_NUMBER"), "1|O\n4|O\n");
    const std::string strFetchGE = Statement(pView, kSqlOpFetch, kSqlDirGE, 1);
    auto numbers = [&](const std::string& strStatement, const std::vector<std::string>& values) {
        return Pg().Query(PgPrepared("SELECT ORDER_NUMBER FROM (\n" + strStatement + ") AS F", values));
    };
    EXPECT_EQ(numbers(Statement(pView, kSqlOpFetch, kSqlDirEQ, 1), {"4"}), "4\n");
    EXPECT_EQ(numbers(Statement(pView, kSqlOpFetch, kSqlDirEQ, 1), {"5"}), "") << "a shipped order";
    EXPECT_EQ(numbers(strFetchGE, {"2"}), "4\n");
    EXPECT_EQ(numbers(strFetchGE, {"1"}), "1\n4\n");
}

// "Quote Order"'s view statements on the sample's own view "Order Details": the texts that the
// generated C# passes to the run time, bound as its key fields list them.
class QuoteOrderSqlTest : public ViewSampleSqlTest {
protected:
    // The Fetch EQ, Select Where and Update texts of the generated function, once the view's
    // table and view are built on the data source.
    struct Texts {
        std::string strFetch, strSelect, strUpdate;
    };
    Texts Build(const char* pszDataSource, const std::string& strIni)
    {
        if (!pkBuildOn(pszDataSource, strIni)) return {};
        JnObj* pView = FindNamed(pk_TYPE_View, "Order Details");
        EXPECT_TRUE(pView);
        if (!pView) return {};
        EXPECT_EQ(fGenerateDbFile(pView), 1);
        const std::string strScript = m_dir.File("src/odbc/ORDERVW.sql");
        EXPECT_EQ(fExecODBCScript(nullptr, strScript.c_str(), ' '), 0) << ReadFileBytes(strScript);
        JnGnrNewRun();
        JnObj* pFunction = FindNamed(pk_TYPE_Function, "Quote Order");
        EXPECT_TRUE(pFunction);
        if (!pFunction) return {};
        {
            RyCSharpGenerator gen(pFunction, 0);
            EXPECT_EQ(gen.Generate(), 1);
            EXPECT_EQ(gen.iGetErrorCount(), 0);
        }
        const std::string strSource = ReadFileBytes(m_dir.File("src/csharp/Src/Orders/Client/QuoteOrder_RyFnc.cs"));
        Texts texts = {CSharpStatementSql(strSource, "// Fetch EQ Order Number\n"),
                       CSharpStatementSql(strSource, "// Select Where Order Filter<Order Condition>\n"),
                       CSharpStatementSql(strSource, "// Update\n")};
        EXPECT_NE(texts.strFetch.find("FROM ORDERVW"), std::string::npos) << strSource;
        EXPECT_NE(texts.strSelect.find("ORDER BY"), std::string::npos) << strSource;
        EXPECT_NE(texts.strUpdate.find("UPDATE ORDERVW"), std::string::npos) << strSource;
        return texts;
    }
    // The select's text with the condition of "Open Orders" put before its order, as the run
    // time puts the where string.
    static std::string Selected(const std::string& strSelect)
    {
        const size_t iOrder = strSelect.find("ORDER BY");
        return strSelect.substr(0, iOrder) + "WHERE ORDER_STATUS <> 'C' " + strSelect.substr(iOrder);
    }
};

// On SQLite a view takes no update: the Fetch and the Select Where run on it.
TEST_F(QuoteOrderSqlTest, OnSqliteQuoteOrdersFetchAndSelectWhereTextsRunOnOrderDetails)
{
    const std::string strDb = m_dir.File("orders.db");
    const Texts texts = Build("TarnSqliteSample", "[TarnSqliteSample]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    ASSERT_FALSE(texts.strFetch.empty());
    auto run = [&](const std::string& strScript) {
        WriteFileBytes(m_dir.File("run.sql"), strScript);
        return TarnCommandOutput("sqlite3 -batch '" + strDb + "' < '" + m_dir.File("run.sql") + "' 2>&1");
    };
    EXPECT_EQ(run(kRows), "");
    // The one key field: the order number.
    EXPECT_EQ(run(BoundScript("SELECT ORDER_STATUS FROM (" + texts.strFetch + ")", {"4"})), "O\n") << texts.strFetch;
    EXPECT_EQ(run(BoundScript("SELECT ORDER_STATUS FROM (" + texts.strFetch + ")", {"9"})), "");
    EXPECT_EQ(run(BoundScript("SELECT ORDER_NUMBER FROM (" + Selected(texts.strSelect) + ")", {})), "1\n2\n4\n5\n")
        << texts.strSelect;
    // The judge refuses the update of the view.
    EXPECT_NE(run(BoundScript(texts.strUpdate, {"1001", "'2030-12-09'", "'S'", "4"})).find("rror"), std::string::npos);
}

class QuoteOrderPgTest : public QuoteOrderSqlTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    static int s_fStarted;
};
int QuoteOrderPgTest::s_fStarted = 0;

// On PostgreSQL the view is updatable: the update's markers are the columns that are no keys,
// then the key, as keyFields lists them.
TEST_F(QuoteOrderPgTest, OnPostgresqlQuoteOrdersFetchSelectWhereAndUpdateTextsRunOnOrderDetails)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    const Texts texts =
        Build("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(Pg().iPort()) +
                            "\nDatabase=orders\nUsername=postgres\n");
    ASSERT_FALSE(texts.strFetch.empty());
    EXPECT_EQ(Pg().Query(kRows).find("ERROR"), std::string::npos);
    EXPECT_EQ(Pg().Query(PgPrepared("SELECT ORDER_STATUS FROM (" + texts.strFetch + ") AS F", {"4"})), "O\n")
        << texts.strFetch;
    EXPECT_EQ(Pg().Query("SELECT ORDER_NUMBER FROM (" + Selected(texts.strSelect) + ") AS F"), "1\n2\n4\n5\n")
        << texts.strSelect;
    EXPECT_EQ(Pg().Query(PgPrepared(texts.strUpdate, {"1001", "'2030-12-09'", "'S'", "4"})), "") << texts.strUpdate;
    EXPECT_EQ(Pg().Query("SELECT ORDER_DATE, ORDER_STATUS FROM ORDERS WHERE ORDER_NUMBER = 4"), "2030-12-09|S\n");
    // The judge refuses a text that is not SQL.
    EXPECT_NE(Pg().Query("UPDATE ORDERVW SET , WHERE").find("ERROR"), std::string::npos);
}
