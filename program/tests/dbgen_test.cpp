// The database file generators in the started program: generated-name symbols, the SQL
// table scripts of each flavour, DDS physical files and the languages they refuse.
#include "program/tests/dbgen_fixture.h"
#include "hostagent/check/hostfilecheck.h"

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/dbfile/jnddsgnr.h"
#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "repository/genobj/jngendbf.h"
#include "repository/property/jnlargeprop.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "testsupport/tempdir.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Builds a small order model in a started program, runs the database file generators over it and
// compares what they write and log with fixed expectations. The tests share one fixture:
// OrderModel makes the entities and fields, Tables gives them tables in a language, and Script
// generates a table's file and reads it back from the source folder. Some tests skip the file and
// drive a generator object directly, which has to be prepared before its columns and symbols are
// read. Messages gather in one store during a test, so checks either expect a total or compare
// with a count taken beforehand.
int Count(const std::string& str, const std::string& strPart)
{
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    int n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
    return n;
}
} // namespace

// Holds the model under test. A test calls OrderModel first, since Tables needs the entities and
// Script needs a table. Options may be changed between two scripts of the same table, and the
// later script is then read from the same path.
class DbfGenTest : public DbfModelTest {
protected:
    // Order (known by Order Number, with a date and a note) and its lines (owned by the order,
    // known by Line Number, with a quantity and a price), each with a table in the language.
    void OrderModel(const char* pszLanguage)
    {
        // The fields are made before the triples that join them to the entities. The relations
        // matter to the expected scripts: because the line is owned by the order, Order Number
        // also becomes a column of the line's table, ahead of nothing else the line declares
        // itself as a key but Line Number.
        m_pOrder = ModelObjects::Obj("Order", pk_TYPE_Entity);
        m_pLine = ModelObjects::Obj("Order Line", pk_TYPE_Entity);
        m_pOrderNo = Field("Order Number", "Numeric", "8");
        m_pLineNo = Field("Line Number", "Numeric", "4");
        m_pQuantity = Field("Quantity", "Numeric", "6");
        m_pPrice = Field("Price", "Numeric", "9", "2");
        m_pDate = Field("Order Date", "Date", "8");
        m_pNote = Field("Note", "Character", "300");
        // This triple makes the SQL type of the note a varying one, which is why the scripts show
        // varchar(300) in ODBC and varchar2(300) in Oracle.
        ModelObjects::Trp(m_pNote, pk_VERB_FldSqlSys, Sys("Character varying"));
        ModelObjects::Trp(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo);
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, m_pDate);
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, m_pNote);
        m_pLineOwned = ModelObjects::Trp(m_pLine, pk_VERB_EntOwnedEnt, m_pOrder);
        ModelObjects::Trp(m_pLine, pk_VERB_EntKnownFld, m_pLineNo);
        ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, m_pQuantity);
        ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, m_pPrice);
        // With a null language the entities stay without tables, so that a test can call Tables
        // itself, once per flavour, over the same model.
        if (pszLanguage) Tables(pszLanguage);
    }
    // The tables of the order and its lines in the language.
    // The file and implementation names are "ORDERS" and "ORDERLINE" in ODBC, with the
    // language in front in the others.
    void Tables(const char* pszLanguage)
    {
        // The prefix keeps the files of two languages apart within one model: "Oracle" gives
        // ORACLEORDERS and ORACLEORDERLINE, "DDS" gives DDSORDERS, while ODBC keeps the bare
        // names.
        std::string strPrefix = std::string(pszLanguage) == "ODBC" ? "" : pszLanguage;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& ch : strPrefix) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The joined strings are temporaries that live until the end of the whole call, so their
        // c_str() pointers hold for as long as Table runs.
        m_pOrderTable = Table(m_pOrder, (std::string("Orders ") + pszLanguage).c_str(), pszLanguage,
                              (strPrefix + "ORDERS").c_str());
        m_pLineTable = Table(m_pLine, (std::string("Order Lines ") + pszLanguage).c_str(), pszLanguage,
                             (strPrefix + "ORDERLINE").c_str());
    }
    // Generates the table's file, expects success and returns the bytes found under the source
    // folder. The folder and file are the caller's expectation of where the output goes, so a file
    // written elsewhere shows up as a mismatch in the caller's text checks.
    std::string Script(JnObj* pTable, const char* pszFolder, const char* pszFile)
    {
        // The streamed part is evaluated only when the expectation fails, so the messages are
        // collected just for the failure report. A failure here does not stop the test, and the
        // read below still happens.
        EXPECT_EQ(fGenerateDbFile(pTable), 1) << pszFile << [&] {
            std::string str;
            for (const std::string& s : Messages("")) str += s + "\n";
            return str;
        }();
        return ReadFileBytes(Src() + "/" + pszFolder + "/" + pszFile);
    }

    // The test framework builds a new fixture object for each test, so these pointers start as
    // null and are set by OrderModel.
    JnObj* m_pOrder = nullptr;
    JnObj* m_pLine = nullptr;
    JnObj* m_pOrderNo = nullptr;
    JnObj* m_pLineNo = nullptr;
    JnObj* m_pQuantity = nullptr;
    JnObj* m_pPrice = nullptr;
    JnObj* m_pDate = nullptr;
    JnObj* m_pNote = nullptr;
    JnTriple* m_pLineOwned = nullptr;
    // The two table pointers follow the latest call of Tables. After a loop over ODBC and Oracle
    // they point at the Oracle tables, though the ODBC ones were made in the same model.
    JnObj* m_pOrderTable = nullptr;
    JnObj* m_pLineTable = nullptr;
};

