// The SQL text of view access and the SQL scripts of views: statement lines by operation,
// direction and dialect, joins, select/omit conditions, the SQL strings file, and the view
// and index scripts.
#include "program/tests/cppsyntax.h"
#include "program/tests/dbgen_fixture.h"
#include "program/tests/pgserver.h"

#include "program/gen/base/dbfile/jnsqlgnr.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Ends the last line with a newline as well, so expected texts in the tests finish in "\n". An
// empty list gives an empty string, which is how a request that makes no statement shows up.
std::string Join(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}
} // namespace

// Fixture for statement texts and view scripts. A test calls OrderModel first, as the object
// members are null until then, adds views with View, and gets the text of one request through
// Statement. ReservedModel builds a model of its own and needs none of the members.
class SqlGenTest : public DbfModelTest {
protected:
    // Order (known by Order Number), Product (known by Product Code, with a name and a price)
    // and Order Line (owned by Order, known by Line Number, with a quantity, referring to
    // Product, whose name and price it shows).
    void OrderModel()
    {
        m_pOrder = ModelObjects::Obj("Order", pk_TYPE_Entity);
        m_pProduct = ModelObjects::Obj("Product", pk_TYPE_Entity);
        m_pLine = ModelObjects::Obj("Order Line", pk_TYPE_Entity);
        m_pOrderNo = Field("Order Number", "Numeric", "8");
        m_pLineNo = Field("Line Number", "Numeric", "4");
        m_pQuantity = Field("Quantity", "Numeric", "6");
        m_pCode = Field("Product Code", "Character", "6");
        m_pName = Field("Product Name", "Character", "30");
        m_pPrice = Field("Price", "Numeric", "9", "2");
        ModelObjects::Trp(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo);
        ModelObjects::Trp(m_pProduct, pk_VERB_EntKnownFld, m_pCode);
        ModelObjects::Trp(m_pProduct, pk_VERB_EntHasFld, m_pName);
        ModelObjects::Trp(m_pProduct, pk_VERB_EntHasFld, m_pPrice);
        // Ownership and reference bring foreign fields into Order Line: Order Number comes from
        // the owner and Product Code from the reference. They precede the line's own fields in the
        // generated column lists, and the line's own key comes last.
        ModelObjects::Trp(m_pLine, pk_VERB_EntOwnedEnt, m_pOrder);
        ModelObjects::Trp(m_pLine, pk_VERB_EntKnownFld, m_pLineNo);
        ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, m_pQuantity);
        // The reference triple is kept because other triples hang on it: the two shown fields
        // here, and the join type in the outer and inner join test.
        m_pRefers = ModelObjects::Trp(m_pLine, pk_VERB_EntRefersEnt, m_pProduct);
        ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pName);
        ModelObjects::Trp(m_pRefers, pk_VERB_TrpVirtualFld, m_pPrice);
        // Without a table for its entity a view has no tables, columns or keys to describe, as the
        // test of the lone view shows. The last argument is the name that appears in the SQL.
        m_tables = {Table(m_pOrder, "Orders", "ODBC", "ORDERS"), Table(m_pProduct, "Products", "ODBC", "PRODUCT"),
                    Table(m_pLine, "Order Lines", "ODBC", "ORDERLINE")};
    }
    // A view of the entity in the language, of the type, keyed by the fields in the order given.
    JnObj* View(JnObj* pEntity, const char* pszName, const char* pszLanguage, const char* pszType,
                std::vector<JnObj*> keys, const char* pszImpl)
    {
        // A null type sets no view type, an empty key list leaves the view without key triples,
        // and a null implementation name leaves both names to the caller.
        JnObj* pView = ModelObjects::Obj(pszName, pk_TYPE_View, pEntity);
        ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, Sys(pszLanguage));
        if (pszType) ModelObjects::Trp(pView, pk_VERB_VwTypeSys, Sys(pszType));
        if (!keys.empty()) Keyed(pView);
        // The precedence hangs on the key triple and not on the field, so one field can have
        // different places in different views. Precedence counts from 1: for Order Number and Line
        // Number the triples get 1 and 2.
        for (size_t i = 0; i < keys.size(); ++i)
            ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwKeyFld, keys[i]), pk_VERB_TrpPrecedenceNbr,
                              ModelObjects::Obj(std::to_string(i + 1).c_str(), pk_TYPE_Number));
        if (pszImpl) {
            // One name object serves as file name and as SQL name, so ORDERVW is found in
            // ORDERVW.sql. A test that needs them to differ passes null and adds the two triples
            // itself.
            JnObj* pName = ModelObjects::Obj(pszImpl, pk_TYPE_Name);
            ModelObjects::Trp(pView, pk_VERB_VwFileNme, pName);
            ModelObjects::Trp(pView, pk_VERB_VwImplNme, pName);
        }
        return pView;
    }
    // A value of the field named apart from its literal.
    JnObj* Literal(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        // A value that could not be made gives a null property, and the check below then fails
        // without dereferencing it. The length passed leaves out the terminating zero.
        JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral))));
        return pValue;
    }
    // Keyed by the fields its key triples name.
    void Keyed(JnObj* pView) { ModelObjects::Trp(pView, pk_VERB_VwOrderedSys, Sys("Selected")); }
    // Names the databases reserve: the table GROUP of an entity known by Order, with Select,
    // Desc, Pragma (reserved by SQLite alone), a field whose name holds an apostrophe and one
    // whose SQL name has 128 characters; the view SELECT keyed by Order, with its index, and
    // the table's access view. The scripts' paths, the view and the access view.
    std::vector<std::string> ReservedModel(JnObj*& rpView, JnObj*& rpAccess)
    {
        // Set before the scripts are generated, since the paths returned at the end are built from
        // the same directory and extension.
        Options("ODBCView", {{"sourcedir", "src/odbc"}, {"sourceext", "sql"}});
        JnObj* pClause = ModelObjects::Obj("Clause", pk_TYPE_Entity);
        JnObj* pOrder = Field("Order", "Numeric", "8");
        ModelObjects::Trp(pClause, pk_VERB_EntKnownFld, pOrder);
        JnObj* pLong = Field("Long", "Numeric", "4");
        // "LONG_" has 5 characters and 123 more follow, which makes the 128.
        ModelObjects::Trp(pLong, pk_VERB_FldImplNme,
                          ModelObjects::Obj(("LONG_" + std::string(123, 'X')).c_str(), pk_TYPE_Name));
        for (JnObj* p : {Field("Select", "Character", "10"), Field("Desc", "Character", "20"),
                         Field("Pragma", "Numeric", "6"), Field("O'Brien Name", "Character", "12"), pLong})
            ModelObjects::Trp(pClause, pk_VERB_EntHasFld, p);
        JnObj* pTable = Table(pClause, "Clauses", "ODBC", "GROUP");
        rpView = View(pClause, "Select View", "ODBC", "Real", {pOrder}, "SELECT");
        ModelObjects::Trp(rpView, pk_VERB_VwIndexSys, Sys("Yes"));
        // A view of this type gets no CREATE VIEW; its statements go to the table itself. Its
        // script is therefore not generated here and is not among the returned paths.
        rpAccess = View(pClause, "Clause Access", "ODBC", "Table_access", {pOrder}, "CLAUSEACC");
        EXPECT_EQ(fGenerateDbFile(pTable), 1);
        EXPECT_EQ(fGenerateDbFile(rpView), 1);
        // The table's script comes first: the view and its index need the table when the scripts
        // run in this order, and ExpectQuotedNames takes index 0 for the table and index 1 for the
        // view.
        return {Src() + "/odbc/GROUP.sql", Src() + "/odbc/SELECT.sql"};
    }
    std::string Statement(JnObj* pView, int iFlavor, int iOperation, int iDirection, int iKeys)
    {
        // A new description and generator for each call, so triples or options changed between two
        // calls show in the next statement. The request list stays empty because the request goes
        // straight to BuildStatement, whose lines TakeLines then hands over.
        JnSQLVwInfo info(pView, iFlavor, nullptr);
        std::vector<JnSQLRequest> requests;
        JnSQLGnr gnr(&requests, &info, &info);
        gnr.BuildStatement({"V", iOperation, iDirection, iKeys});
        return Join(gnr.TakeLines());
    }

    JnObj* m_pOrder = nullptr;
    JnObj* m_pProduct = nullptr;
    JnObj* m_pLine = nullptr;
    JnObj* m_pOrderNo = nullptr;
    JnObj* m_pLineNo = nullptr;
    JnObj* m_pQuantity = nullptr;
    JnObj* m_pCode = nullptr;
    JnObj* m_pName = nullptr;
    JnObj* m_pPrice = nullptr;
    JnTriple* m_pRefers = nullptr;
    std::vector<JnObj*> m_tables;
};

