// The sample's table scripts on real databases through unixODBC: SQLite (the data source in
// a temporary odbc.ini, foreign keys on) and PostgreSQL 15 (a server the suite starts on a
// free port of 127.0.0.1 and removes at the end). The builder creates the tables, the
// databases take and refuse rows as the model says, and drop mode removes them.
#include "program/tests/dbgen_fixture.h"
#include "program/tests/pgserver.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/ryutil/ryprofile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/commandoutput.h"
#include "winbase/error/errstore.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The sample's tables in the order of their references.
constexpr const char* kTables[] = {"Customer (ODBC)", "Product (ODBC)", "Order (ODBC)", "Order Line (ODBC)"};
constexpr const char* kFiles[] = {"CUSTOMER", "PRODUCT", "ORDERS", "ORDERLINE"};

JnObj* FindTable(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Table->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
} // namespace

namespace {
// The rows both databases are given, each accepted (1) or refused (0).
struct RowCase {
    const char* pszWhat;
    const char* pszSql;
    int fAccepted;
};
const RowCase kRows[] = {
    {"a customer", "INSERT INTO CUSTOMER (CUSTOMER_NUMBER, CUSTOMER_NAME) VALUES (1001, 'O''Brien Ltd')", 1},
    {"a product", "INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME) VALUES ('P-1', 'Widget')", 1},
    {"an order", "INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER) VALUES (7, '2030-12-31', 1001)", 1},
    {"a line", "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT) VALUES (7, 1, 3, 'P-1')",
     1},
    {"a duplicate key", "INSERT INTO CUSTOMER (CUSTOMER_NUMBER, CUSTOMER_NAME) VALUES (1001, 'Again')", 0},
    {"a quantity of 0",
     "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT) VALUES (7, 2, 0, 'P-1')", 0},
    {"a line without its order",
     "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT) VALUES (8, 1, 1, 'P-1')", 0},
    {"a missing key value", "INSERT INTO CUSTOMER (CUSTOMER_NAME) VALUES ('No number')", 0},
    // The quantity's default.
    {"a line without quantity",
     "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, ORDERED_PRODUCT) VALUES (7, 3, 'P-1')", 1},
};

} // namespace

namespace {
// Gives the object the implementation name: the target of its stored name triple of the verb
// renamed, else a new name object. 0 when the model does not take the name.
int fGiveImplName(JnObj* pObj, JnVerb* pVerb, const char* pszName)
{
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pVerb && p->pobjGetTarget())
            return p->pobjGetTarget()->fSetName(pszName);
    JnObj* pName = JnAppLocalMdl()->NewObject(pszName, pk_TYPE_Name, nullptr);
    return pName && JnAppLocalMdl()->NewTriple(pObj, pVerb->Alias(), pName, nullptr, 1, 1);
}

JnObj* FindNamed(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Names that would drop the table VICTIM if they reached the database: a table's, a
// column's and a view's implementation names, with TABs, or blanks where the model refuses
// TABs.
struct HostileName {
    JnObjType** ppType;
    const char* pszObject;
    JnVerb** ppVerb;
    const char* pszName;
    const char* pszOther;
};
const HostileName kHostile[] = {
    {&pk_TYPE_Table, "Product (ODBC)", &pk_VERB_TblImplNme, "O(A);DROP\tTABLE\tVICTIM;--", "O(A);DROP TABLE VICTIM;--"},
    {&pk_TYPE_Field, "Quantity", &pk_VERB_FldImplNme, "A);DROP\tTABLE\tVICTIM;--", "A);DROP TABLE VICTIM;--"},
    {&pk_TYPE_View, "Customer Details", &pk_VERB_VwImplNme, "V;DROP\tTABLE\tVICTIM;--", "V;DROP TABLE VICTIM;--"},
};
} // namespace