namespace {
// A generated file beside its golden file: the lines after the header.
void ExpectGolden(const std::string& strFile, const char* pszGolden, const std::string& strPrefix)
{
    const std::string strGolden = ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/" + pszGolden);
    // An empty golden text would agree with an output that has nothing after its header, so it
    // ends the comparison. The assertion leaves this helper only; the calling test goes on.
    ASSERT_FALSE(strGolden.empty()) << pszGolden;
    EXPECT_EQ(JoinLines(AfterHeader(strFile, strPrefix)), strGolden) << pszGolden;
}

// The DDS columns of a physical file (hostfilecheck.h).
void ExpectDdsColumns(const std::string& strFile)
{
    // Comparing with an empty vector, rather than asking whether the result is empty, makes a
    // failure print the findings themselves.
    EXPECT_EQ(CheckDdsSource(strFile, 0), std::vector<std::string>()) << strFile;
}
} // namespace

// Checks the two symbol tables without a generator. Names go in as a model would spell them, and
// the symbol that comes back tells the spelling that is used and whether it is valid. A bad or
// doubled name still yields a symbol, so callers must look at the validity flag and the messages,
// not at null.
TEST_F(DbfGenTest, SymbolsAreMadeOnceAndCheckedByTheirFlavoursRules)
{
    OrderModel("ODBC");
    // Both fields are declared outside the block and the loop that use them, so they outlive the
    // symbol tables, which are given plain pointers to them.
    auto pA = std::make_unique<JnGenDbfFld>(m_pQuantity, nullptr);
    auto pB = std::make_unique<JnGenDbfFld>(m_pPrice, nullptr);
    {
        // DDS names are folded to capitals before they are compared, so "Code" and "CODE" of two
        // different fields collide. That logs one message, yet both symbols keep the name CODE.
        JnDDSSymTbl dds;
        JnGenSym* p1 = dds.pkAddDDSSymbol(2, pA.get(), nullptr, "Code");
        JnGenSym* p2 = dds.pkAddDDSSymbol(2, pB.get(), nullptr, "CODE");
        EXPECT_EQ(Messages("E-DDS-1251").size(), 1u);
        EXPECT_STREQ(p1->pszGetName(), "CODE");
        EXPECT_STREQ(p2->pszGetName(), "CODE");
        // A symbol is looked up by its kind, its field and its qualifier together. The same field
        // with p2 as the qualifier is therefore another key and finds nothing.
        EXPECT_EQ(dds.pkFindSymbol(2, pA.get(), nullptr), p1);
        EXPECT_EQ(dds.pkFindSymbol(2, pA.get(), p2), nullptr) << "another qualifier";
        // "Elevenchars" has 11 characters and a DDS name may have 10. The symbol is returned all
        // the same, marked invalid.
        JnGenSym* pLong = dds.pkAddDDSSymbol(2, pA.get(), p1, "Elevenchars");
        EXPECT_FALSE(pLong->fIsValid());
        EXPECT_EQ(Messages("E-DDS-1248").size(), 1u);
    }
    // One name and what the SQL table makes of it. A name can be valid and still carry a warning,
    // as "#Count" does, so validity and message are separate expectations.
    struct SqlCase {
        int iKind;
        const char* pszName;
        int fNoConversion;
        const char* pszExpected;
        int fValid;
        // Null means that the case makes no statement about messages.
        const char* pszMessage;
    };
    const SqlCase cases[] = {
        {2, "Line Number", 0, "Line_Number", 1, nullptr},
        {2, "Line Number", 1, "[Line Number]", 1, nullptr},
        {0, "Order Lines", 0, "Order Lines", 1, nullptr},
        {2, "#Count", 0, "#Count", 1, "W-SQL-9151"},
        {2, "1st", 0, "1st", 0, "E-SQL-9038"},
        {2, "A%B", 0, "A%B", 0, "E-SQL-9039"},
        {2, "A$B", 0, "A$B", 1, "W-SQL-9152"},
        // Reserved words of a dialect stand in double quotes, each part of a qualified name
        // on its own; other names as they are.
        {2, "Order", 0, "\"Order\"", 1, nullptr},
        {0, "SALES.Select", 0, "SALES.\"Select\"", 1, nullptr},
        {2, "Orders", 0, "Orders", 1, nullptr},
        // Without the conversion a name still may not end the statement.
        {2, "A;B", 1, "A;B", 0, "E-SQL-9039"},
        {2, "A B", 1, "[A B]", 1, nullptr},
    };
    for (const SqlCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Options("Options", {{"UseSQLNameWithoutConv", c.fNoConversion ? "1" : "0"}});
        // The store keeps the messages of earlier cases, so the count is taken before the symbol
        // is added. "A%B" and "A;B" both log E-SQL-9039: the second finds one already there and
        // expects two.
        const size_t nBefore = c.pszMessage ? Messages(c.pszMessage).size() : 0;
        // A new symbol table per case keeps the names apart, because the same field is registered
        // again under each of them.
        JnSQLSymTbl sql;
        JnGenSym* p = sql.pkAddSQLSymbol(c.iKind, pA.get(), nullptr, c.pszName, 1);
        EXPECT_STREQ(p->pszGetName(), c.pszExpected);
        EXPECT_EQ(p->fIsValid(), c.fValid);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage).size(), nBefore + 1);
        }
    }
}

