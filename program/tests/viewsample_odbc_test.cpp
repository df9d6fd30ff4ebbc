// The sample's SQL strings files through the ODBC drivers: the "gen" batch writes the view
// functions' strings files; the builder creates the sample's tables and views on SQLite
// (through its ODBC driver) and PostgreSQL (through psqlODBC); every statement of the files is
// prepared and executed with bound parameters on both. Fetch GE returns the customers from
// the key in key order, and over the three keys of the order lines by product the lines from
// the key on in key order, while Fetch EQ with the full key returns its line; on PostgreSQL
// Insert, Update and Delete by key change exactly their row, while SQLite refuses every write
// through a view (its views are read-only).
#include "program/tests/pgserver.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/ryutil/ryprofile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errstore.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
JnObj* FindNamed(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The statements of a strings file: the name and the text of every "static char* SQLStrings"
// definition, its C literals joined.
std::map<std::string, std::string> StringsOf(const std::string& strFile)
{
    std::map<std::string, std::string> out;
    const std::string strStart = "static char* SQLStrings";
    for (size_t i = strFile.find(strStart); i != std::string::npos; i = strFile.find(strStart, i + 1)) {
        const size_t iName = i + std::strlen("static char* ");
        const size_t iEq = strFile.find(" =", iName);
        const size_t iEnd = strFile.find("\n;", iEq);
        if (iEq == std::string::npos || iEnd == std::string::npos) break;
        std::string strText;
        int fIn = 0;
        for (size_t j = iEq; j < iEnd; ++j) {
            const char c = strFile[j];
            if (!fIn) {
                if (c == '"') fIn = 1;
            } else if (c == '\\' && j + 1 < iEnd) {
                strText += strFile[++j];
            } else if (c == '"') {
                fIn = 0;
            } else {
                strText += c;
            }
        }
        out[strFile.substr(iName, iEq - iName)] = strText;
    }
    return out;
}

// The columns the markers of a statement stand for, in order: for INSERT the column list, else
// the name before each "=", ">=" ... that is followed by the marker.
std::vector<std::string> MarkerColumns(const std::string& strSql)
{
    std::vector<std::string> out;
    if (strSql.rfind("INSERT", 0) == 0) {
        const size_t iOpen = strSql.find('(');
        const size_t iClose = strSql.find(')', iOpen);
        std::string strName;
        for (size_t i = iOpen + 1; i <= iClose; ++i) {
            const char c = strSql[i];
            if (c == ',' || c == ')') {
                if (!strName.empty()) out.push_back(strName);
                strName.clear();
            } else if (c != ' ') {
                strName += c;
            }
        }
        return out;
    }
    for (size_t i = strSql.find('?'); i != std::string::npos; i = strSql.find('?', i + 1)) {
        size_t j = i;
        while (j > 0 && std::strchr(" =<>!", strSql[j - 1])) --j;
        size_t k = j;
        while (k > 0 && (std::isalnum(static_cast<unsigned char>(strSql[k - 1])) || strSql[k - 1] == '_')) --k;
        out.push_back(strSql.substr(k, j - k));
    }
    return out;
}

// A small ODBC client over the driver manager: connect, prepare, bind text parameters of the
// SQL types given, execute, read the rows as text.
class OdbcClient {
public:
    using Handle = void*;
    static constexpr int16_t kSuccess = 0, kSuccessInfo = 1, kNoData = 100;

    int fConnect(const std::string& strConnection)
    {
        m_hLib = dlopen("libodbc.so.2", RTLD_NOW);
        if (!m_hLib) return 0;
        if (Fn<int16_t (*)(int16_t, Handle, Handle*)>("SQLAllocHandle")(1, nullptr, &m_hEnv) < 0) return 0;
        Fn<int16_t (*)(Handle, int32_t, intptr_t, int32_t)>("SQLSetEnvAttr")(m_hEnv, 200, 3, 0);
        if (Fn<int16_t (*)(int16_t, Handle, Handle*)>("SQLAllocHandle")(2, m_hEnv, &m_hDbc) < 0) return 0;
        unsigned char szOut[1024];
        int16_t iOut = 0;
        const int16_t r =
            Fn<int16_t (*)(Handle, Handle, const unsigned char*, int16_t, unsigned char*, int16_t, int16_t*, uint16_t)>(
                "SQLDriverConnect")(m_hDbc, nullptr, reinterpret_cast<const unsigned char*>(strConnection.c_str()), -3,
                                    szOut, sizeof szOut, &iOut, 0);
        if (r < 0) m_strError = Diagnostic(2, m_hDbc);
        return r >= 0;
    }
    ~OdbcClient()
    {
        if (m_hDbc) {
            Fn<int16_t (*)(Handle)>("SQLDisconnect")(m_hDbc);
            Fn<int16_t (*)(int16_t, Handle)>("SQLFreeHandle")(2, m_hDbc);
        }
        if (m_hEnv) Fn<int16_t (*)(int16_t, Handle)>("SQLFreeHandle")(1, m_hEnv);
    }

    // Prepares and executes the statement with the values (each with its SQL type: 4 integer,
    // 12 varchar, 91 date); the rows read, fields joined by "|", each row ending in a line
    // feed; the rows affected in rlRows. Empty and rstrError set when a step fails.
    std::string Run(const std::string& strSql, const std::vector<std::pair<int16_t, std::string>>& values, long& rlRows,
                    std::string& rstrError)
    {
        rstrError.clear();
        rlRows = -1;
        Handle hStmt = nullptr;
        Fn<int16_t (*)(int16_t, Handle, Handle*)>("SQLAllocHandle")(3, m_hDbc, &hStmt);
        std::string strRows;
        auto fail = [&](const char* pszStep) { rstrError = std::string(pszStep) + ": " + Diagnostic(3, hStmt); };
        std::vector<std::string> texts;
        std::vector<long> lengths(values.size());
        for (const auto& v : values) texts.push_back(v.second);
        if (Fn<int16_t (*)(Handle, const unsigned char*, int32_t)>("SQLPrepare")(
                hStmt, reinterpret_cast<const unsigned char*>(strSql.c_str()), -3) < 0) {
            fail("prepare");
        } else {
            int16_t nParams = 0;
            Fn<int16_t (*)(Handle, int16_t*)>("SQLNumParams")(hStmt, &nParams);
            if (nParams != static_cast<int16_t>(values.size())) rstrError = "markers " + std::to_string(nParams);
            for (size_t i = 0; rstrError.empty() && i < values.size(); ++i) {
                lengths[i] = -3;
                const int16_t iType = values[i].first;
                const unsigned long ulSize = iType == 91 ? 10 : 30;
                if (Fn<int16_t (*)(Handle, uint16_t, int16_t, int16_t, int16_t, unsigned long, int16_t, void*, long,
                                   long*)>("SQLBindParameter")(hStmt, static_cast<uint16_t>(i + 1), 1, 1, iType, ulSize,
                                                               0, texts[i].data(), 0, &lengths[i]) < 0)
                    fail("bind");
            }
            const int16_t r = rstrError.empty() ? Fn<int16_t (*)(Handle)>("SQLExecute")(hStmt) : kSuccess;
            if (rstrError.empty() && r < 0) fail("execute");
            if (rstrError.empty()) {
                Fn<int16_t (*)(Handle, long*)>("SQLRowCount")(hStmt, &rlRows);
                int16_t nColumns = 0;
                Fn<int16_t (*)(Handle, int16_t*)>("SQLNumResultCols")(hStmt, &nColumns);
                while (nColumns > 0 && Fn<int16_t (*)(Handle)>("SQLFetch")(hStmt) == kSuccess) {
                    for (int16_t c = 1; c <= nColumns; ++c) {
                        char sz[256] = "";
                        long lLen = 0;
                        Fn<int16_t (*)(Handle, uint16_t, int16_t, void*, long, long*)>("SQLGetData")(
                            hStmt, static_cast<uint16_t>(c), 1, sz, sizeof sz, &lLen);
                        std::string strField = lLen < 0 ? "" : sz;
                        // A CHAR column's blanks are the database's padding.
                        while (!strField.empty() && strField.back() == ' ') strField.pop_back();
                        strRows += (c > 1 ? "|" : "") + strField;
                    }
                    strRows += "\n";
                }
            }
        }
        Fn<int16_t (*)(int16_t, Handle)>("SQLFreeHandle")(3, hStmt);
        return strRows;
    }
    const std::string& rkGetError() const { return m_strError; }

private:
    template <class F> F Fn(const char* pszName) { return reinterpret_cast<F>(dlsym(m_hLib, pszName)); }
    std::string Diagnostic(int16_t iKind, Handle h)
    {
        unsigned char szState[8] = "", szText[512] = "";
        int32_t lNative = 0;
        int16_t iLen = 0;
        Fn<int16_t (*)(int16_t, Handle, int16_t, unsigned char*, int32_t*, unsigned char*, int16_t, int16_t*)>(
            "SQLGetDiagRec")(iKind, h, 1, szState, &lNative, szText, sizeof szText, &iLen);
        return std::string(reinterpret_cast<char*>(szState)) + " " + reinterpret_cast<char*>(szText);
    }

    void* m_hLib = nullptr;
    Handle m_hEnv = nullptr;
    Handle m_hDbc = nullptr;
    std::string m_strError;
};

// The sample's columns the markers bind: SQL type and the value of a new order 9 of customer
// 1002, and the key values the statements are run with.
std::pair<int16_t, std::string> ValueOf(const std::string& strColumn, const std::string& strKey)
{
    if (strColumn == "CUSTOMER_NUMBER") return {4, strKey.empty() ? "1002" : strKey};
    if (strColumn == "ORDER_NUMBER") return {4, strKey.empty() ? "9" : strKey};
    if (strColumn == "ORDER_DATE") return {91, "2030-12-09"};
    if (strColumn == "ORDER_STATUS") return {1, "O"};
    return {12, "X"};
}

const char* const kRowStatements[] = {
    "INSERT INTO CUSTOMER (CUSTOMER_NUMBER, CUSTOMER_NAME) VALUES (1001, 'Smith'), (1002, 'Jones'), (1003, 'Brown')",
    "INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER, ORDER_STATUS) VALUES "
    "(1, '2030-12-01', 1001, 'O'), (2, '2030-12-02', 1002, 'S')",
    "INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, UNIT_PRICE) VALUES ('P-1', 'Bolt', 1.5), ('P-2', 'Nut', 0.25)",
    "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT) VALUES "
    "(1, 1, 4, 'P-2'), (1, 2, 3, 'P-1'), (2, 1, 2, 'P-1'), (2, 2, 1, 'P-2')"};
} // namespace