class OdbcDbTest : public SampleTest {
protected:
    // Starts the program on the sample with the data source; a batch when the word is given.
    void StartOn(const std::string& strDataSource, const std::string& strIni, const char* pszBatch = nullptr)
    {
        m_strIni = m_dir.File("odbc.ini");
        WriteFileBytes(m_strIni, strIni);
        setenv("ODBCINI", m_strIni.c_str(), 1);
        // The drivers stay loaded, so that what they keep at the end is known by its library.
        WriteFileBytes(m_dir.File("odbcinst.ini"),
                       "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n"
                       "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
        setenv("ODBCSYSINI", m_dir.path().c_str(), 1);
        for (const char* pszDriver :
             {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
            dlopen(pszDriver, RTLD_NOW | RTLD_NODELETE);
        RyWriteProfileString(BuildFile().c_str(), "ODBC", "DataSource", strDataSource.c_str());
        if (pszBatch) {
            m_pApp = MakeApp({Model(), pszBatch});
            EXPECT_FALSE(m_pApp->InitInstance());
            return;
        }
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ReleaseBuildOptions();
    }
    void TearDown() override
    {
        CloseODBCConnection();
        if (m_pApp) m_pApp->ExitInstance();
        unsetenv("ODBCINI");
        unsetenv("ODBCSYSINI");
        SampleTest::TearDown();
    }
    // Generates the tables' scripts; their paths.
    std::vector<std::string> Scripts()
    {
        std::vector<std::string> paths;
        for (size_t i = 0; i < std::size(kTables); ++i) {
            JnObj* pTable = FindTable(kTables[i]);
            EXPECT_TRUE(pTable) << kTables[i];
            if (!pTable) continue;
            EXPECT_EQ(fGenerateDbFile(pTable), 1) << kTables[i];
            paths.push_back(m_dir.File(std::string("src/odbc/") + kFiles[i] + ".sql"));
        }
        return paths;
    }
    int Messages(const char* pszPart)
    {
        RyErrStore* pStore = m_pApp->pkErrStore;
        int n = 0;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (std::strstr(p->pszGetText(), pszPart) || std::strstr(pszPart, JnMessageCode(p->pszGetIdText()).c_str()))
                ++n;
            delete p;
        }
        pStore->EndIO();
        return n;
    }
    // Creates every table; the scripts.
    std::vector<std::string> CreateAll()
    {
        const std::vector<std::string> scripts = Scripts();
        for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
        EXPECT_EQ(Messages("I-BLD-9076"), static_cast<int>(std::size(kTables)));
        EXPECT_EQ(Messages("E-BLD-9056"), 0);
        return scripts;
    }
    void DropAll(const std::vector<std::string>& scripts)
    {
        for (auto it = scripts.rbegin(); it != scripts.rend(); ++it)
            EXPECT_EQ(fExecODBCScript(nullptr, it->c_str(), 'D'), 0) << *it;
    }

    // With the sample's tables built on the data source and given rows, and the table VICTIM
    // beside them, the sample gets the hostile names and "genbuild" runs on it: the batch ends
    // 4, no script holds the names, every table is still there, and those of the refused
    // objects and VICTIM keep their rows. The runner gives SQL to the database and answers
    // its output.
    void ExpectHostileNamesRunNothing(const std::function<std::string(const std::string&)>& sql)
    {
        CreateAll();
        for (const RowCase& c : kRows)
            if (c.fAccepted) sql(c.pszSql);
        sql("CREATE TABLE VICTIM (A INTEGER)");
        sql("INSERT INTO VICTIM VALUES (1)");
        ModelObjects::AllowEdits();
        for (const HostileName& h : kHostile) {
            SCOPED_TRACE(h.pszObject);
            JnObj* pObj = FindNamed(*h.ppType, h.pszObject);
            ASSERT_NE(pObj, nullptr);
            const int fGiven =
                fGiveImplName(pObj, *h.ppVerb, h.pszName) || (h.pszOther && fGiveImplName(pObj, *h.ppVerb, h.pszOther));
            ASSERT_TRUE(fGiven);
        }
        ASSERT_TRUE(m_pApp->pkLocalMdl->fSave(0, 0));
        CloseODBCConnection();
        m_pApp->ExitInstance();
        m_pApp = MakeApp({Model(), "genbuild"});
        EXPECT_FALSE(m_pApp->InitInstance());
        EXPECT_EQ(m_pApp->iExitCode, JnProgramApp::kExitBatchFailed);
        EXPECT_GT(Messages("E-SQL-9039") + Messages("E-SQL-9038"), 0);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_dir.File("src/odbc"), ec)) {
            const std::string strText = ReadFileBytes(entry.path().string());
            EXPECT_EQ(strText.find("VICTIM"), std::string::npos) << entry.path();
        }
        CloseODBCConnection();
        for (const char* pszTable : {"CUSTOMER", "PRODUCT", "ORDERS", "ORDERLINE"})
            EXPECT_EQ(sql(std::string("SELECT count(*) FROM ") + pszTable).find_first_not_of("0123456789\n"),
                      std::string::npos)
                << pszTable;
        EXPECT_EQ(sql("SELECT count(*) FROM PRODUCT"), "1\n");
        EXPECT_EQ(sql("SELECT count(*) FROM ORDERLINE"), "2\n");
        EXPECT_EQ(sql("SELECT A FROM VICTIM"), "1\n");
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strIni;
};

// Every value of the rows taken, read back.
constexpr char kReadBack[] =
    "SELECT CUSTOMER_NUMBER, CUSTOMER_NAME FROM CUSTOMER; SELECT ORDER_NUMBER, ORDER_DATE, CUSTOMER_NUMBER FROM "
    "ORDERS; SELECT ORDER_NUMBER, LINE_NUMBER, QUANTITY, ORDERED_PRODUCT FROM ORDERLINE ORDER BY LINE_NUMBER";

TEST_F(OdbcDbTest, OnSqliteTheSampleTablesAreBuiltTakeTheModelsRowsAndAreDropped)
{
    const std::string strDb = m_dir.File("orders.db");
    StartOn("TarnSqliteTables", "[TarnSqliteTables]\nDriver=TarnSQLite\nDatabase=" + strDb + "\nFKSupport=1\n");
    const std::vector<std::string> scripts = CreateAll();
    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    // The columns with the types the type map chose: the driver lists no numeric type, so
    // numbers get SQLite's own NUMERIC with their precision and scale.
    EXPECT_EQ(
        TarnCommandOutput(strSqlite + "\"SELECT name || ':' || type FROM pragma_table_info('ORDERLINE')\""),
        "ORDER_NUMBER:NUMERIC(8, 0)\nORDERED_PRODUCT:char(10)\nQUANTITY:NUMERIC(6, 0)\nLINE_NUMBER:NUMERIC(4, 0)\n");
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strOut =
            TarnCommandOutput(strSqlite + "\"PRAGMA foreign_keys=ON; " + c.pszSql + ";\" >/dev/null 2>&1 && echo ok");
        EXPECT_EQ(strOut, c.fAccepted ? "ok\n" : "");
    }
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"" + std::string(kReadBack) + "\""),
              "1001|O'Brien Ltd\n7|2030-12-31|1001\n7|1|3|P-1\n7|3|1|P-1\n");
    DropAll(scripts);
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"SELECT count(*) FROM sqlite_master WHERE type = 'table'\""), "0\n");
}