// Compares the line table with a golden file in both flavours and checks the order table by its
// types. The order table is needed as well because it alone has the date and the long note.
TEST_F(DbfGenTest, TableScriptsAreTheGoldenFilesOfTheirFlavours)
{
    struct Case {
        const char* pszLanguage;
        const char* pszFolder;
        const char* pszGolden;
    };
    const Case cases[] = {
        {"ODBC", "odbc", "orderline.odbc.sql"},
        {"Oracle", "oracle", "orderline.oracle.sql"},
    };
    // No tables yet: the loop makes them per language, and the second round adds the Oracle tables
    // beside the ODBC ones on the same entities.
    OrderModel(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLanguage);
        Tables(c.pszLanguage);
        // Repeats the rule of Tables for the two languages used here, so the Oracle line script is
        // looked for as ORACLEORDERLINE.sql.
        const std::string strPrefix = std::string(c.pszLanguage) == "ODBC" ? "" : "ORACLE";
        const std::string strScript = Script(m_pLineTable, c.pszFolder, (strPrefix + "ORDERLINE.sql").c_str());
        // The prefix tells where the header ends: the lines that begin with it are dropped before
        // the comparison, so the golden file holds only what follows.
        ExpectGolden(strScript, c.pszGolden, "-- ");
        const std::string strOrders = Script(m_pOrderTable, c.pszFolder, (strPrefix + "ORDERS.sql").c_str());
        if (std::string(c.pszLanguage) == "ODBC") {
            // Every generated type is framed.
            for (const char* pszType : {"numeric", "varchar", "date", "money", "integer"})
                for (const std::string& str : {strScript, strOrders})
                    EXPECT_EQ(Count(str, std::string(pszType) + "%"), Count(str, std::string("%") + pszType))
                        << pszType;
            EXPECT_NE(strOrders.find("%varchar%(300)"), std::string::npos);
            EXPECT_NE(strOrders.find("%date%"), std::string::npos);
        } else {
            // The server switch belongs to the ODBC scripts, which are meant for more than one
            // server. An Oracle script has one target and must not contain it.
            EXPECT_EQ(strScript.find("NOT_SQL_SERVER"), std::string::npos);
            EXPECT_NE(strOrders.find("varchar2(300)"), std::string::npos);
        }
    }
    // The varchar above 255 is warned once in ODBC only.
    EXPECT_EQ(Messages("W-BLD-9083").size(), 1u);
}