namespace {
// The expected texts are compared character by character, so the blanks before line breaks and the
// places of the breaks count. T1 is the line's table and T2 the product's; the two product columns
// it shows are the ones read from T2.
const char kJoinSelect[] = "SELECT T1.ORDER_NUMBER, T1.PRODUCT_CODE, T2.PRODUCT_NAME, T2.PRICE, \n"
                           "    T1.QUANTITY, T1.LINE_NUMBER \n";
// The outer join in ODBC's escape syntax, which a driver turns into its database's own form.
// ORDERLINE stands on the left, so a line without a matching product still comes back.
const char kOdbcJoin[] = "FROM \n"
                         "    {oj  ORDERLINE T1\n"
                         "         LEFT OUTER JOIN\n"
                         "         PRODUCT T2\n"
                         "     ON  T1.PRODUCT_CODE = T2.PRODUCT_CODE\n"
                         "    }\n";
// Ends in WHERE because the join condition, with Oracle's (+) on the product's side, follows it,
// and the key conditions are then added with AND.
const char kOracleJoin[] = "FROM \n"
                           "    ORDERLINE T1, \n"
                           "    PRODUCT T2\n"
                           "WHERE \n";
const char kForUpdate[] = "FOR UPDATE OF T1.ORDER_NUMBER, T1.PRODUCT_CODE, T2.PRODUCT_NAME, T2.PRICE, \n"
                          "    T1.QUANTITY, T1.LINE_NUMBER \n";
// Names both keys of the view even where a request binds just one of them or none; the number of
// keys in a request limits the condition and not the order.
const char kOrderBy[] = "ORDER BY T1.ORDER_NUMBER, T1.LINE_NUMBER \n";

// The trimmed lines joined by blanks: a condition however it was broken.
std::string OneLine(const std::string& str)
{
    // Cuts at line breaks and puts one blank between the pieces. The trailing line break of a
    // statement adds nothing, because i is then past the end. Blanks inside a line stay, so
    // "LINE_NUMBER  DESC" keeps its two.
    std::string out;
    size_t i = 0;
    while (i < str.size()) {
        size_t n = str.find('\n', i);
        if (n == std::string::npos) n = str.size();
        std::string strLine = str.substr(i, n - i);
        // On a line of blanks alone the first erase gets npos as its count and clears the line; in
        // the second one npos + 1 wraps to 0, which is harmless on the empty string.
        strLine.erase(0, strLine.find_first_not_of(' '));
        strLine.erase(strLine.find_last_not_of(' ') + 1);
        if (!out.empty()) out += ' ';
        out += strLine;
        i = n + 1;
    }
    return out;
}
} // namespace

// One view, many requests: the statement of each row has to match exactly. Together the rows show
// which parts of a statement depend on the operation, which on the direction and which on the
// dialect.
TEST_F(SqlGenTest, StatementsOfATableAccessViewWithAJoinFollowTheirOperationAndDialect)
{
    OrderModel();
    JnObj* pLines = View(m_pLine, "Line Access", "ODBC", "Table_access", {m_pOrderNo, m_pLineNo}, "LINEACC");
    // For a fetch and for DeleteKey iKeys counts the leading key fields compared: 2 gives both, 1
    // gives ORDER_NUMBER alone. Update and Delete compare the full key even with 0, and the String
    // operations write no key condition whatever the count.
    struct Case {
        int iFlavor;
        int iOperation;
        int iDirection;
        int iKeys;
        std::string strExpected;
    };
    // ODBC marks parameters with "?", Oracle with ":X". A greater-than over two keys has three
    // marks, as ORDER_NUMBER is compared once with > and once with =, so a caller binds the order
    // number twice. For less-than the order turns to DESC, which brings the row nearest before the
    // given key first. Insert, update and delete use plain column names without T1 or T2.
    const Case cases[] = {
        {kSqlODBC, kSqlOpFetch, kSqlDirEQ, 2,
         std::string(kJoinSelect) + kOdbcJoin + "WHERE \n    ( T1.ORDER_NUMBER = ? ) AND ( T1.LINE_NUMBER = ? )\n" +
             kOrderBy},
        {kSqlOracle, kSqlOpFetch, kSqlDirEQ, 1,
         std::string(kJoinSelect) + kOracleJoin +
             "    T1.PRODUCT_CODE = T2.PRODUCT_CODE (+) AND ( T1.ORDER_NUMBER = :X )\n" + kOrderBy},
        {kSqlODBC, kSqlOpFetch, kSqlDirGT, 2,
         std::string(kJoinSelect) + kOdbcJoin +
             "WHERE \n    ( ( T1.ORDER_NUMBER > ? ) OR \n    ( T1.ORDER_NUMBER = ? AND T1.LINE_NUMBER > ? ) )\n" +
             kOrderBy},
        {kSqlODBC, kSqlOpFetch, kSqlDirLT, 1,
         std::string(kJoinSelect) + kOdbcJoin + "WHERE \n    ( ( T1.ORDER_NUMBER < ? ) )\n" +
             "ORDER BY T1.ORDER_NUMBER  DESC, T1.LINE_NUMBER  DESC \n"},
        // Without a WHERE of its own a key range opens one.
        {kSqlODBC, kSqlOpSelectString, kSqlDirEQ, 0, std::string(kJoinSelect) + kOdbcJoin + kOrderBy},
        // ODBC ends a statement for update after its column list; Oracle keeps the order.
        {kSqlODBC, kSqlOpFetchForUpdate, kSqlDirEQ, 1,
         std::string(kJoinSelect) + kOdbcJoin + "WHERE \n    ( T1.ORDER_NUMBER = ? )\n" + kForUpdate},
        {kSqlOracle, kSqlOpFetchForUpdate, kSqlDirEQ, 1,
         std::string(kJoinSelect) + kOracleJoin +
             "    T1.PRODUCT_CODE = T2.PRODUCT_CODE (+) AND ( T1.ORDER_NUMBER = :X )\n" + kForUpdate + kOrderBy},
        {kSqlODBC, kSqlOpInsert, kSqlDirEQ, 0,
         "INSERT INTO ORDERLINE ( ORDER_NUMBER, PRODUCT_CODE, PRODUCT_NAME, PRICE, \n"
         "    QUANTITY, LINE_NUMBER )\nVALUES ( ?, ?, ?, ?, ?, ? )\n"},
        {kSqlODBC, kSqlOpUpdate, kSqlDirEQ, 0,
         "UPDATE ORDERLINE\nSET ORDER_NUMBER=?, PRODUCT_CODE=?, PRODUCT_NAME=?, PRICE=?, QUANTITY=?, \n"
         "    LINE_NUMBER=? \nWHERE \n    ( ORDER_NUMBER = ? ) AND ( LINE_NUMBER = ? )\n"},
        {kSqlOracle, kSqlOpUpdateString, kSqlDirEQ, 2,
         "UPDATE ORDERLINE\nSET ORDER_NUMBER=:X, PRODUCT_CODE=:X, PRODUCT_NAME=:X, PRICE=:X, QUANTITY=:X, \n"
         "    LINE_NUMBER=:X \n"},
        {kSqlODBC, kSqlOpDeleteKey, kSqlDirEQ, 1, "DELETE FROM ORDERLINE\nWHERE \n    ( ORDER_NUMBER = ? )\n"},
        {kSqlODBC, kSqlOpDelete, kSqlDirEQ, 0,
         "DELETE FROM ORDERLINE\nWHERE \n    ( ORDER_NUMBER = ? ) AND ( LINE_NUMBER = ? )\n"},
        {kSqlODBC, kSqlOpDeleteString, kSqlDirEQ, 2, "DELETE FROM ORDERLINE\n"},
        // Requests that make no statement.
        {kSqlODBC, kSqlOpCommit, kSqlDirEQ, 0, ""},
    };
    for (const Case& c : cases) {
        // A failing comparison reports the same source line for each row; the trace tells them
        // apart by operation, direction, key count and dialect.
        SCOPED_TRACE(std::string(pszJnSQLOperationText(c.iOperation)) + pszJnSQLDirectionText(c.iDirection) +
                     std::to_string(c.iKeys) + " flavour " + std::to_string(c.iFlavor));
        EXPECT_EQ(Statement(pLines, c.iFlavor, c.iOperation, c.iDirection, c.iKeys), c.strExpected);
    }
}