namespace {
// The status of the member's membership of the list; "" for none.
std::string MemberStatus(JnObj* pList, JnObj* pMember)
{
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pobjGetTarget() == pMember)
            for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                    return q->pobjGetTarget()->pszGetName();
    return "";
}
} // namespace

TEST_F(OdbcDbTest, AGenerateAndBuildBatchBuildsTheSamplesTablesOnSqliteAndItsResultSaysBuilt)
{
    const std::string strDb = m_dir.File("orders.db");
    StartOn("TarnSqliteBatch", "[TarnSqliteBatch]\nDriver=TarnSQLite\nDatabase=" + strDb + "\nFKSupport=1\n",
            "genbuild");
    const int iBuiltMessages = Messages("I-BLD-9076");
    m_pApp->ExitInstance();
    m_pApp.reset();
    // The tables, the database object "Customer Totals", whose script makes a table too, and
    // the six views of the list.
    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name\""),
              "CUSTOMER\nCUSTOMER_TOTALS\nORDERLINE\nORDERS\nPRODUCT\n");
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name\""),
              "CUSTVW\nLINEVW\nORDERVW\nPRODLNVW\nPRODVW\nSHIPVW\n");
    EXPECT_EQ(iBuiltMessages, static_cast<int>(std::size(kTables)) + 1 + 6);
    // Numbers are numeric columns, never characters of 17.
    const std::string strSchema = TarnCommandOutput(strSqlite + ".schema");
    EXPECT_EQ(strSchema.find("char(17)"), std::string::npos) << strSchema;
    EXPECT_NE(strSchema.find("ORDER_NUMBER NUMERIC("), std::string::npos) << strSchema;
    // A second run drops the tables (the order lines first) and makes them again.
    WriteFileBytes(m_dir.File("ORDERS.mdl"), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"PRAGMA foreign_keys=ON; INSERT INTO CUSTOMER (CUSTOMER_NUMBER, "
                                            "CUSTOMER_NAME) VALUES (1, 'Kept?');\" && echo ok"),
              "ok\n");
    m_pApp = MakeApp({Model(), "genbuild"});
    EXPECT_FALSE(m_pApp->InitInstance());
    m_pApp->ExitInstance();
    m_pApp.reset();
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"SELECT count(*) FROM CUSTOMER\""), "0\n");

    // The result opens with the tables' memberships Built and no marks left.
    const std::string strResult = m_dir.File("ORDERS.RMC");
    ASSERT_TRUE(fs::exists(strResult));
    EXPECT_FALSE(fs::exists(Model()));
    m_pApp = MakeApp({strResult});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnObj* pList = nullptr;
    for (JnObj* p : pk_TYPE_List->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pList = p;
    ASSERT_NE(pList, nullptr);
    for (const char* pszTable : kTables) {
        SCOPED_TRACE(pszTable);
        JnObj* pTable = FindTable(pszTable);
        ASSERT_NE(pTable, nullptr);
        EXPECT_EQ(MemberStatus(pList, pTable), "Built");
    }
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        if (p->fIsStored()) {
            EXPECT_FALSE(p->fIsSelectedforRemoteGen()) << p->pobjGetTarget()->pszGetName();
        }
    }
}