// Asks the generator for single pieces, column types and literals, where the golden comparison can
// only show a whole script.
TEST_F(DbfGenTest, TypesAndLiteralsAreSpeltForTheFlavour)
{
    OrderModel(nullptr);
    struct Case {
        const char* pszLanguage;
        int iFlavor;
        // Order Number, Order Date, Note.
        std::vector<std::string> types;
        const char* pszDate;
        const char* pszNote;
        const char* pszNumber;
    };
    const Case cases[] = {
        {"ODBC", kSqlODBC, {"%date%", "%varchar%(300)", "%numeric%(8, 0)"}, "{ d '2030-12-31' }", "'O''Brien'", "42"},
        {"Oracle",
         kSqlOracle,
         {"date", "varchar2(300)", "numeric(8, 0)"},
         "TO_DATE( '2030-12-31', 'YYYY-MM-DD' )",
         "'O''Brien'",
         "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLanguage);
        Tables(c.pszLanguage);
        JnSQLTblGnr gnr(m_pOrderTable, c.iFlavor);
        // Columns and symbols are read from the generator only after Prepare has succeeded, so a
        // failure ends the test here.
        ASSERT_EQ(gnr.Prepare(), 1);
        // The table's symbol is the qualifier under which the column symbols are asked for below.
        JnGenSym* pTable = gnr.pkGetObjectSymbol(gnr.pkGetGenObj());
        std::vector<std::string> types;
        for (JnDbfColumn* pColumn : gnr.rkGetColumns())
            types.push_back(gnr.ColumnType(gnr.pkGetColumnSymbol(2, pColumn, pTable, 1)));
        // Vectors are compared position by position, so the order of the columns counts as well as
        // the spelling of their types.
        EXPECT_EQ(types, c.types);
        ASSERT_EQ(gnr.rkGetColumns().size(), 3u);
        EXPECT_EQ(gnr.FormatSQLLiteral(gnr.pkFindColumnByReal(m_pDate)->pField, "2030-12-31"), c.pszDate);
        // An apostrophe within a text literal is doubled and the whole is quoted, so O'Brien
        // becomes 'O''Brien'. The number in the next check stays without quotes.
        EXPECT_EQ(gnr.FormatSQLLiteral(gnr.pkFindColumnByReal(m_pNote)->pField, "O'Brien"), c.pszNote);
        EXPECT_EQ(gnr.FormatSQLLiteral(gnr.pkFindColumnByReal(m_pOrderNo)->pField, "42"), c.pszNumber);
    }
    // Runs of characters that do not fit an identifier become one underscore between words and
    // vanish at the end: the two blanks give one underscore, and ")!" leaves no trace after NEW.
    EXPECT_EQ(JnDbfSQLGnr::ConvertIdentifier("Order  line (new)!", 1), "ORDER_LINE_NEW");
    EXPECT_EQ(JnDbfSQLGnr::ConvertIdentifier("--", 1), "");
}

// The field is declared with 9 digits and 2 decimals, yet its type comes from the Money system
// type alone: %money% in ODBC and numeric(19, 4) in Oracle.
TEST_F(DbfGenTest, MoneyIsFramedInOdbcAndANumericOfNineteenWithFourDecimalsInOracle)
{
    OrderModel(nullptr);
    JnObj* pAmount = Field("Amount", "Numeric", "9", "2");
    // Money in SQL, a fixed decimal in C++.
    ModelObjects::Trp(pAmount, pk_VERB_FldSqlSys, Sys("Money"));
    ModelObjects::Trp(pAmount, pk_VERB_FldCSys, Sys("Fixed_decimal"));
    // The relation is added before the loop makes the tables, so both flavours see the amount as a
    // column of the order.
    ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, pAmount);
    struct Case {
        const char* pszLanguage;
        int iFlavor;
        const char* pszType;
        const char* pszFolder;
        const char* pszFile;
    };
    const Case cases[] = {
        {"ODBC", kSqlODBC, "%money%", "odbc", "ORDERS.sql"},
        {"Oracle", kSqlOracle, "numeric(19, 4)", "oracle", "ORACLEORDERS.sql"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLanguage);
        Tables(c.pszLanguage);
        JnSQLTblGnr gnr(m_pOrderTable, c.iFlavor);
        ASSERT_EQ(gnr.Prepare(), 1);
        JnGenSym* pTable = gnr.pkGetObjectSymbol(gnr.pkGetGenObj());
        JnDbfColumn* pColumn = gnr.pkFindColumnByReal(pAmount);
        // The lookup gives null for a field without a column, and the column is used right below,
        // so the test stops here in that case.
        ASSERT_NE(pColumn, nullptr);
        EXPECT_EQ(gnr.ColumnType(gnr.pkGetColumnSymbol(2, pColumn, pTable, 1)), c.pszType);
        // The script's column line, whatever the field's own length and decimals.
        const std::string strScript = Script(m_pOrderTable, c.pszFolder, c.pszFile);
        // The type starts after 38 characters: 4 of indent, 6 of AMOUNT and 28 blanks. A change to
        // the column layout of the scripts must be followed here.
        EXPECT_NE(strScript.find("    AMOUNT" + std::string(28, ' ') + c.pszType), std::string::npos) << strScript;
    }
}