// Checks how a range over several keys is spelled out, and that a key sorted downwards exchanges
// the comparison signs as well as the order.
TEST_F(SqlGenTest, KeyRangesCompareEachLeadingGroupAndADescendingKeyTurnsItsOperators)
{
    OrderModel();
    JnObj* pReal = View(m_pLine, "Line View", "ODBC", "Real", {m_pOrderNo, m_pLineNo, m_pQuantity}, "LINEVW");
    // With three keys the range becomes three alternatives: the first key greater, or the first
    // equal and the second greater, or the first two equal and the third greater. That makes 1 + 2
    // + 3 = 6 parameters, to be bound in that order.
    EXPECT_EQ(OneLine(Statement(pReal, kSqlODBC, kSqlOpFetch, kSqlDirGT, 3)),
              "SELECT ORDER_NUMBER, PRODUCT_CODE, PRODUCT_NAME, PRICE, QUANTITY, LINE_NUMBER FROM LINEVW WHERE "
              "( ( ORDER_NUMBER > ? ) OR ( ORDER_NUMBER = ? AND LINE_NUMBER > ? ) OR "
              "( ORDER_NUMBER = ? AND LINE_NUMBER = ? AND QUANTITY > ? ) ) "
              "ORDER BY ORDER_NUMBER, LINE_NUMBER, QUANTITY");
    // The view's own name, no table numbers.
    EXPECT_EQ(Statement(pReal, kSqlODBC, kSqlOpDeleteKey, kSqlDirEQ, 2),
              "DELETE FROM LINEVW\nWHERE \n    ( ORDER_NUMBER = ? ) AND ( LINE_NUMBER = ? )\n");

    // Given no keys, View leaves the ordering out, so Keyed is called by hand; the key triple is
    // built here because it has to carry the Descending mark.
    JnObj* pDown = View(m_pLine, "Lines Down", "ODBC", "Real", {}, "LINEDOWN");
    Keyed(pDown);
    ModelObjects::Trp(ModelObjects::Trp(pDown, pk_VERB_VwKeyFld, m_pLineNo), pk_VERB_TrpCollatesSys, Sys("Descending"));
    struct Case {
        int iDirection;
        const char* pszCondition;
        const char* pszOrder;
    };
    const Case cases[] = {
        {kSqlDirGT, "( ( LINE_NUMBER < ? ) )", "ORDER BY LINE_NUMBER  DESC"},
        {kSqlDirGE, "( ( LINE_NUMBER <= ? ) )", "ORDER BY LINE_NUMBER  DESC"},
        {kSqlDirLT, "( ( LINE_NUMBER > ? ) )", "ORDER BY LINE_NUMBER"},
        {kSqlDirLE, "( ( LINE_NUMBER >= ? ) )", "ORDER BY LINE_NUMBER"},
        // NEXT and PREV carry no key conditions.
        {kSqlDirNext, "", "ORDER BY LINE_NUMBER  DESC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pszJnSQLDirectionText(c.iDirection));
        const std::string str = OneLine(Statement(pDown, kSqlODBC, kSqlOpFetch, c.iDirection, 1));
        // The searched text starts at FROM, so the condition has to stand directly behind the
        // view's name, and WHERE is expected just where there is a condition.
        EXPECT_NE(str.find(std::string("FROM LINEDOWN ") + (*c.pszCondition ? "WHERE " : "") + c.pszCondition),
                  std::string::npos)
            << str;
        // Compared to the end of the text, so a DESC that is missing or left over makes a
        // difference. The blank in "ORDER BY" keeps the search from stopping at ORDER_NUMBER.
        EXPECT_EQ(str.substr(str.find("ORDER BY")), c.pszOrder);
    }
}

// The views of the earlier join test set no join type and get the left outer join. Here the type
// is set explicitly, first to Full and then to Inner.
TEST_F(SqlGenTest, AFullOuterJoinIsWrittenAsALeftJoinWithAWarning)
{
    OrderModel();
    JnObj* pFull = View(m_pLine, "Full Lines", "JDBC", "Table_access", {m_pOrderNo}, "FULLLINES");
    // The view's join triple has the reference triple as its object, so the type applies to this
    // one join and not to the product table in general.
    ModelObjects::Trp(ModelObjects::Trp(pFull, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Full"));
    const std::string str = Statement(pFull, kSqlJDBC, kSqlOpFetch, kSqlDirEQ, 1);
    EXPECT_NE(str.find(kOdbcJoin), std::string::npos) << str;
    EXPECT_EQ(Messages("W-SQL-9127").size(), 1u);
    // The warning names the view, which tells a modeller where the requested join was replaced.
    EXPECT_NE(Messages("W-SQL-9127").front().find("Full Lines"), std::string::npos);

    // An inner join is no outer join: both tables listed, the join condition after WHERE.
    JnObj* pInner = View(m_pLine, "Inner Lines", "ODBC", "Table_access", {m_pOrderNo}, "INNERLINES");
    ModelObjects::Trp(ModelObjects::Trp(pInner, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));
    // The join condition comes before the key condition in one WHERE. The select list is the same
    // as for the outer join, while the order holds the single key this view has.
    EXPECT_EQ(Statement(pInner, kSqlODBC, kSqlOpFetch, kSqlDirEQ, 1),
              std::string(kJoinSelect) +
                  "FROM \n    ORDERLINE T1, \n    PRODUCT T2\nWHERE \n    T1.PRODUCT_CODE = T2.PRODUCT_CODE AND "
                  "( T1.ORDER_NUMBER = ? )\nORDER BY T1.ORDER_NUMBER \n");
}

TEST_F(SqlGenTest, StatementNamesAndLiteralsForTheOtherGenerators)
{
    // The name is put together from a fixed prefix, the request's name, operation, direction and
    // key count: "SQLStrings" + "CUST" + "Fetch" + "EQ" + "1". The strings file declares its
    // variables under the same scheme, so a change here also changes that file. No model is needed
    // yet.
    EXPECT_EQ(JnODBCSQLGnr::StringName({"CUST", kSqlOpFetch, kSqlDirEQ, 1}), "SQLStringsCUSTFetchEQ1");
    EXPECT_EQ(JnODBCSQLGnr::StringName({"ORD", kSqlOpDeleteKey, kSqlDirEQ, 2}), "SQLStringsORDDeleteKeyEQ2");
    OrderModel();
    JnObj* pReal = View(m_pOrder, "Order View", "ODBC", "Real", {m_pOrderNo}, "ORDERVW");
    JnSQLVwInfo info(pReal, kSqlODBC, nullptr);
    std::vector<JnSQLRequest> requests;
    JnSQLGnr gnr(&requests, &info, &info);
    // The literal form turns each line of the statement into a quoted piece and joins the pieces
    // with "+". The indentation of the condition is dropped, and a blank before the closing quote
    // keeps "ORDERVW" and "WHERE" apart once the pieces are joined.
    EXPECT_EQ(gnr.sGetStatementLiteral({"V", kSqlOpDeleteKey, kSqlDirEQ, 1}),
              "\"DELETE FROM ORDERVW \" + \n\t\t\t\t\t\t\t\t\t\"WHERE \" + \n\t\t\t\t\t\t\t\t\t"
              "\"( ORDER_NUMBER = ? ) \"");
    // The masks carry their single quotes with them, so they can be placed in an SQL text as they
    // are.
    EXPECT_EQ(std::string(pszOracleFormatMask('d')), "'YYYY-MM-DD'");
    EXPECT_EQ(std::string(pszOracleFormatMask('p')), "'YYYY-MM-DD HH24:MI:SS'");
}

// Follows one status field from its states through sets to the WHERE clause, in the plain and in
// the grouped form, and then to the generated strings file, where the same statement has to
// survive as C string literals.
TEST_F(SqlGenTest, SelectedAndOmittedSetsBecomeConditionsAndTheStringsFileKeepsTheirLiteralsWhole)
{
    OrderModel();
    Options("WinCFunction", {{"sourcedir", "src/winc"}, {"sourceext", "cpp"}});
    // Open orders have a status holding a double quote and a backslash; held or empty ones
    // are omitted.
    JnObj* pStatus = Field("Order Status", "Character", "3");
    ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, pStatus);
    JnObj* pOpen = ModelObjects::Obj("Open", pk_TYPE_State, pStatus);
    // The value's name differs from its literal on purpose: the SQL has to show the literal, and
    // its two awkward characters test the escaping in the strings file.
    ModelObjects::Trp(pOpen, pk_VERB_SteIsEQVal, Literal(pStatus, "Open Value", "O\"\\"));
    JnObj* pHeld = ModelObjects::Obj("Held", pk_TYPE_State, pStatus);
    ModelObjects::Trp(pHeld, pk_VERB_SteIsEQVal, Value(pStatus, "H"));
    JnObj* pNull = Value(pStatus, "N");
    // Makes "N" the field's null value. A state that compares with this value is written as a test
    // for NULL, so the letter itself does not turn up in the expected SQL.
    ModelObjects::Trp(pStatus, pk_VERB_FldNullVal, pNull);
    JnObj* pEmpty = ModelObjects::Obj("Empty", pk_TYPE_State, pStatus);
    ModelObjects::Trp(pEmpty, pk_VERB_SteIsNEVal, pNull);
    // The selected set holds one state and the omitted set two, so the expected texts show both
    // how states within a set are combined and how the two sets are joined.
    JnObj* pSetOpen = ModelObjects::Obj("Open Orders", pk_TYPE_Set, m_pOrder);
    ModelObjects::Trp(pSetOpen, pk_VERB_SetMaySte, pOpen);
    JnObj* pSetHeld = ModelObjects::Obj("Held Orders", pk_TYPE_Set, m_pOrder);
    ModelObjects::Trp(pSetHeld, pk_VERB_SetIsSte, pHeld);
    ModelObjects::Trp(pSetHeld, pk_VERB_SetIsSte, pEmpty);
    JnObj* pView = View(m_pOrder, "Open View", "ODBC", "Real", {m_pOrderNo}, "OPENVW");
    ModelObjects::Trp(pView, pk_VERB_VwSelectsSet, pSetOpen);
    ModelObjects::Trp(pView, pk_VERB_VwOmitsSet, pSetHeld);

    // The key condition comes first and the set conditions follow behind AND. The state of the
    // selected set stands as it is, while each state of the omitted set is preceded by NOT. In the
    // SQL the double quote and the backslash of the literal are unchanged; the extra backslashes
    // belong to this C++ source.
    EXPECT_EQ(Statement(pView, kSqlODBC, kSqlOpFetch, kSqlDirEQ, 1),
              "SELECT ORDER_STATUS, ORDER_NUMBER \n"
              "FROM OPENVW\n"
              "WHERE \n"
              "    ( ORDER_NUMBER = ? ) AND \n"
              "  ( ( ORDER_STATUS = 'O\"\\' ) AND ( NOT ORDER_STATUS = 'H' )\n"
              "     OR  ( NOT ORDER_STATUS IS NOT NULL  ) )\n"
              "ORDER BY ORDER_NUMBER \n");
    // Without a key condition the selection opens the WHERE.
    EXPECT_EQ(OneLine(Statement(pView, kSqlODBC, kSqlOpSelectString, kSqlDirEQ, 0)),
              "SELECT ORDER_STATUS, ORDER_NUMBER FROM OPENVW WHERE ( ( ORDER_STATUS = 'O\"\\' ) AND "
              "( NOT ORDER_STATUS = 'H' ) OR  ( NOT ORDER_STATUS IS NOT NULL  ) ) ORDER BY ORDER_NUMBER");

    // The grouped form, the option read without regard to case: each set in its own group.
    Options("Options", {{"SelectOmit_For_SQL", "TRUE"}});
    // The same view and request as before: Statement describes the view again on each call, so the
    // changed option takes effect at once.
    EXPECT_EQ(Statement(pView, kSqlODBC, kSqlOpFetch, kSqlDirEQ, 1),
              "SELECT ORDER_STATUS, ORDER_NUMBER \n"
              "FROM OPENVW\n"
              "WHERE \n"
              "    ( ORDER_NUMBER = ? ) AND \n"
              "  ((( ORDER_STATUS = 'O\"\\' ) ) OR  (( NOT ORDER_STATUS = 'H' ) OR \n"
              "    ( NOT ORDER_STATUS IS NOT NULL  ) ) )\n"
              "ORDER BY ORDER_NUMBER \n");
    // Set back because the strings file below is expected in the ungrouped form.
    Options("Options", {{"SelectOmit_For_SQL", "No"}});

    // The function gives the strings file its place: the name LISTORD and the language WinC lead
    // to LISTORD.str in the directory set for WinC functions above.
    JnObj* pFunction = ModelObjects::Obj("List Orders", pk_TYPE_Function);
    ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj("LISTORD", pk_TYPE_Name));
    ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Sys("WinC"));
    JnGnr owner(pFunction, nullptr, 255);
    JnSQLVwInfo info(pView, kSqlODBC, nullptr);
    // Two kinds of request, one with key parameters and one without, so the file holds two strings
    // and two access functions. GenerateFile works from this list, unlike the single statements
    // above.
    std::vector<JnSQLRequest> requests = {{"ORD", kSqlOpFetch, kSqlDirEQ, 1}, {"ORD", kSqlOpInsert, kSqlDirEQ, 0}};
    JnODBCSQLGnr gnr(&requests, &owner, &info);
    ASSERT_EQ(gnr.GenerateFile(0), 1);
    const std::string strFile = Src() + "/winc/LISTORD.str";
    const std::string strStrings = ReadFileBytes(strFile);
    for (const char* pszPart :
         {"static char* SQLStringsORDFetchEQ1 = \n\"SELECT ORDER_STATUS, ORDER_NUMBER \"\n",
          "\"( ( ORDER_STATUS = 'O\\\"\\\\' ) AND ( NOT ORDER_STATUS = 'H' ) \"\n", "\"VALUES ( ?, ? ) \"\n;\n",
          "static char* FUNCODBCORDInsertEQ0();\n", "extern char* SQLStringsORDFetchEQ1;\n",
          "static char* FUNCODBCORDFetchEQ1()\n{\n    return SQLStringsORDFetchEQ1;\n}\n"})
        EXPECT_NE(strStrings.find(pszPart), std::string::npos) << pszPart << "\n" << strStrings;
    // The file compiles as a source that includes it.
    const std::string strSource = Src() + "/winc/listord_check.cpp";
    // Includes the file as a program would and calls both functions. A quote left unescaped or a
    // missing semicolon, which the searches above could overlook, shows up as a syntax error.
    WriteFileBytes(strSource, "#include \"LISTORD.str\"\nconst char* Use() { return FUNCODBCORDFetchEQ1(); }\n"
                              "const char* UseInsert() { return FUNCODBCORDInsertEQ0(); }\n");
    const CppSyntaxResult result = CheckCppSyntax(strSource);
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << strStrings;
}