class OdbcPgTest : public OdbcDbTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    static int s_fStarted;
};
int OdbcPgTest::s_fStarted = 0;

TEST_F(OdbcPgTest, OnPostgresqlTheSampleTablesAreBuiltTakeTheModelsRowsAndAreDropped)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    StartOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(Pg().iPort()) +
                          "\nDatabase=orders\nUsername=postgres\n");
    const std::vector<std::string> scripts = CreateAll();
    EXPECT_EQ(Pg().Query("SELECT column_name || ':' || data_type FROM information_schema.columns WHERE table_name = "
                         "'orderline' ORDER BY ordinal_position"),
              "order_number:numeric\nordered_product:character\nquantity:numeric\nline_number:numeric\n");
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strOut = Pg().Query(std::string(c.pszSql));
        EXPECT_EQ(strOut.find("ERROR") == std::string::npos, c.fAccepted != 0) << strOut;
    }
    std::string strRows;
    for (std::string str = kReadBack; !str.empty();) {
        const size_t n = str.find("; ");
        strRows += Pg().Query(str.substr(0, n));
        str = n == std::string::npos ? "" : str.substr(n + 2);
    }
    // Character columns keep their length.
    EXPECT_EQ(strRows, "1001|O'Brien Ltd" + std::string(19, ' ') + "\n7|2030-12-31|1001\n7|1|3|P-1" +
                           std::string(7, ' ') + "\n7|3|1|P-1" + std::string(7, ' ') + "\n");
    DropAll(scripts);
    EXPECT_EQ(Pg().Query("SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'"), "0\n");
}

TEST_F(OdbcDbTest, OnSqliteNamesThatWouldDropATableRunNothingAndTheTablesKeepTheirRows)
{
    const std::string strDb = m_dir.File("orders.db");
    StartOn("TarnSqliteHostile", "[TarnSqliteHostile]\nDriver=TarnSQLite\nDatabase=" + strDb + "\nFKSupport=1\n");
    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    ExpectHostileNamesRunNothing(
        [&](const std::string& str) { return TarnCommandOutput(strSqlite + "\"" + str + ";\" 2>&1"); });
}

TEST_F(OdbcPgTest, OnPostgresqlNamesThatWouldDropATableRunNothingAndTheTablesKeepTheirRows)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    StartOn("TarnPg", "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" + std::to_string(Pg().iPort()) +
                          "\nDatabase=orders\nUsername=postgres\n");
    ExpectHostileNamesRunNothing([](const std::string& str) { return Pg().Query(str); });
}