// Generates the line table twice, before and after an option is changed, and looks at how the
// conditions and the NOT NULL of the keys are laid out.
TEST_F(DbfGenTest, ConstraintsFollowTheModelAndTheOptions)
{
    OrderModel("ODBC");
    // The line's quantity lies between 1 and 99; the order refers to three other entities,
    // one of them optional, one without a table.
    JnObj* pRange = ModelObjects::Obj("In Range", pk_TYPE_State, m_pQuantity);
    ModelObjects::Trp(pRange, pk_VERB_SteIsGEVal, Value(m_pQuantity, "1"));
    ModelObjects::Trp(pRange, pk_VERB_SteIsLEVal, Value(m_pQuantity, "99"));
    ModelObjects::Trp(m_pQuantity, pk_VERB_FldConstrainedSte, pRange);
    // The two bounds must come out as separate conditions joined by AND, 1 and 99 included, since
    // the triples say greater or equal and less or equal.
    std::string strScript = Script(m_pLineTable, "odbc", "ORDERLINE.sql");
    EXPECT_NE(strScript.find("\n                                           ( QUANTITY >= 1 ) AND\n"
                             "                                           ( QUANTITY <= 99 )\n"),
              std::string::npos)
        << strScript;
    // With EnforceConstraints the key's NOT NULL follows its type.
    Options("Options", {{"EnforceConstraints", "1"}});
    // The same file is generated again and read anew. Order Number has length 8 and no decimals
    // given, which is written as (8, 0), with NOT NULL on the same line.
    strScript = Script(m_pLineTable, "odbc", "ORDERLINE.sql");
    EXPECT_NE(strScript.find("    ORDER_NUMBER                      %numeric%(8, 0) NOT NULL,\n"), std::string::npos)
        << strScript;
    // The other half of the check: NOT NULL must not also stand on a line of its own under the
    // type.
    EXPECT_EQ(strScript.find("                                      NOT NULL\n"), std::string::npos);
}

// The order refers to four entities and gets one foreign key. Customer has an ordinary table and
// qualifies; Agent has no table, the relation to Region is optional, and the table of Carrier is
// marked as not unique.
TEST_F(DbfGenTest, ForeignKeysSkipOptionalRelationsTablelessEntitiesAndNonUniqueTables)
{
    OrderModel("ODBC");
    JnObj* pCustomer = ModelObjects::Obj("Customer", pk_TYPE_Entity);
    ModelObjects::Trp(pCustomer, pk_VERB_EntKnownFld, Field("Customer Number", "Numeric", "6"));
    Table(pCustomer, "Customers", "ODBC", "CUSTOMER");
    JnObj* pAgent = ModelObjects::Obj("Agent", pk_TYPE_Entity);
    ModelObjects::Trp(pAgent, pk_VERB_EntKnownFld, Field("Agent Number", "Numeric", "6"));
    JnObj* pRegion = ModelObjects::Obj("Region", pk_TYPE_Entity);
    ModelObjects::Trp(pRegion, pk_VERB_EntKnownFld, Field("Region Code", "Character", "4"));
    Table(pRegion, "Regions", "ODBC", "REGION");
    JnObj* pCarrier = ModelObjects::Obj("Carrier", pk_TYPE_Entity);
    ModelObjects::Trp(pCarrier, pk_VERB_EntKnownFld, Field("Carrier Code", "Character", "4"));
    JnObj* pCarriers = Table(pCarrier, "Carriers", "ODBC", "CARRIER");
    // Uniqueness is a property of the table, so the carrier's table exists and is still no target
    // for a foreign key.
    ModelObjects::Trp(pCarriers, pk_VERB_TblUniqueSys, Sys("No"));
    ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pCustomer);
    ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pAgent);
    JnTriple* pOptional = ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pRegion);
    // Optionality hangs on the relation, a triple on a triple, and not on the entity. Region
    // itself has a table like Customer.
    ModelObjects::Trp(pOptional, pk_VERB_TrpOptionalitySys, Sys("Optional"));
    ModelObjects::Trp(m_pOrder, pk_VERB_EntRefersEnt, pCarrier);
    const std::string strScript = Script(m_pOrderTable, "odbc", "ORDERS.sql");
    // The count is what rules out keys to the other three entities; the search below then shows
    // that the one key points at CUSTOMER.
    EXPECT_EQ(Count(strScript, "#OPTION FK"), 1) << strScript;
    EXPECT_NE(strScript.find("REFERENCES CUSTOMER ("), std::string::npos);
    EXPECT_EQ(Messages("W-SQL-9079").size(), 1u);
    // The third foreign key of a table is numbered.
    JnSQLTblGnr gnr(m_pOrderTable, kSqlODBC);
    ASSERT_EQ(gnr.Prepare(), 1);
    JnGenSym* pTable = gnr.pkGetObjectSymbol(gnr.pkGetGenObj());
    std::vector<std::string> names;
    // Three calls with the same arguments give three names. The first has no number and counting
    // goes on from 2, so constraint names of one table do not clash.
    for (int i = 0; i < 3; ++i) names.push_back(gnr.ConstraintName(pTable, nullptr, 1));
    EXPECT_EQ(names, (std::vector<std::string>{"ORDERS_FK", "ORDERS_2_FK", "ORDERS_3_FK"}));
}