class ViewSampleOdbcTest : public SampleTest {
protected:
    void TearDown() override
    {
        CloseODBCConnection();
        if (m_pApp) m_pApp->ExitInstance();
        unsetenv("ODBCINI");
        unsetenv("ODBCSYSINI");
        SampleTest::TearDown();
    }
    // The "gen" batch's strings files, then the program started on the sample with the data
    // source, the sample's tables and views built on it through the builder.
    void BuildOn(const char* pszDataSource, const std::string& strIni)
    {
        WriteFileBytes(m_dir.File("odbc.ini"), strIni);
        WriteFileBytes(m_dir.File("odbcinst.ini"),
                       "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n"
                       "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
        setenv("ODBCINI", m_dir.File("odbc.ini").c_str(), 1);
        setenv("ODBCSYSINI", m_dir.path().c_str(), 1);
        for (const char* pszLibrary :
             {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
              "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
            dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
        RyWriteProfileString(BuildFile().c_str(), "ODBC", "DataSource", pszDataSource);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance()) << "the program did not start";
        ReleaseBuildOptions();
        // The view functions' sources and strings files, as the generation writes them.
        for (const char* pszFunction : {"List Customers", "Add Order", "Find Order Line"}) {
            JnObj* pFunction = FindNamed(pk_TYPE_Function, pszFunction);
            ASSERT_TRUE(pFunction) << pszFunction;
            EXPECT_EQ(fGenerateObject(pFunction, 0, 0), 1) << pszFunction << Messages();
        }
        for (const char* pszFile : {"ListCust", "AddOrder", "FindLine"})
            for (const auto& [strName, strSql] :
                 StringsOf(ReadFileBytes(m_dir.File(std::string("src/winc/") + pszFile + ".str"))))
                m_statements.push_back({strName, strSql});
        ASSERT_GE(m_statements.size(), 6u);
        for (const char* pszTable : {"Customer (ODBC)", "Product (ODBC)", "Order (ODBC)", "Order Line (ODBC)"}) {
            JnObj* pTable = FindNamed(pk_TYPE_Table, pszTable);
            ASSERT_TRUE(pTable) << pszTable;
            ASSERT_EQ(fGenerateDbFile(pTable), 1) << pszTable;
        }
        for (const char* pszView : {"Customer Details", "Order Details", "Lines By Product"}) {
            JnObj* pView = FindNamed(pk_TYPE_View, pszView);
            ASSERT_TRUE(pView) << pszView;
            ASSERT_EQ(fGenerateDbFile(pView), 1) << pszView;
        }
        for (const char* pszFile : {"CUSTOMER", "PRODUCT", "ORDERS", "ORDERLINE", "CUSTVW", "ORDERVW", "PRODLNVW"}) {
            const std::string strScript = m_dir.File(std::string("src/odbc/") + pszFile + ".sql");
            EXPECT_EQ(fExecODBCScript(nullptr, strScript.c_str(), ' '), 0) << strScript;
        }
        CloseODBCConnection();
    }
    // The messages of the run, one a line.
    std::string Messages()
    {
        std::string str;
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            str += std::string("\n") + p->pszGetIdText() + " " + p->pszGetText();
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        return str;
    }
    // The statement of the strings files whose name holds the part.
    std::string Statement(const char* pszPart)
    {
        for (const auto& [strName, strSql] : m_statements)
            if (strName.find(pszPart) != std::string::npos) return strSql;
        std::string strNames;
        for (const auto& [strName, strSql] : m_statements) strNames += "\n" + strName + ": " + strSql;
        ADD_FAILURE() << "no statement " << pszPart << strNames;
        return "";
    }
    // The statement run with its markers bound by their columns: the keys to the key value,
    // the other columns to those of order 9 of customer 1002 with the status. The rows read;
    // the rows changed in rlRows.
    std::string Run(OdbcClient& client, const std::string& strSql, const std::string& strKey,
                    const std::string& strStatus, long& rlRows, const char* pszRefusal = nullptr)
    {
        std::vector<std::pair<int16_t, std::string>> values;
        const std::vector<std::string> columns = MarkerColumns(strSql);
        const size_t iKeysFrom = strSql.rfind("UPDATE", 0) == 0   ? columns.size() - 1
                                 : strSql.rfind("INSERT", 0) == 0 ? columns.size()
                                                                  : 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            auto value = ValueOf(columns[i], i >= iKeysFrom ? strKey : "");
            if (columns[i] == "ORDER_STATUS") value.second = strStatus;
            values.push_back(value);
        }
        std::string strError;
        const std::string strRows = client.Run(strSql, values, rlRows, strError);
        if (pszRefusal) {
            EXPECT_NE(strError.find(pszRefusal), std::string::npos) << strError << "\n" << strSql;
        } else {
            EXPECT_EQ(strError, "") << strSql;
        }
        return strRows;
    }
    // The statement run with its markers bound to the line's product, order and line numbers.
    std::string RunLine(OdbcClient& client, const std::string& strSql, const char* pszProduct, const char* pszOrder,
                        const char* pszLine)
    {
        std::vector<std::pair<int16_t, std::string>> values;
        for (const std::string& strColumn : MarkerColumns(strSql))
            values.push_back(strColumn == "ORDERED_PRODUCT" ? std::pair<int16_t, std::string>{12, pszProduct}
                             : strColumn == "ORDER_NUMBER"  ? std::pair<int16_t, std::string>{4, pszOrder}
                                                            : std::pair<int16_t, std::string>{4, pszLine});
        long lRows = 0;
        std::string strError;
        const std::string strRows = client.Run(strSql, values, lRows, strError);
        EXPECT_EQ(strError, "") << strSql;
        return strRows;
    }
    // The orders as the table holds them.
    static std::string Orders(OdbcClient& client)
    {
        long lRows = 0;
        std::string strError;
        const std::string str =
            client.Run("SELECT ORDER_NUMBER, CUSTOMER_NUMBER, ORDER_STATUS FROM ORDERS ORDER BY ORDER_NUMBER", {},
                       lRows, strError);
        EXPECT_EQ(strError, "");
        return str;
    }
    // Every statement of the strings files, each checked by what it does; with a refusal, the
    // database refuses every write through the view with it and the table stays as it was.
    void RunAll(OdbcClient& client, const char* pszRefusal = nullptr)
    {
        long lRows = 0;
        std::string strError;
        for (const char* pszRow : kRowStatements) {
            client.Run(pszRow, {}, lRows, strError);
            EXPECT_EQ(strError, "") << pszRow;
        }
        // Fetch GE from the second customer: it and the third, in key order.
        EXPECT_EQ(Run(client, Statement("FetchGE1"), "1002", "", lRows), "Jones|1002\nBrown|1003\n");
        EXPECT_EQ(Run(client, Statement("FetchGE1"), "1004", "", lRows), "");
        // Fetch EQ with the full key of the lines by product: that line alone; Fetch GE over
        // the three keys: the lines from the key on, in key order (a later product before a
        // lower order number, a lower line of the same product and order left out).
        const std::string strEQ = Statement("FetchEQ3"), strGE = Statement("FetchGE3");
        // Columns: order, product, quantity, line.
        EXPECT_EQ(RunLine(client, strEQ, "P-1", "2", "1"), "2|P-1|2|1\n");
        EXPECT_EQ(RunLine(client, strEQ, "P-1", "2", "2"), "");
        EXPECT_EQ(RunLine(client, strGE, "P-1", "2", "1"), "2|P-1|2|1\n1|P-2|4|1\n2|P-2|1|2\n");
        EXPECT_EQ(RunLine(client, strGE, "P-2", "1", "2"), "2|P-2|1|2\n");
        // Insert, Update and Delete by key change exactly their row.
        const std::string strBefore = "1|1001|O\n2|1002|S\n";
        Run(client, Statement("Insert0"), "9", "O", lRows, pszRefusal);
        EXPECT_EQ(Orders(client), pszRefusal ? strBefore : strBefore + "9|1002|O\n");
        if (!pszRefusal) {
            EXPECT_EQ(lRows, 1);
        }
        Run(client, Statement("Update1"), "9", "C", lRows, pszRefusal);
        EXPECT_EQ(Orders(client), pszRefusal ? strBefore : strBefore + "9|1002|C\n");
        if (!pszRefusal) {
            EXPECT_EQ(lRows, 1);
        }
        Run(client, Statement("DeleteKey1"), "9", "", lRows, pszRefusal);
        EXPECT_EQ(Orders(client), strBefore);
        if (!pszRefusal) {
            EXPECT_EQ(lRows, 1);
        }
        EXPECT_EQ(m_statements.size(), 6u) << "every statement of the files is run above";
    }

    // Orders of one, two and three digits keep their numeric order in the table and through
    // the lines by product's Fetch GE; "09" is the key 9 again.
    void ExpectNumericKeys(OdbcClient& client)
    {
        long lRows = 0;
        std::string strError;
        for (const char* pszRow : kRowStatements) client.Run(pszRow, {}, lRows, strError);
        for (const char* pszRow :
             {"INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER, ORDER_STATUS) VALUES "
              "(100, '2030-12-03', 1001, 'O'), (9, '2030-12-04', 1002, 'O'), (10, '2030-12-05', 1003, 'O')",
              "INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, UNIT_PRICE) VALUES ('P-3', 'Washer', 0.1)",
              "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT) VALUES "
              "(100, 1, 1, 'P-3'), (9, 1, 2, 'P-3'), (10, 1, 3, 'P-3')"}) {
            client.Run(pszRow, {}, lRows, strError);
            EXPECT_EQ(strError, "") << pszRow;
        }
        EXPECT_EQ(client.Run("SELECT ORDER_NUMBER FROM ORDERS ORDER BY ORDER_NUMBER", {}, lRows, strError),
                  "1\n2\n9\n10\n100\n");
        client.Run("INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER, ORDER_STATUS) VALUES "
                   "('09', '2030-12-06', 1001, 'O')",
                   {}, lRows, strError);
        EXPECT_NE(strError, "") << "'09' is the order 9 again";
        // Columns: order, product, quantity, line.
        EXPECT_EQ(RunLine(client, Statement("FetchGE3"), "P-3", "2", "1"), "9|P-3|2|1\n10|P-3|3|1\n100|P-3|1|1\n");
    }

    std::vector<std::pair<std::string, std::string>> m_statements;
    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(ViewSampleOdbcTest, OnSqliteEveryStatementOfTheStringsFilesRunsWithBoundParameters)
{
    const std::string strDb = m_dir.File("orders.db");
    BuildOn("TarnSqliteViews", "[TarnSqliteViews]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    if (HasFatalFailure()) return;
    OdbcClient client;
    ASSERT_TRUE(client.fConnect("DSN=TarnSqliteViews;")) << client.rkGetError();
    // SQLite's views are read-only: Insert, Update and Delete through ORDERVW are refused.
    RunAll(client, "cannot modify ORDERVW because it is a view");
}
TEST_F(ViewSampleOdbcTest, OnSqliteNumericKeysKeepTheirOrderAndFetchGEReachesLongerKeys)
{
    const std::string strDb = m_dir.File("orders.db");
    BuildOn("TarnSqliteRows", "[TarnSqliteRows]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    if (HasFatalFailure()) return;
    OdbcClient client;
    ASSERT_TRUE(client.fConnect("DSN=TarnSqliteRows;")) << client.rkGetError();
    ExpectNumericKeys(client);
}

class ViewSampleOdbcPgTest : public ViewSampleOdbcTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    static int s_fStarted;
};
int ViewSampleOdbcPgTest::s_fStarted = 0;

TEST_F(ViewSampleOdbcPgTest, OnPostgresqlEveryStatementOfTheStringsFilesRunsWithBoundParameters)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    BuildOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(Pg().iPort()) +
                          "\nDatabase=orders\nUsername=postgres\n");
    if (HasFatalFailure()) return;
    OdbcClient client;
    ASSERT_TRUE(client.fConnect("DSN=TarnPg;")) << client.rkGetError();
    RunAll(client);
}

TEST_F(ViewSampleOdbcPgTest, OnPostgresqlNumericKeysKeepTheirOrderAndFetchGEReachesLongerKeys)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    BuildOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(Pg().iPort()) +
                          "\nDatabase=orders\nUsername=postgres\n");
    if (HasFatalFailure()) return;
    OdbcClient client;
    ASSERT_TRUE(client.fConnect("DSN=TarnPg;")) << client.rkGetError();
    ExpectNumericKeys(client);
}
