// The C# view input and output, embedded SQL, message and source code statements and meta
// operations in the started program: the texts each statement writes, the SQL of the view
// statements run on SQLite with bound parameters, and the function file compiled by mcs
// against the stub run time; the text conversions of the XAML writers.
#include "program/tests/csharpgenfixture.h"
#include "program/tests/pgserver.h"

#include "program/gen/base/jngenmsg.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/commandoutput.h"

#include <functional>

namespace {
// Each text a line at column 8.
std::string At8(std::initializer_list<std::string> lines)
{
    std::string str;
    // An empty text becomes a bare line end without the eight blanks, so At8({"a;", ""}) gives an
    // indented "a;" followed by a truly empty line. The comparisons are byte by byte, so trailing
    // blanks on that line would break them.
    for (const std::string& s : lines) str += (s.empty() ? "" : "        " + s) + "\n";
    return str;
}
} // namespace

// ---- The SQL statement generator of the C# and Java view writers. ----

TEST_F(CSharpViewTest, TheJdbcUpdateSetsTheColumnsThatAreNoKeysAndWhereTheKeysEqual)
{
    // The 2 is the number of key columns in the WHERE part. The order of the markers matters as
    // much as the text: CUSTOMER_NAME, BALANCE, REGION, CUSTOMER_CODE is the order in which the
    // values have to be bound.
    const std::string str = SqlText(kSqlOpUpdate, kSqlDirCount, 2);
    EXPECT_EQ(str, "UPDATE CUSTVW SET CUSTOMER_NAME=?, BALANCE=? WHERE ( REGION = ? ) AND ( CUSTOMER_CODE = ? ) ")
        << str;
}

// ---- The view access statements. ----