// The model supplies free SQL in two places, the body of a trigger and the text that ends the
// table statement. The test checks how both are placed between the generated lines.
TEST_F(DbfGenTest, TriggersAndDbmsSourcesAreWrittenAsTheModelGivesThem)
{
    OrderModel("ODBC");
    JnObj* pFunction = ModelObjects::Obj("Audit Lines", pk_TYPE_Function);
    JnObj* pSource = ModelObjects::Obj("Audit Lines SQL", pk_TYPE_SourceCode, pFunction);
    ModelObjects::Trp(pFunction, pk_VERB_FncSourceSrc, pSource);
    JnLargeProperty* pProp = pSource->pkGetLargeProperty(LP_MESSAGE);
    // 21 is the exact length of the text: 7 for BEGIN with its line end, 11 for the indented NULL;
    // with its own, and 3 for END. It must change with the text.
    ASSERT_TRUE(pProp && pProp->fSetText("BEGIN\r\n    NULL;\r\nEND", 21));
    JnTriple* pTrigger =
        ModelObjects::Trp(m_pLine, pk_VERB_EntTriggerNme, ModelObjects::Obj("Line Audit", pk_TYPE_Name));
    // "All" stands for the three events and is written out as DELETE OR INSERT OR UPDATE. The two
    // field triples narrow the update to QUANTITY, PRICE, in the order in which they were added.
    ModelObjects::Trp(pTrigger, pk_VERB_TrpAfterSys, Sys("All"));
    ModelObjects::Trp(pTrigger, pk_VERB_TrpOfFld, m_pQuantity);
    ModelObjects::Trp(pTrigger, pk_VERB_TrpOfFld, m_pPrice);
    ModelObjects::Trp(pTrigger, pk_VERB_TrpFunctionFnc, pFunction);
    JnObj* pDbms = ModelObjects::Obj("Line Storage", pk_TYPE_SourceCode, m_pLineTable);
    JnLargeProperty* pDbmsText = pDbms->pkGetLargeProperty(LP_MESSAGE);
    // %N is replaced by the table's implementation name wherever it occurs, even inside a longer
    // word: %N_SPACE becomes ORDERLINE_SPACE. The 28 is the length of the text with its line feed.
    ASSERT_TRUE(pDbmsText && pDbmsText->fSetText(") TABLESPACE %N_SPACE -- %N\n", 28));
    ModelObjects::Trp(m_pLineTable, pk_VERB_TblDbmsSrc, pDbms);
    const std::string strScript = Script(m_pLineTable, "odbc", "ORDERLINE.sql");
    EXPECT_NE(strScript.find("\n) TABLESPACE ORDERLINE_SPACE -- ORDERLINE\n#END\n"), std::string::npos) << strScript;
    // The trigger's head is written twice, once for each side of the server switch, and the body
    // once after it. The CR LF line ends of the body have become plain line feeds, and "Line
    // Audit" has become Line_Audit.
    EXPECT_NE(strScript.find("\n#BEGIN TRIGGER Line_Audit\nIF (NOT_SQL_SERVER)\n    CREATE TRIGGER Line_Audit\n"
                             "    AFTER DELETE OR INSERT OR UPDATE OF QUANTITY, PRICE\n    ON ORDERLINE\n"
                             "ELSE (NOT_SQL_SERVER)\n    CREATE TRIGGER Line_Audit\n    ON ORDERLINE\n"
                             "    FOR UPDATE\n    AS\n    IF UPDATE(QUANTITY) OR UPDATE(PRICE)\n"
                             "ENDIF (NOT_SQL_SERVER)\nBEGIN\n    NULL;\nEND\n#END\n"),
              std::string::npos)
        << strScript;
    EXPECT_EQ(Messages("W-BLD-9139").size(), 1u) << "the blank of the trigger's name";
}

// Covers the way out before a generator is chosen: the call returns 0, logs one message and writes
// nothing.
TEST_F(DbfGenTest, AnObjectWithoutALanguageOrGeneratorGetsNoFile)
{
    OrderModel(nullptr);
    JnObj* pNone = Table(m_pOrder, "No Language", nullptr, "NOLANG");
    // Every language of a table or a view has its generator.
    EXPECT_EQ(fGenerateDbFile(pNone), 0);
    EXPECT_EQ(Messages("E-BLD-1297").size(), 1u);
    std::error_code ec;
    // The source folder may be absent or empty; both mean that no file was written. Emptiness is
    // asked only of a folder that exists.
    EXPECT_FALSE(fs::exists(Src(), ec) && !fs::is_empty(Src(), ec));
}