// Generates four view scripts: one for a view that has no statement of its own, one over a single
// table, one Oracle join and one with a very long name, each with the index its settings ask for.
TEST_F(SqlGenTest, ViewScriptsWriteTheirStatementAndIndexAsTheViewAsks)
{
    OrderModel();
    // The second letter picks the directory: "ODBCView" has D there, "OracleView" has r.
    for (const char* pszKey : {"ODBCView", "OracleView"})
        Options(pszKey, {{"sourcedir", pszKey[1] == 'D' ? "src/odbc" : "src/oracle"}, {"sourceext", "sql"}});
    JnObj* pAccess = View(m_pLine, "Line Access", "ODBC", "Table_access", {m_pOrderNo, m_pLineNo}, "LINEACC");
    JnObj* pReal = View(m_pOrder, "Order View", "ODBC", "Real", {m_pOrderNo}, "ORDERVW");
    ModelObjects::Trp(pReal, pk_VERB_VwIndexSys, Sys("Yes"));
    JnObj* pJoin = View(m_pLine, "Line Join", "Oracle", "Real", {m_pOrderNo, m_pLineNo}, "LINEJOIN");
    ModelObjects::Trp(pJoin, pk_VERB_VwIndexSys, Sys("Yes"));
    // Without this triple the index is created UNIQUE, as Order View shows; No takes the word
    // away.
    ModelObjects::Trp(pJoin, pk_VERB_VwUniqueSys, Sys("No"));
    // Longer than an index name may become: the expected name keeps 29 of the 40 letters and adds
    // "_IX", 32 characters in all. The view gets a short file name apart from its SQL name so that
    // the script stays easy to find.
    const std::string strLong(40, 'L');
    JnObj* pLong = View(m_pOrder, "Long View", "ODBC", "Real", {m_pOrderNo}, nullptr);
    ModelObjects::Trp(pLong, pk_VERB_VwFileNme, ModelObjects::Obj("LONGVW", pk_TYPE_Name));
    ModelObjects::Trp(pLong, pk_VERB_VwImplNme, ModelObjects::Obj(strLong.c_str(), pk_TYPE_Name));
    ModelObjects::Trp(pLong, pk_VERB_VwIndexSys, Sys("Yes"));
    struct Case {
        JnObj* pView;
        const char* pszFile;
        std::string strBody;
    };
    // The access view's script holds a remark and no statement. Otherwise #BEGIN and #END enclose
    // each statement, and the #BEGIN of an index names its table too. The index is built on the
    // table beneath the view, for Line Join on ORDERLINE alone, whose two columns are the view's
    // keys.
    const Case cases[] = {
        {pAccess, "odbc/LINEACC.sql", "-- View LINEACC is of type Table_access. No view generated.\n\n"},
        {pReal, "odbc/ORDERVW.sql",
         "#BEGIN VIEW ORDERVW\nCREATE VIEW ORDERVW AS\nSELECT\nT1.ORDER_NUMBER\nFROM ORDERS T1\n#END\n\n\n"
         "#BEGIN INDEX ORDERVW_IX ORDERS\nCREATE UNIQUE INDEX ORDERVW_IX ON ORDERS (\n    ORDER_NUMBER\n)\n#END\n\n"},
        {pJoin, "oracle/LINEJOIN.sql",
         "#BEGIN VIEW LINEJOIN\nCREATE VIEW LINEJOIN (\n    ORDER_NUMBER,\n    PRODUCT_CODE,\n    PRODUCT_NAME,\n"
         "    PRICE,\n    QUANTITY,\n    LINE_NUMBER\n) AS\nSELECT\nT1.ORDER_NUMBER,\nT1.PRODUCT_CODE,\n"
         "T2.PRODUCT_NAME,\nT2.PRICE,\nT1.QUANTITY,\nT1.LINE_NUMBER\nFROM\nORDERLINE T1,\nPRODUCT T2\nWHERE\n"
         "T1.PRODUCT_CODE = T2.PRODUCT_CODE (+)\n#END\n\n\n#BEGIN INDEX LINEJOIN_IX ORDERLINE\n"
         "CREATE INDEX LINEJOIN_IX ON ORDERLINE (\n    ORDER_NUMBER,\n    LINE_NUMBER\n)\n#END\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        EXPECT_EQ(fGenerateDbFile(c.pView), 1);
        const std::string strScript = ReadFileBytes(Src() + "/" + c.pszFile);
        // The header ends with an empty comment line and a blank line. The comparison starts right
        // behind these, so what the header says does not matter here.
        const size_t iBody = strScript.find("-- \n\n");
        ASSERT_NE(iBody, std::string::npos) << strScript;
        EXPECT_EQ(strScript.substr(strScript.find("\n\n", iBody) + 2), c.strBody);
    }
    // Kept out of the table of cases because just the index name matters for this view.
    EXPECT_EQ(fGenerateDbFile(pLong), 1);
    EXPECT_NE(ReadFileBytes(Src() + "/odbc/LONGVW.sql")
                  .find("CREATE UNIQUE INDEX " + std::string(29, 'L') + "_IX ON ORDERS ("),
              std::string::npos);

    // An owner's view names its index after the part behind the owner.
    Options("ODBC", {{"ObjectsOwner", "SALES"}});
    // Writes the same file again, now with the owner set: the table is qualified as SALES.ORDERS,
    // while the index name stays ORDERVW_IX.
    EXPECT_EQ(fGenerateDbFile(pReal), 1);
    EXPECT_NE(ReadFileBytes(Src() + "/odbc/ORDERVW.sql").find("CREATE UNIQUE INDEX ORDERVW_IX ON SALES.ORDERS ("),
              std::string::npos);
}

// A view can be described before its entity has a table. The lists are then empty, yet the object
// that carries the view's name exists.
TEST_F(SqlGenTest, TheDescriptionOfAViewWithoutTablesIsEmptyButNamed)
{
    JnObj* pLone = ModelObjects::Obj("Lone", pk_TYPE_Entity);
    ModelObjects::Trp(pLone, pk_VERB_EntKnownFld, Field("Lone Number", "Numeric", "4"));
    JnObj* pView = View(pLone, "Lone View", "ODBC", "Real", {}, "LONEVW");
    JnSQLVwInfo info(pView, kSqlODBC, nullptr);
    // The entity does have a field, but columns come by way of a table, and none was made for it.
    EXPECT_TRUE(info.rkGetTables().empty());
    EXPECT_TRUE(info.rkGetColumns().empty());
    EXPECT_TRUE(info.rkGetExtraColumns().empty());
    EXPECT_TRUE(info.rkGetKeys().empty());
    // Checked first because the symbol search below starts from this object.
    ASSERT_TRUE(info.pkGetGenObj());
    JnGenSym* pName = info.pkFindSymbol(0, info.pkGetGenObj(), nullptr);
    ASSERT_TRUE(pName);
    EXPECT_STREQ(pName->pszGetName(), "LONEVW");
}

namespace {
// The statement's lines as one SQL text, each "?" bound in order to the values.
std::string BoundScript(const std::string& strStatement, const std::vector<std::string>& values)
{
    // The sqlite3 shell numbers plain "?" marks from left to right, so the first value is set as
    // ?1, the second as ?2. The values are SQL literals: text has to come with its single quotes,
    // as in 'P1'.
    std::string str = ".parameter init\n";
    for (size_t i = 0; i < values.size(); ++i)
        str += ".parameter set ?" + std::to_string(i + 1) + " " + values[i] + "\n";
    return str + strStatement + ";\n";
}
} // namespace

// Goes beyond comparing text: the scripts are run through ODBC by the builder, and the generated
// statements are then run with the sqlite3 shell against the same database file.
TEST_F(SqlGenTest, OnSqliteTheViewScriptsRunThroughTheBuilderAndTheStatementsFindTheirRows)
{
    OrderModel();
    Options("ODBCView", {{"sourcedir", "src/odbc"}, {"sourceext", "sql"}});
    JnObj* pJoin = View(m_pLine, "Line Join", "ODBC", "Real", {m_pOrderNo, m_pLineNo}, "LINEJOIN");
    ModelObjects::Trp(pJoin, pk_VERB_VwIndexSys, Sys("Yes"));
    // Updates, inserts and deletes are generated from this access view because they then address
    // PRODUCT itself; SQLite does not let a plain view be written to.
    JnObj* pProducts = View(m_pProduct, "Product Access", "ODBC", "Table_access", {m_pCode}, "PRODACC");
    // Price is no key of Product, so a refusal of an equal price later on can come only from this
    // view's unique index.
    JnObj* pByPrice = View(m_pProduct, "By Price", "ODBC", "Real", {m_pPrice}, "BYPRICE");
    ModelObjects::Trp(pByPrice, pk_VERB_VwIndexSys, Sys("Yes"));
    ModelObjects::Trp(pByPrice, pk_VERB_VwUniqueSys, Sys("Yes"));

    TempDir dir;
    const std::string strDb = dir.File("orders.db");
    // The names have to agree along a chain: the DataSource option names the section in odbc.ini,
    // and the Driver entry there names the section in odbcinst.ini that gives the library.
    WriteFileBytes(dir.File("odbc.ini"), "[TarnSqlite]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    WriteFileBytes(dir.File("odbcinst.ini"),
                   "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n");
    // Set before the first connection, because the driver manager finds its two ini files through
    // these variables. They hold for the whole process and are removed again at the end of the
    // test.
    setenv("ODBCINI", dir.File("odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.path().c_str(), 1);
    // The driver manager and the driver stay loaded, so that what they keep at the end is
    // still theirs.
    for (const char* pszLibrary :
         {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"})
        dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
    Options("ODBC", {{"DataSource", "TarnSqlite"}});

    std::vector<std::string> scripts;
    for (JnObj* pTable : m_tables) EXPECT_EQ(fGenerateDbFile(pTable), 1) << pTable->pszGetName();
    for (JnObj* pView : {pJoin, pProducts, pByPrice}) EXPECT_EQ(fGenerateDbFile(pView), 1);
    // Tables stand before views, since a view and its index need the tables they are built on.
    // PRODACC is left out: its script holds no statement.
    for (const char* pszFile : {"ORDERS", "PRODUCT", "ORDERLINE", "LINEJOIN", "BYPRICE"})
        scripts.push_back(Src() + "/odbc/" + pszFile + ".sql");
    for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
    EXPECT_TRUE(Messages("E-BLD-9056").empty());

    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    // The SQL goes through a file, so its quotes and line breaks need no escaping for the shell.
    // Error output is added to the result, which is why an empty string means that a script ran
    // without complaint. Each call starts a new sqlite3, so parameters set in one script do not
    // reach the next, while the data stays in the database file.
    auto run = [&](const std::string& strScript) {
        WriteFileBytes(dir.File("run.sql"), strScript);
        return TarnCommandOutput(strSqlite + "< '" + dir.File("run.sql") + "' 2>&1");
    };
    // The last line refers to P9, a product that does not exist, so that the outer join has a row
    // to keep with an empty name and price.
    EXPECT_EQ(run("INSERT INTO ORDERS VALUES (7); INSERT INTO ORDERS VALUES (8);"
                  "INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, PRICE) VALUES ('P1', 'Widget', 2.5), "
                  "('P2', 'Gadget', 4);"
                  "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, PRODUCT_CODE) VALUES "
                  "(7, 1, 3, 'P1'), (7, 2, 1, 'P2'), (8, 1, 5, 'P1'), (8, 2, 5, 'P9');"),
              "");
    // The join view: each line with its product's name and price, a line without its product too.
    EXPECT_EQ(run("SELECT ORDER_NUMBER, LINE_NUMBER, PRODUCT_NAME, PRICE FROM LINEJOIN ORDER BY 1, 2;"),
              "7|1|Widget|2.5\n7|2|Gadget|4\n8|1|Widget|2.5\n8|2||\n");
    // The unique index of a non-key refuses a second product of the same price.
    EXPECT_NE(run("INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, PRICE) VALUES ('P3', 'Again', 4);").find("UNIQUE"),
              std::string::npos);

    // The statements with bound parameters.
    EXPECT_EQ(run(BoundScript(Statement(pJoin, kSqlODBC, kSqlOpFetch, kSqlDirEQ, 2), {"7", "2"})),
              "7|P2|Gadget|4|1|2\n");
    // Two keys but three values, as the order number is compared twice. With 7, 7, 2 the line (7,
    // 1) is left out; (7, 2) matches with an equal line number, and both lines of order 8 match by
    // their greater order number. The columns follow the view's select list, so the line number
    // comes last.
    EXPECT_EQ(run(BoundScript(Statement(pJoin, kSqlODBC, kSqlOpFetch, kSqlDirGE, 2), {"7", "7", "2"})),
              "7|P2|Gadget|4|1|2\n8|P1|Widget|2.5|5|1\n8|P9|||5|2\n");
    const std::string strUpdate = Statement(pProducts, kSqlODBC, kSqlOpUpdate, kSqlDirEQ, 0);
    // Pins the order of the columns before values are bound by position. The first 60 characters
    // cover the UPDATE line and the whole SET line.
    ASSERT_EQ(strUpdate.substr(0, 60), "UPDATE PRODUCT\nSET PRODUCT_NAME=?, PRICE=?, PRODUCT_CODE=? \n");
    // P2 is bound twice: the third value is the new product code, the fourth the code that the
    // WHERE looks for. The delete after it needs the code alone.
    EXPECT_EQ(run(BoundScript(strUpdate, {"'Gizmo'", "5", "'P2'", "'P2'"})), "");
    EXPECT_EQ(run(BoundScript(Statement(pProducts, kSqlODBC, kSqlOpDelete, kSqlDirEQ, 0), {"'P1'"})), "");
    EXPECT_EQ(run("SELECT PRODUCT_CODE, PRODUCT_NAME, PRICE FROM PRODUCT ORDER BY 1;"), "P2|Gizmo|5\n");
    // The insert uses the same column order as the update, so the code P4 comes last.
    EXPECT_EQ(run(BoundScript(Statement(pProducts, kSqlODBC, kSqlOpInsert, kSqlDirEQ, 0), {"'New'", "6", "'P4'"})), "");
    // Two products at first, P3 refused, P1 deleted and P4 added leave P2 and P4.
    EXPECT_EQ(run("SELECT count(*) FROM PRODUCT;"), "2\n");

    // Closed while the database and the ini files still exist; dir goes out of scope just after
    // this.
    CloseODBCConnection();
    unsetenv("ODBCINI");
    unsetenv("ODBCSYSINI");
}

// Adds a PostgreSQL server to the fixture, started once before the first test of this suite and
// stopped after the last. The result of the start is kept in a flag that each test asserts, so a
// missing server fails the tests with a clear message. The tests share the server, and they create
// tables and views under different names.
class SqlPgTest : public SqlGenTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    static int s_fStarted;
};
int SqlPgTest::s_fStarted = 0;

// The counterpart of the SQLite test: the same model and the same generated statements against a
// server with stricter types. Prices come back with two decimals and character columns padded with
// blanks, which the expected rows take into account.
TEST_F(SqlPgTest, OnPostgresqlTheViewScriptsRunThroughTheBuilderAndTheStatementsFindTheirRows)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    OrderModel();
    Options("ODBCView", {{"sourcedir", "src/odbc"}, {"sourceext", "sql"}});
    JnObj* pJoin = View(m_pLine, "Line Join", "ODBC", "Real", {m_pOrderNo, m_pLineNo}, "LINEJOIN");
    ModelObjects::Trp(pJoin, pk_VERB_VwIndexSys, Sys("Yes"));
    JnObj* pProducts = View(m_pProduct, "Product Access", "ODBC", "Table_access", {m_pCode}, "PRODACC");
    JnObj* pByPrice = View(m_pProduct, "By Price", "ODBC", "Real", {m_pPrice}, "BYPRICE");
    // No triple for uniqueness here, unlike in the SQLite test, so the duplicate key error further
    // down also shows that the index is unique by default.
    ModelObjects::Trp(pByPrice, pk_VERB_VwIndexSys, Sys("Yes"));

    TempDir dir;
    WriteFileBytes(dir.File("odbc.ini"), "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" +
                                             std::to_string(Pg().iPort()) + "\nDatabase=orders\nUsername=postgres\n");
    // The driver's section name must match the Driver entry of the data source written just
    // before.
    WriteFileBytes(dir.File("odbcinst.ini"),
                   "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
    setenv("ODBCINI", dir.File("odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.path().c_str(), 1);
    for (const char* pszLibrary : {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
        dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
    Options("ODBC", {{"DataSource", "TarnPg"}});

    for (JnObj* pTable : m_tables) EXPECT_EQ(fGenerateDbFile(pTable), 1) << pTable->pszGetName();
    for (JnObj* pView : {pJoin, pProducts, pByPrice}) EXPECT_EQ(fGenerateDbFile(pView), 1);
    std::vector<std::string> scripts;
    for (const char* pszFile : {"ORDERS", "PRODUCT", "ORDERLINE", "LINEJOIN", "BYPRICE"})
        scripts.push_back(Src() + "/odbc/" + pszFile + ".sql");
    for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
    EXPECT_TRUE(Messages("E-BLD-9056").empty());

    // Query returns text and no status, so success is judged by the absence of ERROR. Orders and
    // products go in before the lines that refer to them.
    for (const char* pszSql :
         {"INSERT INTO ORDERS VALUES (7)", "INSERT INTO ORDERS VALUES (8)",
          "INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, PRICE) VALUES ('P1', 'Widget', 2.5), ('P2', 'Gadget', 4)",
          "INSERT INTO ORDERLINE (ORDER_NUMBER, LINE_NUMBER, QUANTITY, PRODUCT_CODE) VALUES (7, 1, 3, 'P1'), "
          "(7, 2, 1, 'P2'), (8, 1, 5, 'P1')"})
        EXPECT_EQ(Pg().Query(pszSql).find("ERROR"), std::string::npos) << pszSql;
    // The names are trimmed because the column pads them to its 30 characters; the price shows its
    // two decimals, 2.50 where SQLite gives 2.5.
    EXPECT_EQ(Pg().Query("SELECT ORDER_NUMBER, LINE_NUMBER, trim(PRODUCT_NAME), PRICE FROM LINEJOIN ORDER BY 1, 2"),
              "7|1|Widget|2.50\n7|2|Gadget|4.00\n8|1|Widget|2.50\n");
    EXPECT_NE(Pg().Query("INSERT INTO PRODUCT (PRODUCT_CODE, PRODUCT_NAME, PRICE) VALUES ('P3', 'Again', 4)")
                  .find("duplicate key"),
              std::string::npos);

    // Untrimmed on purpose, as the generated statement has no trim: P2 is filled up to 6
    // characters, and Gadget with its 6 letters gets 24 blanks to reach 30.
    EXPECT_EQ(Pg().Query(PgPrepared(Statement(pJoin, kSqlODBC, kSqlOpFetch, kSqlDirEQ, 2), {"7", "2"})),
              "7|P2    |Gadget" + std::string(24, ' ') + "|4.00|1|2\n");
    // Bound as in the SQLite test, order number twice and then the line number. The checks look at
    // where the result starts and at the row that begins with order 8.
    const std::string strGE =
        Pg().Query(PgPrepared(Statement(pJoin, kSqlODBC, kSqlOpFetch, kSqlDirGE, 2), {"7", "7", "2"}));
    EXPECT_EQ(strGE.substr(0, 2), "7|") << strGE;
    EXPECT_NE(strGE.find("\n8|P1"), std::string::npos) << strGE;
    EXPECT_EQ(Pg().Query(PgPrepared(Statement(pProducts, kSqlODBC, kSqlOpUpdate, kSqlDirEQ, 0),
                                    {"'Gizmo'", "5", "'P2'", "'P2'"})),
              "");
    EXPECT_EQ(
        Pg().Query(PgPrepared(Statement(pProducts, kSqlODBC, kSqlOpDelete, kSqlDirEQ, 0), {"'P1'"})).find("ERROR"),
        std::string::npos);
    // Shows both effects at once: P2 carries its new name and price, and P1 is gone.
    EXPECT_EQ(Pg().Query("SELECT trim(PRODUCT_CODE), trim(PRODUCT_NAME), PRICE FROM PRODUCT ORDER BY 1"),
              "P2|Gizmo|5.00\n");

    CloseODBCConnection();
    unsetenv("ODBCINI");
    unsetenv("ODBCSYSINI");
}

namespace {
// The keys are inserted out of order, and 100, 9, 2, 10 would sort differently as text (10, 100,
// 2, 9) than as numbers (2, 9, 10, 100). The doubled apostrophe is SQL's way to write one inside a
// literal. The column with the long name is not listed and so gets no value.
const char kReservedRows[] = "INSERT INTO \"GROUP\" (\"ORDER\", \"SELECT\", \"DESC\", \"PRAGMA\", O_BRIEN_NAME) VALUES "
                             "(100, 'c', 'z', 1, 'O''Brien'), (9, 'b', 'y', 2, 'N'), (2, 'a', 'x', 3, 'M'), "
                             "(10, 'd', 'w', 4, 'L')";

// The last field of each row, joined by blanks (the view's key, Order, is its last column).
std::string LastFields(const std::string& strRows)
{
    // Cuts behind the last bar of each row, so "1|x|9" gives 9. A row without a bar is taken
    // whole, because npos + 1 is 0.
    std::string out;
    for (const std::string& strRow : SplitLines(strRows))
        out += (out.empty() ? "" : " ") + strRow.substr(strRow.rfind('|') + 1);
    return out;
}

// The SQL with its double quotes escaped from the shell psql runs in.
std::string ShellQuoted(const std::string& str)
{
    // Turns "GROUP" into \"GROUP\" and leaves the other characters alone. Without it the shell
    // would take the double quotes for its own and the reserved names would arrive bare. The
    // SQLite tests can do without, as their SQL goes through a file.
    std::string out;
    for (char c : str) out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out;
}

// The reserved names stand in double quotes in both scripts and in the view's statements;
// the other names as they were.
void ExpectQuotedNames(const std::vector<std::string>& scripts, const std::string& strFetch)
{
    // Relies on the order in which ReservedModel returns its paths.
    const std::string strTable = ReadFileBytes(scripts[0]);
    const std::string strView = ReadFileBytes(scripts[1]);
    // The line break and indentation in the searched texts tie a name to the start of a column
    // line, so a match elsewhere in the script does not count. For the long column the beginning
    // of its name is enough.
    for (const char* psz :
         {"#BEGIN TABLE \"GROUP\"\n", "CREATE TABLE \"GROUP\" (\n", "\n    \"ORDER\" ", "\n    \"SELECT\" ",
          "\n    \"DESC\" ", "\n    \"PRAGMA\" ", "\n    O_BRIEN_NAME ", "\n    LONG_XXXXXXXXXX"})
        EXPECT_NE(strTable.find(psz), std::string::npos) << psz << "\n" << strTable;
    // SELECT_IX stands without quotes: it is made from a reserved word but is not one itself.
    for (const char* psz :
         {"#BEGIN VIEW \"SELECT\"\n", "CREATE VIEW \"SELECT\" AS\n", "#BEGIN INDEX SELECT_IX \"GROUP\"\n",
          "CREATE UNIQUE INDEX SELECT_IX ON \"GROUP\" (\n", "\n    \"ORDER\"\n"})
        EXPECT_NE(strView.find(psz), std::string::npos) << psz << "\n" << strView;
    for (const char* psz : {"\"SELECT\"", "\"ORDER\"", "\"DESC\"", "\"PRAGMA\""})
        EXPECT_NE(strFetch.find(psz), std::string::npos) << psz << "\n" << strFetch;
    EXPECT_EQ(strFetch.find("\"O_BRIEN_NAME\""), std::string::npos) << strFetch;
}
} // namespace

// Runs scripts and statements whose table, view and columns have reserved names, so a name written
// without quotes anywhere would be a syntax error in the database.
TEST_F(SqlGenTest, OnSqliteReservedNamesAreQuotedAndTheScriptsAndStatementsRun)
{
    JnObj* pView = nullptr;
    JnObj* pAccess = nullptr;
    const std::vector<std::string> scripts = ReservedModel(pView, pAccess);
    // The range statement reads from the view and not from the table, so the view's own reserved
    // name is tested along with those of the columns.
    const std::string strGE = Statement(pView, kSqlODBC, kSqlOpFetch, kSqlDirGE, 1);
    ExpectQuotedNames(scripts, strGE);

    TempDir dir;
    const std::string strDb = dir.File("reserved.db");
    // The driver manager keeps a data source's attributes by name for the process: each test
    // names its own.
    WriteFileBytes(dir.File("odbc.ini"), "[TarnSqliteReserved]\nDriver=TarnSQLite\nDatabase=" + strDb + "\n");
    WriteFileBytes(dir.File("odbcinst.ini"),
                   "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n");
    setenv("ODBCINI", dir.File("odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.path().c_str(), 1);
    for (const char* pszLibrary :
         {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"})
        dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
    Options("ODBC", {{"DataSource", "TarnSqliteReserved"}});
    // The table's script runs before that of the view, as ReservedModel returns them.
    for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
    EXPECT_TRUE(Messages("E-BLD-9056").empty());

    const std::string strSqlite = "sqlite3 -batch '" + strDb + "' ";
    auto run = [&](const std::string& strScript) {
        WriteFileBytes(dir.File("run.sql"), strScript);
        return TarnCommandOutput(strSqlite + "< '" + dir.File("run.sql") + "' 2>&1");
    };
    EXPECT_EQ(run(std::string(kReservedRows) + ";"), "");
    // Keys keep their numeric order through the view.
    EXPECT_EQ(run("SELECT \"ORDER\" FROM \"SELECT\" ORDER BY 1;"), "2\n9\n10\n100\n");
    // From 9 upwards 2 drops out and 9, 10 and 100 remain in this order. Compared as text, 10 and
    // 100 would come before 9 and be missing.
    const std::string strRows = run(BoundScript(strGE, {"9"}));
    EXPECT_EQ(LastFields(strRows), "9 10 100") << strRows;
    // Bound with the key 100 alone; through the access view the delete reaches the table "GROUP",
    // so 3 of the 4 rows remain.
    EXPECT_EQ(run(BoundScript(Statement(pAccess, kSqlODBC, kSqlOpDelete, kSqlDirEQ, 0), {"100"})), "");
    EXPECT_EQ(run("SELECT count(*) FROM \"GROUP\";"), "3\n");

    CloseODBCConnection();
    unsetenv("ODBCINI");
    unsetenv("ODBCSYSINI");
}

TEST_F(SqlPgTest, OnPostgresqlReservedNamesAreQuotedAndTheScriptsAndStatementsRun)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    JnObj* pView = nullptr;
    JnObj* pAccess = nullptr;
    const std::vector<std::string> scripts = ReservedModel(pView, pAccess);
    const std::string strGE = Statement(pView, kSqlODBC, kSqlOpFetch, kSqlDirGE, 1);
    ExpectQuotedNames(scripts, strGE);

    TempDir dir;
    WriteFileBytes(dir.File("odbc.ini"), "[TarnPg]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" +
                                             std::to_string(Pg().iPort()) + "\nDatabase=orders\nUsername=postgres\n");
    WriteFileBytes(dir.File("odbcinst.ini"),
                   "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
    setenv("ODBCINI", dir.File("odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.path().c_str(), 1);
    for (const char* pszLibrary : {"libodbc.so.2", "libodbcinst.so.2", "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so"})
        dlopen(pszLibrary, RTLD_NOW | RTLD_NODELETE);
    Options("ODBC", {{"DataSource", "TarnPg"}});
    for (const std::string& str : scripts) EXPECT_EQ(fExecODBCScript(nullptr, str.c_str(), ' '), 0) << str;
    EXPECT_TRUE(Messages("E-BLD-9056").empty());

    // SQL with quoted names has to go through ShellQuoted first, as psql is started by way of the
    // shell.
    EXPECT_EQ(Pg().Query(ShellQuoted(kReservedRows)).find("ERROR"), std::string::npos);
    EXPECT_EQ(Pg().Query(ShellQuoted("SELECT \"ORDER\" FROM \"SELECT\" ORDER BY 1")), "2\n9\n10\n100\n");
    // The values are bound first and the finished text is escaped last, so the quotes of the
    // prepared statement are covered as well.
    const std::string strRows = Pg().Query(ShellQuoted(PgPrepared(strGE, {"9"})));
    EXPECT_EQ(LastFields(strRows), "9 10 100") << strRows;
    EXPECT_EQ(Pg().Query(ShellQuoted(PgPrepared(Statement(pAccess, kSqlODBC, kSqlOpDelete, kSqlDirEQ, 0), {"100"})))
                  .find("ERROR"),
              std::string::npos);
    EXPECT_EQ(Pg().Query(ShellQuoted("SELECT count(*) FROM \"GROUP\"")), "3\n");

    // The connection is closed before the suite's teardown stops the server and before dir with
    // the ini files goes out of scope.
    CloseODBCConnection();
    unsetenv("ODBCINI");
    unsetenv("ODBCSYSINI");
}