TEST_F(CSharpViewTest, EachViewStatementWritesItsDatabaseManagerCallsAndTheStatus)
{
    // The status field has to exist before the function is generated, since without it the
    // statements write no status call and the expected texts that contain S would not match.
    StatusField();
    const std::string K = Expr("Key", m_pRegion);
    const std::string N = ViewConstant();
    const std::string E = StatusExpr();
    ASSERT_NE(E, "");
    // The status call expected right after a database call. Commit, rollback and close are
    // expected without it.
    const std::string S = "DBMgr.setViewIOStatusx((RyCharFld)" + E + ", fnc);";
    const std::string C = Expr("View", m_pCust), R = Expr("View", m_pRegion);
    const std::string M = Expr("View", m_pName), B = Expr("View", m_pBalance);
    // The fields in the order the variable itself lists them, which is the order an insert binds
    // them in. An update uses its own order, with the keys last.
    std::vector<std::string> V;
    for (JnObj* p : Var(m_pFunction, "View")->rFields()) V.push_back(Expr("View", p));
    // A fatal check, because the insert case below indexes V[0] to V[3] while the table is being
    // built.
    ASSERT_EQ(V.size(), 4u);
    const std::string kNew = "keyFields = new System.Collections.ArrayList();";
    const std::string kList = "sqlString = new System.Collections.ArrayList(1);";
    auto add = [](const std::string& s) { return "keyFields.Add(" + s + ");"; };
    // Only the kind of statement, the direction and the number of keys vary; the text comes from
    // the fixture's Sql, so these cases check how the statement is embedded, not the SQL itself.
    auto sql = [&](int iKind, int e, int n) { return "sqlString.Add(" + Sql(iKind, e, n) + ");"; };
    struct Case {
        const char* pszWhat;
        // In order: the operation, a variable and its field, a number that is 1 for the fetch for
        // update, and a second variable and field that can give the row limit.
        Access access;
        std::string strCode;
    };
    // The trailing "" in each expected text demands an empty line directly after the last call.
    // For a commit this means that a status call following it would break the match, so the
    // absence of the call is checked as well. Calls that take a row limit are expected with
    // RyDatabaseMgr.MinusOne, as no case here gives one.
    const Case cases[] = {
        {"a commit", {kOpCommit}, At8({"DBMgr.commitx(fnc);", ""})},
        {"a rollback", {kOpRollback}, At8({"DBMgr.rollbackx(fnc);", ""})},
        {"a fetch by one key field",
         {kOpFetchEQ, "Key"},
         At8({kNew, add(K), kList, sql(kSqlOpFetch, kSqlDirEQ, 1),
              "DBMgr.fetchx(sqlString, keyFields, v.getVariable(" + N + "), 1, fnc, RyDatabaseMgr.MinusOne);", S, ""})},
        {"a fetch for update",
         {kOpFetchEQ, "Key", nullptr, 1},
         At8({kNew, add(K), kList, sql(kSqlOpFetchForUpdate, kSqlDirEQ, 1),
              "DBMgr.fetchx(sqlString, keyFields, v.getVariable(" + N + "), 1, fnc, RyDatabaseMgr.MinusOne);", S, ""})},
        {"a position greater than",
         {kOpPositionGT, "Key"},
         At8({kNew, add(K), kList, sql(kSqlOpPosition, kSqlDirGT, 1),
              "DBMgr.positionx(sqlString, keyFields, v.getVariable(" + N + "), 1, fnc, RyDatabaseMgr.MinusOne);", S,
              ""})},
        {"a fetch next without key",
         {kOpFetchNext},
         At8({kNew, "DBMgr.fetchNextx(v.getVariable(" + N + "), fnc);", S, ""})},
        {"an update: the columns that are no keys, then the keys",
         {kOpUpdate},
         At8({kNew, add(M), add(B), add(R), add(C), kList, sql(kSqlOpUpdate, kSqlDirCount, 2),
              "DBMgr.updatex( sqlString, keyFields, fnc) ;", S, ""})},
        {"an insert of every column once, in the variable's order",
         {kOpInsert},
         At8({kNew, add(V[0]), add(V[1]), add(V[2]), add(V[3]), kList, sql(kSqlOpInsert, kSqlDirCount, 0),
              "DBMgr.insertx( sqlString, keyFields, fnc) ;", S, ""})},
        {"a select where",
         {kOpSelectWhere, "Find", m_pName},
         At8({kNew, kList, sql(kSqlOpSelectString, kSqlDirCount, 0),
              "whereString = " + Expr("Find", m_pName) + ".ToString()\t\t;",
              "DBMgr.selectWherex( sqlString, whereString, keyFields, null, 0, fnc, RyDatabaseMgr.MinusOne) ;", S,
              ""})},
        {"a delete where",
         {kOpDeleteWhere, "Find", m_pName},
         At8({kNew, kList, sql(kSqlOpDeleteString, kSqlDirCount, 0),
              "whereString = " + Expr("Find", m_pName) + ".ToString()\t\t;",
              "DBMgr.deleteWherex( sqlString, whereString, keyFields, fnc) ;", S, ""})},
        {"a select where on a numeric field takes its text form",
         {kOpSelectWhere, "Find", m_pQuantity},
         At8({kNew, kList, sql(kSqlOpSelectString, kSqlDirCount, 0),
              "whereString = " + Expr("Find", m_pQuantity) + ".ToString()\t\t;",
              "DBMgr.selectWherex( sqlString, whereString, keyFields, null, 0, fnc, RyDatabaseMgr.MinusOne) ;", S,
              ""})},
        {"a close", {kOpClose}, At8({"DBMgr.closeViewIOx(fnc);", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The function is generated anew with this one statement, so a count of 1 also catches a
        // statement written twice.
        const std::string strSource = Accesses({c.access});
        EXPECT_EQ(iCount(strSource, c.strCode), 1) << c.strCode << "\n----\n" << strSource;
        // Without a compiler only the compile step is left out; the text comparison of the
        // remaining cases still runs.
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = CompileFunction();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// The row limit: the last value or numeric field from the second parameter on.
TEST_F(CSharpViewTest, TheRowLimitIsTheLastValueOrNumericFieldFromTheSecondParameterOn)
{
    {
        // The scope ends the diagram's editing object before the generator is built, so the
        // generator works from what was saved.
        Diagram d(m_pFunction);
        // Three select where statements that differ only in the second pair: a numeric field, a
        // character field, and no pair at all.
        AddAccess(d, {kOpSelectWhere, "Find", m_pName, 0, "Find", m_pQuantity});
        AddAccess(d, {kOpSelectWhere, "Find", m_pName, 0, "Find", m_pName});
        AddAccess(d, {kOpSelectWhere, "Find", m_pName});
        ASSERT_TRUE(d.Save());
    }
    RyCSharpGenerator gen(m_pFunction, 0);
    ASSERT_TRUE(gen.pkGetDiagram() && gen.pkGetDiagram()->pkGetRootBlock());
    // The root's children come in the order they were added, so blocks[0] to blocks[2] match the
    // three statements above.
    std::vector<JnADBlock*> blocks;
    for (JnADBlock* p : gen.pkGetDiagram()->pkGetRootBlock()->rkGetChildren()) blocks.push_back(p);
    ASSERT_EQ(blocks.size(), 3u);
    // The first parameter, the where field, is not considered. Here the second pair names
    // Quantity, which is numeric, and so its expression becomes the limit.
    EXPECT_EQ(gen.strGetRowLimitExpr(blocks[0]).str(), Expr("Find", m_pQuantity));
    EXPECT_EQ(gen.strGetRowLimitExpr(blocks[1]).str(), "") << "a character field is no row limit";
    EXPECT_EQ(gen.strGetRowLimitExpr(blocks[2]).str(), "");
    // GenViewIO is called directly, outside a full generation, so an output file has to be opened
    // for it first.
    ASSERT_TRUE(gen.fOpenOutput("vio", "C#", 0));
    gen.GenViewIO(8, blocks[0]);
    // The path is fetched while the output is still open, and the file is read only after
    // CloseOutput, when the written text is complete on disk.
    const std::string strPath = gen.pszGetOutputPath();
    gen.CloseOutput();
    const std::string str = ReadFileBytes(strPath);
    // The limit takes the place of RyDatabaseMgr.MinusOne as the last argument. The eight blanks
    // in front come from the 8 passed to GenViewIO.
    EXPECT_EQ(iCount(str, "        DBMgr.selectWherex( sqlString, whereString, keyFields, null, 0, fnc, " +
                              Expr("Find", m_pQuantity) + ") ;\n"),
              1)
        << str;
}

// Both deletes are judged by the difference in the message count and by the text written: the
// warning must not suppress the statement. The partial delete names one key, the other one none.
TEST_F(CSharpViewTest, ADeleteByPartOfTheKeysOrWithoutKeysOnAViewOfNoKeyContentsIsWrittenAndWarned)
{
    StatusField();
    // The count is taken before generating and compared with one more, so messages reported
    // earlier do not disturb the check.
    const int nPartial = Messages("1621");
    std::string strSource = Accesses({{kOpDelete, "Key"}});
    EXPECT_EQ(Messages("1621"), nPartial + 1);
    // One of the two keys is given, so the SQL is the delete by key with a key count of 1 and one
    // value, REGION, is bound.
    EXPECT_EQ(iCount(strSource, "sqlString.Add(" + Sql(kSqlOpDeleteKey, kSqlDirCount, 1) + ");"), 1) << strSource;
    EXPECT_EQ(iCount(strSource, "        keyFields.Add(" + Expr("Key", m_pRegion) + ");\n"), 1) << strSource;

    // A view of no contents value holds neither all, keys nor real keys.
    const int nNoKeys = Messages("1622");
    // The same operation without a key variable takes another kind of SQL, kSqlOpDelete with both
    // key columns, and reports 1622 instead of 1621.
    strSource = Accesses({{kOpDelete}});
    EXPECT_EQ(Messages("1622"), nNoKeys + 1);
    EXPECT_EQ(iCount(strSource, "sqlString.Add(" + Sql(kSqlOpDelete, kSqlDirCount, 2) + ");"), 1) << strSource;
    EXPECT_EQ(iCount(strSource, "DBMgr.deletex(sqlString, keyFields, fnc);\n"), 1);
    // The text and message checks are done at this point, so returning here drops the compile step
    // alone.
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = CompileFunction();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// Builds a second entity whose reference to the first one carries a virtual field, and a view on
// it. An error is reported and put into the source as a message line, yet the insert is written
// with the full list of columns.
TEST_F(CSharpViewTest, AnInsertThroughAViewWithVirtualFieldsIsAnErrorAndStillWritten)
{
    JnObj* pOrder = ModelObjects::Obj("Order", pk_TYPE_Entity);
    JnObj* pNumber = Field("Order Number", "Numeric", 8, 0, "Integer");
    ModelObjects::Trp(pOrder, pk_VERB_EntKnownFld, pNumber);
    JnTriple* pRefers = ModelObjects::Trp(pOrder, pk_VERB_EntRefersEnt, m_pEntity);
    // The virtual field hangs on the triple of the reference, not on the entity, so the reference
    // has to be created first and its triple kept.
    ModelObjects::Trp(pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pTable = ModelObjects::Obj("Orders", pk_TYPE_Table, pOrder);
    ModelObjects::Trp(pOrder, pk_VERB_EntTableTbl, pTable);
    ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
    ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("ORDERS"));
    JnObj* pView = ModelObjects::Obj("Order View", pk_TYPE_View, pOrder);
    ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System("ODBC"));
    ModelObjects::Trp(pView, pk_VERB_VwImplNme, Name("ORDVW"));
    // The fixture's member is replaced, so the helpers that work on m_pFunction from here on use
    // the new function and not the one the fixture made.
    m_pFunction = Function("Order Writer", "Internal", "C#", "OrdWrite");
    Holds(Package("Orders"), m_pFunction);
    Variable(pk_VERB_FncUsesVw, "Order", {pView});
    const int n = Messages("1623");
    int iErrors = 0;
    {
        Diagram d(m_pFunction);
        AddAccess(d, {kOpInsert});
        ASSERT_TRUE(d.Save());
    }
    // The generation is run directly, because this test needs the number of errors next to the
    // source text.
    Generate(m_pFunction, &iErrors);
    EXPECT_EQ(Messages("1623"), n + 1);
    EXPECT_GT(iErrors, 0);
    const std::string strSource = ReadFileBytes(Folder() + "/OrdWrite_RyFnc.cs");
    // The message stands in the generated source itself, with its number and the name of the
    // function, so whoever reads the output sees why the build failed.
    EXPECT_EQ(iCount(strSource, "E-BLD-1623:Cannot use an Insert, Update or Delete when a view contains Virtual "
                                "fields in 'Order Writer'."),
              1)
        << strSource;
    EXPECT_EQ(iCount(strSource, "DBMgr.insertx( sqlString, keyFields, fnc) ;\n"), 1) << strSource;
    // Every column of the variable once: the virtual field too.
    RyCSharpGenerator gen(m_pFunction, 0);
    // CountViewColumns adds to the counter it is given, so it starts at 0 and collects over the
    // fields of the variable.
    int nColumns = 0;
    for (JnObj* p : Var(m_pFunction, "View")->rFields()) gen.CountViewColumns(gen.pkGetGenFld(p), &nColumns);
    EXPECT_EQ(iCount(strSource, "keyFields.Add("), nColumns) << strSource;
    // Keeps the comparison above from passing with a variable that holds no column, or a single
    // one.
    EXPECT_GT(nColumns, 1);
}

// Three statements are generated, and the key sequence is still written once for the function. It
// names both keys, although the fetch is given only REGION. No status field is created here, in
// contrast to the tests above.
TEST_F(CSharpViewTest, TheKeySequenceNamesTheKeyColumnsAndNoStatusFieldMeansNoStatusCall)
{
    const std::string strSource = Accesses({{kOpFetchEQ, "Key"}, {kOpUpdate}, {kOpCommit}});
    EXPECT_EQ(iCount(strSource,
                     "    public void setVioKeys()\n    {\n"
                     "        System.Collections.ArrayList keySequence = new System.Collections.ArrayList();\n"
                     "        keySequence.Add(\"REGION\");\n"
                     "        keySequence.Add(\"CUSTOMER_CODE\");\n"
                     "        KeySequencex = keySequence;\n    }\n"),
              1)
        << strSource;
    // The fetch and the update would each write a status call if the model had a status field.
    EXPECT_EQ(iCount(strSource, "setViewIOStatusx"), 0) << strSource;
    if (!fHaveCSharpCompiler()) return;
    const CSharpSyntaxResult result = CompileFunction();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
}

// The judge refuses a status field the run time cannot take as a character field.
TEST_F(CSharpViewTest, TheCompilerRefusesAStatusCallOfANumericField)
{
    // The whole point of this test is the compiler's refusal, so it is skipped as a whole where
    // there is no compiler.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    // The field has the name the generator looks for but a numeric type, while the call is written
    // with a cast to RyCharFld.
    Field("*View status", "Numeric", 4, 0, "Integer");
    const std::string strSource = Accesses({{kOpFetchNext}});
    // Fatal, because a failing compile would say nothing about the status call if the call were
    // not in the source.
    ASSERT_EQ(iCount(strSource, "DBMgr.setViewIOStatusx((RyCharFld)"), 1) << strSource;
    EXPECT_FALSE(CompileFunction().ok());
}

// The statements' SQL joined as the run time joins its list, run on SQLite with each marker
// bound in the order of keyFields.
TEST_F(CSharpViewTest, TheFetchUpdateAndSelectWhereTextsRunOnSqliteWithBoundParameters)
{
    // Each run below starts its own sqlite3 process, so the rows and the update carry over through
    // this file and not through a session.
    const std::string strDb = m_dir.File("cust.db");
    auto run = [&](const std::string& strScript) {
        // The script goes through a file and standard input, which spares quoting it for the
        // shell. The error output is merged into the result, so an expected "" means both no rows
        // and no error.
        WriteFileBytes(m_dir.File("run.sql"), strScript);
        return TarnCommandOutput("sqlite3 -batch '" + strDb + "' < '" + m_dir.File("run.sql") + "' 2>&1");
    };
    auto bound = [](const std::string& strStatement, const std::vector<std::string>& values) {
        // Writes the shell's parameter commands ahead of the statement. A bare "?" is looked up by
        // its position, counted from 1, hence i + 1: the values {"'Smythe'", "11"} set ?1 and ?2.
        std::string str = ".parameter init\n";
        for (size_t i = 0; i < values.size(); ++i)
            str += ".parameter set ?" + std::to_string(i + 1) + " " + values[i] + "\n";
        return str + strStatement + ";\n";
    };
    ASSERT_EQ(run("CREATE TABLE CUSTVW (REGION CHAR(4), CUSTOMER_CODE CHAR(6), CUSTOMER_NAME VARCHAR(30), "
                  "BALANCE DECIMAL(9,2));"
                  "INSERT INTO CUSTVW VALUES ('EAST', 'C1', 'Smith', 10.5), ('EAST', 'C2', 'Jones', 2), "
                  "('WEST', 'C3', 'Brown', 7);"),
              "");
    const std::string strFetch = SqlText(kSqlOpFetch, kSqlDirEQ, 1);
    // The fetch is wrapped in an outer select, so the result depends on the row it finds and not
    // on the order of its columns. One key is bound, and WEST has a single row.
    EXPECT_EQ(run(bound("SELECT CUSTOMER_CODE FROM (" + strFetch + ")", {"'WEST'"})), "C3\n") << strFetch;
    // The update's markers: the columns that are no keys, then the keys, as keyFields lists them.
    const std::string strUpdate = SqlText(kSqlOpUpdate, kSqlDirCount, 2);
    // Four values for four markers. Were the keys bound first, the WHERE part would compare REGION
    // with a balance, no row would change and the select below would still show Smith.
    EXPECT_EQ(run(bound(strUpdate, {"'Smythe'", "11", "'EAST'", "'C1'"})), "") << strUpdate;
    EXPECT_EQ(run("SELECT CUSTOMER_NAME, BALANCE FROM CUSTVW WHERE CUSTOMER_CODE = 'C1';"), "Smythe|11\n");
    // A select where: the where string follows the statement.
    const std::string strSelect = SqlText(kSqlOpSelectString, kSqlDirCount, 0);
    // The generated select carries an ORDER BY, and a WHERE has to stand before it, so the text is
    // split at this position and the condition put in between.
    const size_t iOrder = strSelect.find("ORDER BY");
    ASSERT_NE(iOrder, std::string::npos) << strSelect;
    // After the update the balances are 11, 2 and 7, so the condition drops C2 and keeps two rows.
    // The expected text also fixes the order of the columns: name, balance, region, code.
    EXPECT_EQ(run(strSelect.substr(0, iOrder) + "WHERE BALANCE > 5 " + strSelect.substr(iOrder) + ";"),
              "Smythe|11|EAST|C1\nBrown|7|WEST|C3\n")
        << strSelect;
    // The judge refuses a text that is not SQL.
    EXPECT_NE(run("UPDATE CUSTVW SET , WHERE;").find("rror"), std::string::npos);
}

// The same texts on PostgreSQL, each prepared with its markers and executed with the values.
class CSharpViewPgTest : public CSharpViewTest {
protected:
    // The server is started once for the suite and not per test, as starting one is slow. The
    // outcome is kept so that the test can report it.
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    // Static, since the suite's set-up runs without a test object.
    static int s_fStarted;
};
int CSharpViewPgTest::s_fStarted = 0;

// Runs the same three statements as the SQLite test on a second database, where the results differ
// in form: CHAR values come back padded to their length and DECIMAL values with their scale.
TEST_F(CSharpViewPgTest, TheFetchUpdateAndSelectWhereTextsRunOnPostgresqlWithBoundParameters)
{
    // A server that did not start is a failure here and not a skip, unlike a missing C# compiler.
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    ASSERT_EQ(Pg().Query("CREATE TABLE CUSTVW (REGION CHAR(4), CUSTOMER_CODE CHAR(6), "
                         "CUSTOMER_NAME VARCHAR(30), BALANCE DECIMAL(9,2));"
                         "INSERT INTO CUSTVW VALUES ('EAST', 'C1', 'Smith', 10.5), ('EAST', 'C2', 'Jones', 2), "
                         "('WEST', 'C3', 'Brown', 7);"),
              "");
    const std::string strFetch = SqlText(kSqlOpFetch, kSqlDirEQ, 1);
    // PostgreSQL 15 demands a name for a select in the FROM part, hence "AS F". CUSTOMER_CODE is
    // CHAR(6), so C3 is returned with four blanks behind it.
    EXPECT_EQ(Pg().Query(PgPrepared("SELECT CUSTOMER_CODE FROM (" + strFetch + ") AS F", {"'WEST'"})), "C3    \n")
        << strFetch;
    const std::string strUpdate = SqlText(kSqlOpUpdate, kSqlDirCount, 2);
    EXPECT_EQ(Pg().Query(PgPrepared(strUpdate, {"'Smythe'", "11", "'EAST'", "'C1'"})), "") << strUpdate;
    // The column has two decimals, so the bound 11 is read back as 11.00, where SQLite gives 11.
    EXPECT_EQ(Pg().Query("SELECT CUSTOMER_NAME, BALANCE FROM CUSTVW WHERE CUSTOMER_CODE = 'C1'"), "Smythe|11.00\n");
    const std::string strSelect = SqlText(kSqlOpSelectString, kSqlDirCount, 0);
    const size_t iOrder = strSelect.find("ORDER BY");
    ASSERT_NE(iOrder, std::string::npos) << strSelect;
    // EAST and WEST fill their CHAR(4) and show no padding, while C1 and C3 are padded to six
    // characters.
    EXPECT_EQ(Pg().Query(strSelect.substr(0, iOrder) + "WHERE BALANCE > 5 " + strSelect.substr(iOrder)),
              "Smythe|11.00|EAST|C1    \nBrown|7.00|WEST|C3    \n")
        << strSelect;
    // The judge refuses a text that is not SQL.
    EXPECT_NE(Pg().Query("UPDATE CUSTVW SET , WHERE").find("ERROR"), std::string::npos);
}

// ---- Embedded SQL, messages and source code objects. ----

TEST_F(CSharpSourceTest, EmbeddedSqlIsPreparedWithBoundFieldsOrDirectWithNumberedMarkers)
{
    const std::string Q = Expr("Order", m_pQuantity);
    const std::string C = Expr("Order", m_pCode);
    RyCSharpGenerator gen(m_pFunction, 0);
    // The member's name is composed as the generator composes it, so the expected text follows the
    // naming and does not repeat it as a fixed string.
    const std::string R = std::string("m_strVar") + gen.pszGetVarMemberName(Var(m_pFunction, "Result"), RyString(), 0);
    struct Case {
        const char* pszWhat;
        const char* pszText;
        // Null leaves the type open, and the expected texts show that this gives the form with
        // bound fields, the same as "Prepared".
        const char* pszType;
        // Null means no result variable; the call is then expected with RyVG_Undefine and two
        // empty names.
        const char* pszResult;
        std::vector<Arg> args;
        std::string strBlock;
    };
    const std::string kList =
        "            System.Collections.ArrayList sqlString = new System.Collections.ArrayList(1);\n";
    const std::string kDecl =
        "            System.Collections.ArrayList sqlFields = new System.Collections.ArrayList();\n";
    // These separating lines hold twelve blanks and are not empty, and Block's text is compared
    // exactly.
    const std::string kBlank = "            \n";
    // Prepared: each reference becomes "?" and adds its field again, so &(1:) used twice adds
    // Quantity twice and an unused Code adds nothing; quotes around a reference go away, "%%"
    // becomes "%", and CR and LF become one blank each, hence two blanks between lines. Direct:
    // the references become {0} and {1}, their quotes stay, braces of the text are doubled, and
    // msgParms gets one entry per parameter in parameter order, whatever the order in the text.
    const Case cases[] = {
        {"no result variable, no parameter",
         "delete from T",
         nullptr,
         nullptr,
         {},
         "        {\n" + kBlank + kBlank + kList +
             "            sqlString.Add(\"delete from T\");\n"
             "            DBMgr.execSQLx(sqlString, (System.Collections.ArrayList)null, RyVG_Undefine, new String[] "
             "{\"\", \"\"}, this, RyDatabaseMgr.MinusOne);\n        }\n"},
        {"a parameter referenced twice, one not at all, a percent, three lines",
         "select * from T\r\nwhere Q = &(1:) or Q = &(1:)\r\nand N like 'A%%'",
         "Prepared",
         "Result",
         {{"Order", m_pQuantity, 0, m_pQuantity}, {"Order", m_pCode, 0, m_pCode}},
         "        {\n" + kBlank + kDecl + "            sqlFields.Add(" + Q + ");\n            sqlFields.Add(" + Q +
             ");\n" + kBlank + kList +
             "            sqlString.Add(\"select * from T  where Q = ? or Q = ?  and N like \\'A%\\'\");\n"
             "            DBMgr.execSQLx(sqlString, sqlFields, RyVG_Local, new String[] {" +
             R + ", \"\"}, this, RyDatabaseMgr.MinusOne);\n        }\n"},
        {"quoted markers, a quote, a backslash and a comment end",
         "update T set C = '&(2:)' where D = \"x\\y\" /* */",
         nullptr,
         nullptr,
         {{"Order", m_pQuantity, 0, m_pQuantity}, {"Order", m_pCode, 0, m_pCode}},
         "        {\n" + kBlank + kDecl + "            sqlFields.Add(" + C + ");\n" + kBlank + kList +
             "            sqlString.Add(\"update T set C = ? where D = \\\"x\\\\y\\\" /* */\");\n"
             "            DBMgr.execSQLx(sqlString, sqlFields, RyVG_Undefine, new String[] {\"\", \"\"}, this, "
             "RyDatabaseMgr.MinusOne);\n        }\n"},
        {"the direct form",
         "delete from T where C = '&(2:)' and Q = &(1:) and J = '{x}'",
         "Direct",
         nullptr,
         {{"Order", m_pQuantity, 0, m_pQuantity}, {"Order", m_pCode, 0, m_pCode}},
         "        {\n            Object[] msgParms = new Object[2];\n            msgParms[0] = " + Q +
             ".ToString();\n            msgParms[1] = " + C + ".ToString();\n" + kBlank + kList +
             "            sqlString.Add(\"delete from T where C = \\'{1}\\' and Q = {0} and J = \\'{{x}}\\'\");\n"
             "            DBMgr.execSQLx(sqlString, msgParms, RyVG_Undefine, new String[] {\"\", \"\"}, this, "
             "RyDatabaseMgr.MinusOne);\n        }\n"},
        {"the direct form with its parameters unbound",
         "delete from T",
         "Direct",
         "Result",
         {},
         "        {\n            Object[] msgParms = new Object[2];\n            msgParms[0] = \"\";\n"
         "            msgParms[1] = \"\";\n" +
             kBlank + kList +
             "            sqlString.Add(\"delete from T\");\n"
             "            DBMgr.execSQLx(sqlString, msgParms, RyVG_Local, new String[] {" +
             R + ", \"\"}, this, RyDatabaseMgr.MinusOne);\n        }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The counter gives each case a source object of its own name. Both fields are declared as
        // parameters in all cases, which is why the unbound direct form still expects two entries,
        // each an empty string.
        JnObj* pSource = Source(pk_TYPE_SourceCode, "Sql " + std::to_string(++m_iSource), c.pszText,
                                {m_pQuantity, m_pCode}, nullptr, c.pszType);
        const std::string strSource = Called(kOpExecSQL, pSource, c.pszResult, nullptr, c.args);
        // The whole block is compared, so an additional line fails the test as much as a missing
        // one.
        EXPECT_EQ(Block(strSource), c.strBlock) << strSource;
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = CompileFunction();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// The group constant in the call follows from how the variable is attached to the function: input,
// output or local. The same field is used in both new variables, so the field cannot be what
// decides.
TEST_F(CSharpSourceTest, TheResultVariableOfEmbeddedSqlNamesItsGroupByItsClass)
{
    Variable(pk_VERB_FncInputFld, "In Row", {m_pSerial});
    Variable(pk_VERB_FncOutputFld, "Out Row", {m_pSerial});
    // With this field in the model, embedded SQL too must be followed by one status call, which
    // the loop checks for each variable.
    Field("*View status", "Character", 2, -1, nullptr);
    struct Case {
        const char* pszVariable;
        const char* pszGroup;
    };
    for (const Case& c : {Case{"In Row", "RyVG_Input"}, Case{"Out Row", "RyVG_Output"}, Case{"Result", "RyVG_Local"}}) {
        SCOPED_TRACE(c.pszVariable);
        JnObj* pSource = Source(pk_TYPE_SourceCode, "Row " + std::to_string(++m_iSource), "select S from T", {});
        const std::string strSource = Called(kOpExecSQL, pSource, c.pszVariable, nullptr, {});
        // The statement has no parameters, so the field list is the typed null and the group
        // constant is the next argument.
        EXPECT_EQ(iCount(strSource, std::string("sqlString, (System.Collections.ArrayList)null, ") + c.pszGroup), 1)
            << strSource;
        EXPECT_EQ(iCount(strSource, "DBMgr.setViewIOStatusx((RyCharFld)"), 1) << strSource;
    }
}

// Compares the block written for each message statement with a text built from the fixture's
// expressions. Messages that are logged or shown are fetched by their key at run time, while the
// format statement carries its text in the source.
TEST_F(CSharpSourceTest, MessagesAreCompositeFormatsWithTheirParametersAndTheirKey)
{
    const std::string Q = Expr("Order", m_pQuantity);
    const std::string C = Expr("Work", m_pCode);
    struct Case {
        const char* pszWhat;
        const char* pszText;
        int iCode;
        std::vector<Arg> args;
        std::string strBlock;
        std::string strFormat;
    };
    // "<key>" stands in for the message's name, which is known only once the message object
    // exists; the loop below puts it in.
    auto logx = [](const std::string& strParms, const char* pszMode) {
        return "M_RyApp.logx(getLocalisationProperty(\"<key>\"), " + strParms + "RyApplication." + pszMode + ");";
    };
    // The array is as long as the number of explicit bindings, and an entry is assigned only for a
    // reference that has one: "&(9:)x&(1:)" with two bindings gives an array of 2 and a single
    // assignment to msgParms[0]. A message without references gets no array, even with a binding
    // present. An implicit binding is not counted, so Code takes entry 0 in that case.
    const Case cases[] = {
        {"one reference",
         "Order &(1:) has no lines",
         kOpLogMessage,
         {{"Order", m_pQuantity}},
         At8({"{", "    object[] msgParms = new object[1];", "    msgParms[0] = " + Q + ".ToString() ;",
              "    " + logx("msgParms, ", "LOG"), "}"}),
         "Order {0} has no lines"},
        {"the host form, a reference past the bindings and an ampersand",
         "Order &1 of &3 & more",
         kOpLogMessage,
         {{"Order", m_pQuantity}},
         At8({"{", "    object[] msgParms = new object[1];", "    msgParms[0] = " + Q + ".ToString() ;",
              "    " + logx("msgParms, ", "LOG"), "}"}),
         "Order {0} of  & more"},
        {"the same reference twice",
         "&(1:) and &(1:)",
         kOpDialogMessage,
         {{"Order", m_pQuantity}},
         At8({"{", "    object[] msgParms = new object[1];", "    msgParms[0] = " + Q + ".ToString() ;",
              "    " + logx("msgParms, ", "DIALOG"), "}"}),
         "{0} and {0}"},
        {"braces, quotes and a backslash, no references",
         "{a} \"b\" c\\d */",
         kOpStatusMessage,
         {{"Order", m_pQuantity}},
         At8({"{", "    " + logx("", "STATUS"), "}"}),
         "{{a}} \\\"b\\\" c\\\\d */"},
        {"a reference past the bindings",
         "&(9:)x&(1:)",
         kOpLogMessage,
         {{"Order", m_pQuantity}, {"Work", m_pCode}},
         At8({"{", "    object[] msgParms = new object[2];", "    msgParms[0] = " + Q + ".ToString() ;",
              "    " + logx("msgParms, ", "LOG"), "}"}),
         "x{0}"},
        {"an implicit binding is not among the statement's",
         "&(1:) &(2:)",
         kOpLogMessage,
         {{"Order", m_pQuantity, 1}, {"Work", m_pCode}},
         At8({"{", "    object[] msgParms = new object[1];", "    msgParms[0] = " + C + ".ToString() ;",
              "    " + logx("msgParms, ", "LOG"), "}"}),
         "{0} {1}"},
        {"an enquiry",
         "Sure?",
         kOpEnquiryMessage,
         {},
         At8({"{",
              "    " + Expr("Apart", m_pQuantity) +
                  ".assign(new RyIntFld(M_RyApp.logx(getLocalisationProperty(\"<key>\"), RyApplication.ENQUIRY)));",
              "}"}),
         "Sure?"},
        {"a format without panel",
         "Total &(1:)",
         kOpFormatMessage,
         {{"Order", m_pQuantity}},
         At8({"{", "    object[] msgParms = new object[1];",
              "    msgParms[0] = " + Q + ".ToString() ; \n" + std::string(34, ' '),
              "    " + Expr("Work", m_pCode) + ".formatMessage(\"Total {0}\", msgParms);", "}"}),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObj* pMessage = Source(pk_TYPE_Message, "Message " + std::to_string(++m_iSource), c.pszText, {});
        // An enquiry returns its answer into a numeric field and a format writes its text into a
        // character field, so these two need a target; the other operations have none.
        const char* pszTarget = c.iCode == kOpEnquiryMessage ? "Apart" : c.iCode == kOpFormatMessage ? "Work" : nullptr;
        JnObj* pTargetField = c.iCode == kOpEnquiryMessage ? m_pQuantity : m_pCode;
        std::string strExpected = c.strBlock;
        // The key stands inside a C# string literal in the source, so it has to be escaped the
        // same way before it is put into the expected text.
        const std::string strKey = CSharpEscapeLiteral(sGetMsgImplName(pMessage).c_str());
        for (size_t i = 0; (i = strExpected.find("<key>", i)) != std::string::npos;) strExpected.replace(i, 5, strKey);
        const std::string strSource = Called(c.iCode, pMessage, pszTarget, pszTarget ? pTargetField : nullptr, c.args);
        EXPECT_EQ(iCount(strSource, strExpected), 1) << strExpected << "\n----\n" << strSource;
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = CompileFunction();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strSource;
    }
}

// Two statements of different operations use one message. The generator's list must hold it once,
// and its text must be in the run time's form: &(1:) becomes {0} and the braces of {no} are
// doubled.
TEST_F(CSharpSourceTest, TheMessageListKeepsEachMessageOnceWithItsFormatText)
{
    JnObj* pMessage = Source(pk_TYPE_Message, "Lines Missing", "Order &(1:) has {no} lines", {});
    {
        Diagram d(m_pFunction);
        AddCall(d, kOpLogMessage, pMessage, nullptr, nullptr, {{"Order", m_pQuantity}});
        AddCall(d, kOpDialogMessage, pMessage, nullptr, nullptr, {{"Order", m_pQuantity}});
        ASSERT_TRUE(d.Save());
    }
    RyCSharpGenerator gen(m_pFunction, 0);
    // The list and the texts are filled while the function is generated, so they are read only
    // after this call has succeeded.
    ASSERT_EQ(gen.Generate(), 1);
    ASSERT_EQ(gen.rkGetMessages().size(), 1u);
    EXPECT_EQ(gen.rkGetMessages().front(), pMessage);
    EXPECT_EQ(gen.rkGetMessageText(pMessage), "Order {0} has {{no}} lines");
}

// The messages' resource text: the model's path, an empty line and "name=text" per message,
// which resgen takes.
TEST_F(CSharpSourceTest, TheMessagesGoIntoTheResourceTextFile)
{
    // One message with a reference and braces and one of plain text, so that the converted and the
    // unchanged form both appear in the file.
    JnObj* pFirst = Source(pk_TYPE_Message, "Lines Missing", "Order &(1:) has {no} lines", {});
    JnObj* pSecond = Source(pk_TYPE_Message, "Stock Low", "Stock is low", {});
    {
        Diagram d(m_pFunction);
        AddCall(d, kOpLogMessage, pFirst, nullptr, nullptr, {{"Order", m_pQuantity}});
        AddCall(d, kOpLogMessage, pSecond, nullptr, nullptr, {});
        ASSERT_TRUE(d.Save());
    }
    RyCSharpGenerator gen(m_pFunction, 0);
    ASSERT_EQ(gen.Generate(), 1);
    std::string strFile;
    // The file is found by its extension anywhere below the source folder, so the test does not
    // depend on the file's name or place.
    for (const auto& entry : fs::recursive_directory_iterator(Src()))
        if (entry.path().extension() == ".restext") strFile = entry.path().string();
    ASSERT_FALSE(strFile.empty());
    const std::string str = ReadFileBytes(strFile);
    // Without an open local model the path in the heading is expected to be empty.
    const std::string strModel = JnAppLocalMdl() ? JnAppLocalMdl()->JNModelPath() : "";
    // The messages are expected in the order of their statements in the diagram. Exact equality
    // also rules out a second heading or further lines.
    EXPECT_EQ(str, "# GRP_MODEL=" + strModel + "\n\n" + sGetMsgImplName(pFirst).str() +
                       "=Order {0} has {{no}} lines\n" + sGetMsgImplName(pSecond).str() + "=Stock is low\n");
    // The content has been checked by now; only the conversion needs the tool.
    if (TarnCommandOutput("command -v resgen").empty()) GTEST_SKIP() << "no resgen";
    // Mono's resgen reads the text format by the extension ".txt" only.
    auto fConverts = [&](const std::string& strText, const char* pszName) {
        const std::string strIn = m_dir.File(std::string(pszName) + ".txt");
        const std::string strOut = m_dir.File(std::string(pszName) + ".resources");
        WriteFileBytes(strIn, strText);
        // The word is echoed only when resgen ends without an error. The output file is checked as
        // well, so neither a silent failure nor a stray message counts as success.
        return TarnCommandOutput("resgen '" + strIn + "' '" + strOut + "' 2>&1 && echo converted").find("converted") !=
                   std::string::npos &&
               fs::exists(strOut);
    };
    EXPECT_TRUE(fConverts(str, "messages"));
    // The judge refuses a line that is no name and value.
    EXPECT_FALSE(fConverts(str + "Stock is low\n", "damaged"));
}

// The object's code is placed where the statement stands, apart from what cannot be there: its
// using lines move out and are merged, and the lines between a section's start and end marks are
// left out of the code.
TEST_F(CSharpSourceTest, ASourceCodeObjectIsWrittenInPlaceWithItsUsingsAndSectionsSetApart)
{
    const std::string Q = Expr("Order", m_pQuantity);
    // The two using lines differ only in their blanks and must end up as one. The code is spread
    // around the sections, with "n++;" after the last one, to show that the text behind a section
    // is still taken.
    JnObj* pSource = Source(pk_TYPE_SourceCode, "Count Lines",
                            "using System.Text;\r\n  using  System.Text; \r\nint n = &(1:);\r\n\r\n"
                            "double p = 50%%;\r\n#events\r\nthis.Loaded += OnLoaded;\r\n#endevents\r\n"
                            "#panelmethods\r\nvoid OnLoaded() {}\r\n#endpanelmethods\r\nn++;",
                            {m_pQuantity});
    const std::string strSource =
        Called(kOpAPICall, pSource, nullptr, nullptr, {{"Order", m_pQuantity, 0, m_pQuantity}});
    std::string strCode;
    for (const std::string& str : CodeLines(strSource)) strCode += str + "\n";
    // The three code lines are expected directly below one another, with the reference replaced by
    // the field's expression and "%%" reduced to "%".
    EXPECT_EQ(iCount(strCode, At8({"int n = " + Q + ";", "double p = 50%;", "n++;"})), 1) << strSource;
    EXPECT_EQ(iCount(strCode, "using System.Text;\n"), 1) << strSource;
    EXPECT_EQ(iCount(strCode, "#events"), 0);
    // Covers both sections at once, as the event line and the panel method each contain this name.
    EXPECT_EQ(iCount(strCode, "OnLoaded"), 0) << strSource;

    // A script engine: the warning and no code.
    JnObj* pScript = Source(pk_TYPE_SourceCode, "Scripted", "MsgBox 1", {}, "VBSCRIPT");
    const int n = Messages("10107");
    const std::string strScripted = Called(kOpAPICall, pScript, nullptr, nullptr, {});
    EXPECT_EQ(Messages("10107"), n + 1);
    std::string strScriptCode;
    for (const std::string& str : CodeLines(strScripted)) strScriptCode += str + "\n";
    // The search is limited to the code lines, so the script's text appearing elsewhere in the
    // source would not count against it.
    EXPECT_EQ(iCount(strScriptCode, "MsgBox"), 0) << strScripted;
}

// ---- The text conversions of the XAML writers. ----

TEST(CSharpXamlText, EscapingBlanksAndColours)
{
    struct Case {
        const char* pszText;
        // How "&" before a letter is treated: 1 turns it into the "_" that marks an access key in
        // XAML, 2 drops it, and 0 keeps it as an ordinary character.
        int eMnemonic;
        const char* pszOut;
    };
    // With 1 and 2 a doubled "&&" stands for one ampersand, while with 0 both are kept and
    // escaped. "^" is a line break and becomes the entities for CR and LF; a backslash before it
    // keeps it as a character, so "a^b\^c" has one break and one "^". Backslash and t give the
    // entity for a tab, and "_amp;" is taken as an ampersand.
    for (const Case& c : {Case{"Save && &Exit", 1, "Save &amp; _Exit"}, Case{"Save && &Exit", 2, "Save &amp; Exit"},
                          Case{"Save && &Exit", 0, "Save &amp;&amp; &amp;Exit"}, Case{"a^b\\^c", 0, "a&#xd;&#xa;b^c"},
                          Case{"a^b\\^c", 1, "a&#xd;&#xa;b^c"}, Case{"a^b\\^c", 2, "a&#xd;&#xa;b^c"},
                          Case{"x_amp;y", 1, "x&amp;y"}, Case{"<\"it's\">\\t", 0, "&lt;&quot;it&apos;s&quot;&gt;&#9;"}})
        EXPECT_EQ(RyCSharpGenerator::strXamlEscape(RyString(c.pszText), c.eMnemonic).str(), c.pszOut)
            << c.pszText << " " << c.eMnemonic;
    // The blank is written as an entity, as XAML would otherwise be free to collapse or trim it.
    EXPECT_EQ(RyCSharpGenerator::strXamlBlanks(RyString("a b")).str(), "a&#32;b");
    // An empty text also gives one blank, so the result has content in either case.
    EXPECT_EQ(RyCSharpGenerator::strXamlBlanks(RyString("")).str(), "&#32;");
    // True only if the text is that one character and nothing else; a longer text that begins with
    // it and an empty text are both refused.
    EXPECT_TRUE(fEqualsChar(RyString("x"), 'x'));
    EXPECT_FALSE(fEqualsChar(RyString("xx"), 'x'));
    EXPECT_FALSE(fEqualsChar(RyString(""), 'x'));
}

TEST_F(CSharpSourceTest, AColourIsRgbHexOrASystemBrushByItsKey)
{
    RyCSharpGenerator gen(m_pFunction, 0);
    // The function takes the text together with its hash key, so both are derived from the same
    // string here.
    auto colour = [&](const char* psz) { return gen.strXamlColour(psz, surJnGetNameHashKey(psz)).str(); };
    EXPECT_EQ(colour("255,0,16"), "#FF0010");
    // Two parts are neither a colour of three parts nor a single number, and the result is empty.
    // An unknown number and a name give the same empty result further down.
    EXPECT_EQ(colour("1,2"), "");
    EXPECT_EQ(colour("5"), "{DynamicResource {x:Static SystemColors.WindowBrushKey}}");
    EXPECT_EQ(colour("99"), "");
    EXPECT_EQ(colour("blue"), "");
    // Parts outside 0 to 255 are limited to the nearest end: 300 becomes FF and -1 becomes 00.
    EXPECT_EQ(colour("300,-1,0"), "#FF0000");
}

// ---- Meta operations in a loop over the fields of a variable. ----

class CSharpMetaTest : public CSharpSourceTest {
protected:
    void SetUp() override
    {
        CSharpSourceTest::SetUp();
        // A fatal check in the base class ends only that class's SetUp, so without this test the
        // set-up would go on with a model that is not complete.
        if (HasFatalFailure()) return;
        // A field without a type of its own that includes three character fields; a statement on
        // it has to be carried out on each of the three.
        m_pPlace = Field("Place", nullptr, 0, -1, nullptr);
        for (const char* pszPart : {"Road", "Borough", "Postcode"})
            ModelObjects::Trp(m_pPlace, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 20, -1, nullptr));
        // Two variables of the same structure, so that one can be compared with the other atom by
        // atom.
        Variable(pk_VERB_FncLocalFld, "Spot", {m_pPlace});
        Variable(pk_VERB_FncLocalFld, "Spot Too", {m_pPlace});
        Variable(pk_VERB_FncLocalFld, "Counts", {m_pQuantity});
        Variable(pk_VERB_FncLocalFld, "Codes", {m_pCode});
    }
    // What the writer writes for the statement of the operation with its parameters, inside a
    // loop over the fields of the variable, at its first field.
    std::string Written(const char* pszLoopVar, int iCode, const std::vector<Param>& params,
                        const std::function<void(RyCSharpGenerator&, JnADBlock*)>& fnWrite, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            // The statement is added as a child of the loop, since it names no field itself and
            // works on the one the loop stands at.
            JnADBlock* pLoop = Add(d, kOpMetaForEachField, {{pszLoopVar, nullptr}});
            Add(d, iCode, params, pLoop);
            EXPECT_TRUE(d.Save());
        }
        RyCSharpGenerator gen(m_pFunction, 0);
        // Flattens the root's children and one level below them, so blocks[0] is the loop and
        // blocks[1] the statement.
        std::vector<JnADBlock*> blocks;
        if (gen.pkGetDiagram() && gen.pkGetDiagram()->pkGetRootBlock())
            for (JnADBlock* p : gen.pkGetDiagram()->pkGetRootBlock()->rkGetChildren()) {
                blocks.push_back(p);
                for (JnADBlock* pChild : p->rkGetChildren()) blocks.push_back(pChild);
            }
        EXPECT_EQ(blocks.size(), 2u);
        // The check above reports the failure but does not stop, and the code below indexes both
        // blocks.
        if (blocks.size() != 2) return "";
        EXPECT_TRUE(gen.fOpenOutput("meta", "C#", 0));
        // Beginning the loop does not yet stand on a field; the call after it moves to the first
        // one. Both must come before fnWrite, which relies on the loop's current field.
        EXPECT_TRUE(gen.rkGetMetaContext().fBeginMetaLoop(blocks[0]));
        EXPECT_TRUE(gen.rkGetMetaContext().fNextMetaLoop());
        fnWrite(gen, blocks[1]);
        const std::string strPath = gen.pszGetOutputPath();
        gen.CloseOutput();
        // The count belongs to the generator, which ends with this function, so it is handed out
        // here.
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return ReadFileBytes(strPath);
    }
    JnObj* m_pPlace = nullptr;
};

// "Spot" has the single field Place, but Place includes three others. The comment is written once
// for Place, and a call is written for each included field.
TEST_F(CSharpMetaTest, SetEmptyEmptiesEachAtomOfTheLoopsField)
{
    const std::string str =
        Written("Spot", kOpMeta2SetEmpty, {}, [](RyCSharpGenerator& gen, JnADBlock* p) { gen.GenMetaSetEmpty(8, p); });
    EXPECT_EQ(iCount(str, "// Set  Spot<Place> to empty\n"), 1) << str;
    // The total guards against additional calls, and the loop after it ties each of the three
    // calls to its own field.
    EXPECT_EQ(iCount(str, ".setEmpty();\n"), 3) << str;
    for (const char* pszPart : {"Road", "Borough", "Postcode"}) {
        JnObj* pPart = pk_TYPE_Field->FindObject(pszPart, nullptr, nullptr, -1, 0, 0);
        EXPECT_EQ(iCount(str, "        " + Expr("Spot", pPart) + ".setEmpty();\n"), 1) << pszPart << "\n" << str;
    }
    // Another operation writes nothing.
    EXPECT_EQ(Written("Spot", kOpMeta2SetEmpty, {},
                      [](RyCSharpGenerator& gen, JnADBlock*) { gen.GenMetaSetEmpty(8, nullptr); }),
              "");
}

// Set Value: a number quoted only for a character field, a value by its literal, a value whose
// field includes fields nothing at all; Value Test: the item's name on both sides of "EQ", the
// comparison with the value's literal or the number. The object is a meta variable's value.
TEST_F(CSharpMetaTest, SetValueAndValueTestWriteTheLiteralOfTheirField)
{
    JnObj* pSeven = Number("7");
    // A value that belongs to Quantity, as opposed to the plain number 7, so both ways of giving
    // the right-hand side are covered.
    JnObj* pTwo = Value(m_pQuantity, "Two", "2");
    const std::string strCode = Expr("Codes", m_pCode);
    const std::string strCount = Expr("Counts", m_pQuantity);
    struct Case {
        const char* pszLoop;
        int iCode;
        JnObj* pObject;
        // Parts to be found in the source, in any order. The name of the constant's member is left
        // open after "m_", so the assignment and the constant's creation are looked for
        // separately. An empty list means that nothing may be written.
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"Codes",
         kOpMeta2SetValue,
         pSeven,
         {"// Set  Codes<Code> = 7\n", "        " + strCode + ".assign(m_", "= new RyCharFld(\"7\");"}},
        {"Counts",
         kOpMeta2SetValue,
         pSeven,
         {"// Set  Counts<Quantity> = 7\n", "        " + strCount + ".assign(m_", "= new RyIntFld(7);"}},
        {"Counts", kOpMeta2SetValue, pTwo, {"// Set  Counts<Quantity> = m_", "        " + strCount + ".assign(m_"}},
        {"Codes",
         kOpMeta2IfValue,
         pSeven,
         {"// If  Codes<Code<>> EQ  Codes<Code<>>\n", "        if( " + strCode + ".isEqual( m_",
          "= new RyCharFld(\"7\");"}},
        {"Counts",
         kOpMeta2IfValue,
         pTwo,
         {"// If  Counts<Quantity<>> EQ  Counts<Quantity<>>\n", "        if( " + strCount + ".isEqual( m_",
          ") )\n        {\n", "            " + strCount + ".setEmpty();\n        }\n"}},
        // A value of a field that includes fields: nothing, not even the comment.
        {"Spot", kOpMeta2SetValue, Value(m_pPlace, "Somewhere", "x"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszLoop) + " " + std::to_string(c.iCode));
        {
            Diagram d(m_pFunction);
            // The definition has to come before the loop in the diagram, as the statement inside
            // refers to the value the meta variable holds at that point.
            Add(d, kOpMeta3Define, {{nullptr, c.pObject}});
            // The inner Add runs first and creates the loop, and its block is the parent of the
            // statement.
            JnADBlock* pStatement = Add(d, c.iCode, {{nullptr, c.pObject}}, Add(d, kOpMetaForEachField, {{c.pszLoop}}));
            // The value test gets a body, which makes its braces and the deeper indentation
            // visible; for Counts the emptied field is expected at twelve columns.
            if (c.iCode == kOpMeta2IfValue) Add(d, kOpMeta2SetEmpty, {}, pStatement);
            EXPECT_TRUE(d.Save());
        }
        // Starts at a value that is not 0, so the check below fails if Generate leaves the counter
        // untouched.
        int iErrors = -1;
        ASSERT_EQ(Generate(m_pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        const std::string str = ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
        for (const std::string& strPart : c.written)
            EXPECT_NE(str.find(strPart), std::string::npos) << strPart << "\n" << str;
        // The loop above checks nothing for an empty list, so here the absence of the comment and
        // of an assignment is tested.
        if (c.written.empty()) {
            EXPECT_EQ(str.find("// Set  Spot"), std::string::npos) << str;
            EXPECT_EQ(str.find(".assign("), std::string::npos) << str;
        }
        if (!fHaveCSharpCompiler()) continue;
        const CSharpSyntaxResult result = CompileFunction();
        EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
    }
}

// The meta statements carried out by the walker: a loop over a structure's fields, its
// generation-time tests joining one test per atom, set empty, set value and a value test,
// a meta assignment writing nothing; the function compiles.
TEST_F(CSharpMetaTest, TheWalkerCarriesOutTheMetaStatementsAndTheFunctionCompiles)
{
    // The function to be called gets a package and a diagram of its own before the caller is
    // generated.
    JnObj* pHelper = Function("Meta Helper", "Internal", "C#", "MetaHelp");
    Holds(Package("Orders"), pHelper);
    QuoteDiagram(pHelper);
    {
        Diagram d(m_pFunction);
        JnADBlock* pLoop = Add(d, kOpMetaForEachField, {{"Spot", nullptr}});
        // The inner Add creates the test below the loop and the outer one its body, so each of
        // these lines is one test with one statement in it.
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfEmpty, {}, pLoop));
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfNotEmpty, {}, pLoop));
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfNE, {{"Spot Too", nullptr}}, pLoop));
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfEQ, {{"Spot Too", nullptr}}, pLoop));
        Add(d, kOpMeta3Define, {{nullptr, Number("7")}});
        JnADBlock* pCodes = Add(d, kOpMetaForEachField, {{"Codes", nullptr}});
        Add(d, kOpMeta2SetValue, {{nullptr, Number("7")}}, pCodes);
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfValue, {{nullptr, Number("7")}}, pCodes));
        // Compares the loop's field with the variable the loop runs over.
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMeta2IfGT, {{"Codes", nullptr}}, pCodes));
        // A loop over a variable without fields writes none of its children.
        Add(d, kOpMeta2SetEmpty, {}, Add(d, kOpMetaForEachField, {{"Environment", nullptr}}));
        // A meta call of the function the meta variable holds.
        Add(d, kOpMeta3Define, {{nullptr, pHelper}});
        // The meta variable is redefined just before, from the number 7 to the helper function,
        // and the call depends on that order.
        Add(d, kOpMeta2Call, {{nullptr, pHelper}});
        EXPECT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(Generate(m_pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string str = ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    EXPECT_EQ(iCount(str, "// If  Spot<Place> is empty\n"), 1) << str;
    EXPECT_EQ(iCount(str, "// If  Spot<Place> is not empty\n"), 1) << str;
    EXPECT_EQ(iCount(str, "// If  Spot<Place> NE  Spot Too<Place>\n"), 1) << str;
    // Three atoms: three tests, joined by "&&" for is empty and EQ, by "||" for is not empty and NE.
    EXPECT_EQ(iCount(str, ".isEmpty() ) &&\n"), 2) << str;
    // Two and not three, as three tests have two joins between them. The second pair comes from
    // the test for not empty, which is written as a negated isEmpty.
    EXPECT_EQ(iCount(str, ".isEmpty() ) ||\n"), 2) << str;
    // Two joins from the test for not empty and two from NE, since both end their lines in the
    // same characters.
    EXPECT_EQ(iCount(str, ") ) ||\n"), 4) << str;
    EXPECT_EQ(iCount(str, ".isNotEqual("), 3) << str;
    // Three from the EQ test over the atoms of Place and one from the value test on Codes.
    EXPECT_EQ(iCount(str, ".isEqual( "), 3 + 1) << str;
    // The first negated test stands on the line of the "if", so only the second and third begin a
    // line of their own at twelve columns.
    EXPECT_EQ(iCount(str, "            ( !"), 2) << str;
    // Each test's body: the atoms emptied at eight columns further.
    EXPECT_EQ(iCount(str, "                " +
                              Expr("Spot", pk_TYPE_Field->FindObject("Road", nullptr, nullptr, -1, 0, 0)) +
                              ".setEmpty();\n"),
              4)
        << str;
    EXPECT_EQ(iCount(str, ".isGreaterThan("), 1) << str;
    // Three atoms in four tests, one field in two: the empty loop added none.
    EXPECT_EQ(iCount(str, ".setEmpty();\n"), 3 * 4 + 2) << str;
    EXPECT_EQ(iCount(str, "// Call Meta Helper"), 1) << str;
    EXPECT_EQ(iCount(str, "ryrun = getCallMgr().getRyRunnable("), 1) << str;
    EXPECT_EQ(iCount(str, "// Set  Codes<Code> = 7\n"), 1) << str;
    // The counts above have been checked without the compiler; the skip concerns the two compile
    // steps that follow.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    const CSharpSyntaxResult result = CompileFunction();
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
    // The judge refuses a test whose parenthesis is left open.
    std::string strBroken = str;
    // A parenthesis put in before the dot leaves the expression malformed, in a source that is
    // otherwise the one just compiled.
    const size_t iTest = strBroken.find(".isGreaterThan(");
    ASSERT_NE(iTest, std::string::npos);
    strBroken.insert(iTest, "(");
    // Overwrites the generated file, because CompileFunction works on the files on disk. It has to
    // be the last step, since the valid source is gone afterwards.
    WriteFileBytes(Folder() + "/Stmts_RyFnc.cs", strBroken);
    EXPECT_FALSE(CompileFunction().ok());
}