// Compares a DDS source with its golden file and checks its column layout, using fields picked to
// strain the format: a DBCS text, a long field name and a table name with apostrophes and
// parentheses.
TEST_F(DbfGenTest, APhysicalFileIsTheGoldenFileAndKeepsTheDdsColumns)
{
    OrderModel(nullptr);
    // DDS names of the fields.
    for (auto [pField, pszName] :
         {std::pair{m_pOrderNo, "ORDNO"}, std::pair{m_pLineNo, "LINENO"}, std::pair{m_pQuantity, "QTY"},
          std::pair{m_pPrice, "PRICE"}, std::pair{m_pDate, "ORDDATE"}})
        ModelObjects::Trp(pField, pk_VERB_FldImplNme, ModelObjects::Obj(pszName, pk_TYPE_Name));
    JnObj* pOpen = Field("Remark", "Character", "20");
    ModelObjects::Trp(pOpen, pk_VERB_FldImplNme, ModelObjects::Obj("REMARK", pk_TYPE_Name));
    ModelObjects::Trp(pOpen, pk_VERB_FldDbcsSys, Sys("Yes"));
    ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, pOpen);
    ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, m_pDate);
    // A 40-character TEXT keyword: a field whose name has 30 characters.
    JnObj* pLong = Field("Delivery Instructions For Line", "Character", "10");
    ModelObjects::Trp(pLong, pk_VERB_FldImplNme, ModelObjects::Obj("DELIVERY", pk_TYPE_Name));
    ModelObjects::Trp(m_pLine, pk_VERB_EntHasFld, pLong);
    JnObj* pFile = Table(m_pLine, "Order's lines, the customer's (every line of every order)", "DDS", "LINEPF");
    const std::string strFile = Script(pFile, "dds", "LINEPF.dds");
    ExpectGolden(strFile, "orderline.dds", "     A* ");
    ExpectDdsColumns(strFile);
    // Counted before the next table is generated, so the single message belongs to LINEPF.
    EXPECT_EQ(Messages("I-BLD-1333").size(), 1u);
    // The name's parentheses are not one pair: brackets.
    JnObj* pBrackets = Table(m_pOrder, "Orders )( old", "DDS", "ORDPF");
    const std::string strOrders = Script(pBrackets, "dds", "ORDPF.dds");
    // ")(" has as many opening as closing parentheses but in the wrong order, so counting them
    // would not be enough. Both are turned into brackets and the text reads "Orders ][ old".
    EXPECT_NE(strOrders.find("     Z* CRTPF TEXT('Orders ][ old')\n"), std::string::npos) << strOrders;
    ExpectDdsColumns(strOrders);
}

// Goes over the limit by at least three fields to show that the message is logged at the first
// excess and not again for each further field.
TEST_F(DbfGenTest, TheRecordsLimitsAreReportedOnce)
{
    OrderModel("DDS");
    JnDDSTblGnr gnr(m_pLineTable);
    ASSERT_EQ(gnr.Prepare(), 1);
    JnGenSym* pRecord = gnr.pkGetRecordSymbol();
    auto pField = std::make_unique<JnGenDbfFld>(m_pQuantity, nullptr);
    // One generated field serves for all the symbols, since they differ by name: F1, F2 and so on,
    // below the same record.
    for (int i = 1; i <= JnDbfDDSGnr::kMaxFields + 3; ++i)
        gnr.pkAddCheckedDDSSymbol(2, pField.get(), pRecord, ("F" + std::to_string(i)).c_str());
    EXPECT_EQ(Messages("E-DDS-1255").size(), 1u);
    // Passing the limit also marks the generator as failed, although Prepare had succeeded.
    EXPECT_EQ(gnr.fGetOk(), 0);
}