namespace {
// The literal of the value "1" of Quantity, the order line's default and the floor of its
// check: set, 0 when the model does not take it.
int fSetQuantityOne(const char* pszLiteral)
{
    JnObj* pQuantity = FindNamed(pk_TYPE_Field, "Quantity");
    for (JnObj* p : pk_TYPE_Value->Objects().Elements())
        if (p->fIsStored() && p->pobjGetScope() == pQuantity && p->pszGetName() &&
            std::strcmp(p->pszGetName(), "1") == 0)
            if (JnLargeProperty* pLiteral = p->pkGetLargeProperty(LP_VALUE)) return pLiteral->fSetText(pszLiteral, 1);
    return 0;
}
} // namespace

// A numeric value's literal reaches the order line's script only as the number it reads as:
// literals that would end the statement, open a dollar quote or a comment fail the table,
// whose earlier script stays; a number is written in its own form. Along the batch the
// hostile literal ends it with 4, no generated file holds it, and every table keeps its rows.
TEST_F(OdbcDbTest, OnSqliteAValueLiteralThatIsNoNumberIsRefusedAndTheTablesKeepTheirRows)
{
    const std::string strDb = m_dir.File("orders.db");
    StartOn("TarnSqliteLiteral", "[TarnSqliteLiteral]\nDriver=TarnSQLite\nDatabase=" + strDb + "\nFKSupport=1\n");
    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    auto sql = [&](const std::string& str) { return TarnCommandOutput(strSqlite + "\"" + str + ";\" 2>&1"); };
    CreateAll();
    for (const RowCase& c : kRows)
        if (c.fAccepted) sql(c.pszSql);
    sql("CREATE TABLE VICTIM (A INTEGER)");
    sql("INSERT INTO VICTIM VALUES (1)");
    ModelObjects::AllowEdits();
    JnObj* pLines = FindTable("Order Line (ODBC)");
    ASSERT_NE(pLines, nullptr);
    const std::string strScript = m_dir.File("src/odbc/ORDERLINE.sql");
    const std::string strEarlier = ReadFileBytes(strScript);
    ASSERT_NE(strEarlier.find("DEFAULT 1"), std::string::npos) << strEarlier;
    struct LiteralCase {
        const char* pszLiteral;
        // The default written, null when the table is refused.
        const char* pszDefault;
    };
    const LiteralCase cases[] = {
        {"1); DROP TABLE VICTIM; --", nullptr},
        {"1; DROP TABLE VICTIM", nullptr},
        {"1 $$; DROP TABLE VICTIM; $$", nullptr},
        {"1 -- DROP TABLE VICTIM", nullptr},
        {"1/*", nullptr},
        {"1.5.2", nullptr},
        {"1234567", nullptr},
        {" +007 ", "DEFAULT 7\n"},
        {"-2", "DEFAULT -2\n"},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.pszLiteral);
        ASSERT_TRUE(fSetQuantityOne(c.pszLiteral));
        const int nBefore = Messages("of field 'Quantity'");
        EXPECT_EQ(fGenerateDbFile(pLines), c.pszDefault ? 1 : 0);
        const std::string strNow = ReadFileBytes(strScript);
        if (c.pszDefault) {
            EXPECT_NE(strNow.find(c.pszDefault), std::string::npos) << strNow;
            EXPECT_EQ(Messages("of field 'Quantity'"), nBefore);
            WriteFileBytes(strScript, strEarlier);
        } else {
            EXPECT_EQ(strNow, strEarlier) << "the earlier script stays";
            EXPECT_GT(Messages("of field 'Quantity'"), nBefore);
        }
    }
    ASSERT_TRUE(fSetQuantityOne("1); DROP TABLE VICTIM; --"));
    MarkAloneForBatch(pLines);
    ASSERT_TRUE(m_pApp->pkLocalMdl->fSave(0, 0));
    CloseODBCConnection();
    m_pApp->ExitInstance();
    m_pApp = MakeApp({Model(), "genbuild"});
    EXPECT_FALSE(m_pApp->InitInstance());
    EXPECT_EQ(m_pApp->iExitCode, JnProgramApp::kExitBatchFailed);
    EXPECT_GT(Messages("of field 'Quantity'"), 0);
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.File("src"), ec))
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadFileBytes(entry.path().string()).find("VICTIM"), std::string::npos) << entry.path();
        }
    CloseODBCConnection();
    EXPECT_EQ(sql("SELECT A FROM VICTIM"), "1\n");
    EXPECT_EQ(sql("SELECT count(*) FROM ORDERLINE"), "2\n");
    EXPECT_EQ(sql("SELECT count(*) FROM CUSTOMER"), "1\n");
}