// Puts each name in three places, as table, column and view, and generates each object with and
// without name conversion. For a refused name the result, the folder and the message must agree:
// 0, no file, and a message that names both.
TEST_F(DbfGenTest, ANameThatCouldChangeTheStatementLeavesItsObjectWithoutAScript)
{
    OrderModel("ODBC");
    // Views have a build section of their own. It points at the folder of the ODBC tables, so one
    // path serves for the three places below.
    Options("ODBCView", {{"sourcedir", "src/odbc"}, {"sourceext", "sql"}});
    // The implementation name of a table, of a column and of a view; the first ones would drop
    // a table, the others end a statement, open a literal, a quoted name or a comment. The
    // plain names are the judge's yes.
    struct Case {
        // The name to be stored as an implementation name. The file name is set apart from it, so
        // a refusal can only stem from the implementation name.
        const char* pszName;
        int fRefused;
    };
    const Case cases[] = {{"O(A);DROP\tTABLE\tVICTIM;--", 1},
                          {"O(A);DROP/**/TABLE/**/VICTIM;--", 1},
                          {"A'B", 1},
                          {"A\"B", 1},
                          {"A;B", 1},
                          {"A--B", 1},
                          {"A/*B", 1},
                          {"A\tB", 1},
                          {"A\rB", 1},
                          {"A\x01"
                           "B",
                           1},
                          {"--A", 1},
                          {";A", 1},
                          {"PLAIN_NAME", 0},
                          {"Plain2", 0}};
    // The numeric value goes into the trace text: 0 for a table, 1 for a column, 2 for a view.
    enum Where { eTable, eColumn, eView };
    int iCase = 0;
    for (const Case& c : cases)
        for (Where where : {eTable, eColumn, eView}) {
            SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(where));
            JnObj* pImpl = ModelObjects::Obj(c.pszName, pk_TYPE_Name);
            // A road that refuses the name before it is stored closes the case earlier.
            if (!pImpl) continue;
            // The number grows with each object made, so a script left by an earlier case cannot
            // be taken for the output of this one.
            const std::string strFile = "HOSTILE" + std::to_string(++iCase);
            JnObj* pFile = ModelObjects::Obj(strFile.c_str(), pk_TYPE_Name);
            JnObj* pObj = nullptr;
            if (where == eView) {
                // Over the lines, whose entity has one table.
                pObj = ModelObjects::Obj(strFile.c_str(), pk_TYPE_View, m_pLine);
                // A view needs its own language, file, type and order, and a selected order needs
                // a key. The precedence is a triple on the key's triple, placing Line Number
                // first.
                ModelObjects::Trp(pObj, pk_VERB_VwLanguageSys, Sys("ODBC"));
                ModelObjects::Trp(pObj, pk_VERB_VwFileNme, pFile);
                ModelObjects::Trp(pObj, pk_VERB_VwImplNme, pImpl);
                ModelObjects::Trp(pObj, pk_VERB_VwTypeSys, Sys("Real"));
                ModelObjects::Trp(pObj, pk_VERB_VwOrderedSys, Sys("Selected"));
                ModelObjects::Trp(ModelObjects::Trp(pObj, pk_VERB_VwKeyFld, m_pLineNo), pk_VERB_TrpPrecedenceNbr,
                                  ModelObjects::Obj("1", pk_TYPE_Number));
            } else {
                // No file name is passed here, because the file and the implementation name are
                // set apart from each other by the triples below.
                pObj = Table(m_pOrder, strFile.c_str(), "ODBC", nullptr);
                ModelObjects::Trp(pObj, pk_VERB_TblFileNme, pFile);
                if (where == eTable) {
                    ModelObjects::Trp(pObj, pk_VERB_TblImplNme, pImpl);
                } else {
                    // For the column case the table itself gets the plain file name, so that the
                    // column's name is the one thing left to refuse.
                    ModelObjects::Trp(pObj, pk_VERB_TblImplNme, pFile);
                    // A table's definition names a column for every stored field of its entity.
                    JnTriple* pColumn = ModelObjects::Trp(pObj, pk_VERB_TblColumnFld, m_pOrderNo);
                    ModelObjects::Trp(pColumn, pk_VERB_TrpImplNme, pImpl);
                    ModelObjects::Trp(pObj, pk_VERB_TblColumnFld, m_pDate);
                    ModelObjects::Trp(pObj, pk_VERB_TblColumnFld, m_pNote);
                }
            }
            // Conversion brackets or alters some names, so both settings are tried: a name must
            // not get through because it is taken over unconverted.
            for (const char* pszNoConversion : {"0", "1"}) {
                SCOPED_TRACE(std::string("without conversion ") + pszNoConversion);
                Options("Options", {{"UseSQLNameWithoutConv", pszNoConversion}});
                EXPECT_EQ(fGenerateDbFile(pObj), c.fRefused ? 0 : 1);
                EXPECT_EQ(fs::exists(Src() + "/odbc/" + strFile + ".sql"), !c.fRefused);
                // The refusal names the name and the object.
                int fNamed = 0;
                for (const std::string& str : Messages(c.pszName))
                    if ((str.rfind("SQL9038", 0) == 0 || str.rfind("SQL9039", 0) == 0) &&
                        (str.find(strFile + "'") != std::string::npos || str.find(strFile + " ") != std::string::npos))
                        fNamed = 1;
                // For the plain names this expects the opposite, that no refusal mentions them.
                EXPECT_EQ(fNamed, c.fRefused);
            }
        }
}
