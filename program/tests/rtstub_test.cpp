// The run time's declarations and the compiler check that the C++ generators' tests run on
// what they write: a function written in the generated forms passes; a fault fails with its
// message, and so does each file of wrong code of the run time's "reject" folder.
#include "program/tests/cppsyntax.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// A header and a source in the forms the C++ generators write: the local data with a
// variable of character, fixed decimal, array and structure fields and the multi-occurrence
// index class, the parameter classes, a called function's declarations, the function class,
// the entry function with its context, a Case and the debugging hooks, and the input copy.
const char kHeader[] = R"(
/*
@CALLED_FUNCTION=Price Line
@CALLED_IMPLEMENTAION_NAME=PriceLine
@CALLED_TYPE=INTERNAL
*/
RY_INTERNAL_FNC PriceLine(pRyFncParameter p_parameter); /* Declare the internal function */
#define RY_RTDI_PriceLine 1

class RyDat_OrdEntry: public RyLocalVariable
{
public:
    class cRyIn_PriceLine: public RyParamVariable
    {
    public:
        cRyIn_PriceLine() { SetSize(sizeof(cRyIn_PriceLine)); }

    } RyIn_PriceLine;

    class cRyOut_PriceLine: public RyParamVariable
    {
    public:
        cRyOut_PriceLine() { SetSize(sizeof(cRyOut_PriceLine)); }

    } RyOut_PriceLine;

    ////////////////////////////////////////////////////////////////
    /* Order Line
    */

    class cOrder_Line: public RyVariable
    {
    public:
        RyCharFld Customer_Code_1; /* Customer Code */
        RyFixedDecFld Amount_2; /* Amount */
        RyDateFld Shipped_3; /* Shipped */
        RyIntFld Quantity_4[5]; /* Quantity */
        struct tag_Address
        {
            RyCharFld Street_5; /* Street */
            tag_Address() 
                : 
                Street_5(30)
            { 
            } 
        } 
         Address_6; /* Address */
        cOrder_Line() 
                : 
                Customer_Code_1(10), 
                Amount_2("0000000.00"), 
                Shipped_3(RYVAL_NULL|RYVAL_LOW, RyDateFld(""), RyDateFld("0001-01-01"), RyDateFld("0001-01-01"), RyDateFld("9999-12-31"), RYVAL_LOW)
        { 
                {for( int imx_0=0; imx_0<5; imx_0++){Quantity_4[imx_0].Construct( RyIntFld(RYVAL_HIGH, 0, 0, 0, 99) );}}
        } 
        RY_RTDI_DECLARE_DAT_MOV_VAR( Order_Line, OrdEntry); 
    } Order_Line[3];

    class movMultiVarIndex 
    {
    public:
        RyString Order_Line_name; /* Order Line  Var^1 */
        int Order_Line_Ix( int Index) /* Order Line   */
        {
            return RyMIx( 3, Index, Order_Line_name ); 
        }
        int Order_Line; /* Order Line  */
        int Order_Line_save; /* Order Line_save */

        movMultiVarIndex() 
        {
            Order_Line_name = "Order Line"; /* Var^1 */
            Order_Line = 0; /* Order Line */
            Order_Line_save = 0; /* Order Line_save */
        }

    } MultiVarIndex;

};

class RyIn_OrdEntry: public RyParamVariable
{
public:
    RyIn_OrdEntry() { SetSize(sizeof(RyIn_OrdEntry)); }
    class cOrder: public RyVariable
    {
    public:
        RyCharFld Order_Number_7; /* Order Number */
        cOrder() 
                : 
                Order_Number_7(8)
        { 
        } 
        RY_RTDI_DECLARE_IN_VAR( Order, OrdEntry); 
    } Order;
    RY_RTDI_DECLARE_IN_VAR( RyIn_OrdEntry, OrdEntry); 
};

class RyOut_OrdEntry: public RyParamVariable
{
public:
    RyOut_OrdEntry() { SetSize(sizeof(RyOut_OrdEntry)); }
};

////////////////////////////////////////////////////////////////////////////////

#define ordentry_RESOURCESTRINGS 0
)";

// The include lines as the generator writes them, kept out of the raw text so that the
// layer check does not read them as this file's own.
const char kIncludes[] = "#include \"rywafx.h\"\n#include \"rydbgbld.h\"\n#include \"ryrtdim.h\"\n"
                         "#include \"ordentry.h\"\n";

// The entry file without its include lines, which the test puts in front from kIncludes: the text
// uses RyDat_OrdEntry, RyIn_OrdEntry and ordentry_RESOURCESTRINGS, so kHeader has to be read
// before it. The spacing counts as well. The second fault case looks for the assignment of m with
// a tab after its name; laid out differently, the search would miss it, the unchanged code would
// pass the check and that case would fail.
const char kSource[] = R"(

// Make Processing Support:
/*
@OBJ_SURROGATE=0x00000102
@FUNCTION=Order Entry
@FNCLNGSYS=WinC
@IMPLEMENTATION_NAME=OrdEntry
@TYPE=EXTERNAL
@PANEL=NO
@REPORT=NO
@GENVRL=721
*/

LPCSTR RYDLL_NAME ="ordentry"; 	// External DLL Name

class RyFnc_OrdEntry: public RyFunctionData
{
public:

////////////////////////////////////////////////////////////////////////////////
// Construction Methods:

    RyFnc_OrdEntry(pRyFncParameter p) :RyFunctionData( p, new RyDat_OrdEntry, ordentry_RESOURCESTRINGS ? "ordentry" : "", "OrdEntry", "Order Entry", 721)
    {
        SetAsyncFunction( RY_DEBUG_ASYNC(FALSE) );
        IsValid( this, sizeof(RyIn_OrdEntry), sizeof(RyOut_OrdEntry),"Order Entry", RY_VRL);
        Entry();

    };

////////////////////////////////////////////////////////////////////////////////
// Variable Access Methods:

    RyParamVariable * GetInVariable()
        { if(!p_in)  p_in  = new RyIn_OrdEntry;  return p_in;}
    RyParamVariable * GetOutVariable()
        { if(!p_out) p_out = new RyOut_OrdEntry; return p_out;}

    RyParamVariable * CopyInVariable( RyParamVariable * pToVar, RyParamVariable * pFromVar);

////////////////////////////////////////////////////////////////////////////////
// RTDI (Run Time Design Information) Access Methods:

    RY_RTDI_DECLARE_FNC( OrdEntry); 
};

RY_EXTERNAL_FNC ORDENTRY(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_OrdEntry(p_parameter);

    // The standard set of context variables
    RyDat_OrdEntry	*v;
    RyIn_OrdEntry	*in;
    RyOut_OrdEntry	*out;
    RyDat_OrdEntry::movMultiVarIndex	*m;

    RyDatabaseConnection::BeginCommitControl();
    // Initialise the standard set of context variables
    v	=(RyDat_OrdEntry*)p_fnc_data->GetDatVariable();
    in	=(RyIn_OrdEntry*)p_fnc_data->GetInVariable();
    out	=(RyOut_OrdEntry*)p_fnc_data->GetOutVariable();
    m	= &(v->MultiVarIndex);

    RyFncDataHandler o_fnc_handler(p_fnc_data);

    RY_DEBUG_REGISTER( 258, 1700000000, "Order Entry" "ordentry" ) 
    RY_DEBUG_FUNC(258, 1, 2, 0)
    RY_BEGIN_CASE
    {
        if( in && out )
        {
            RyCallMgr::Call(p_fnc_data, &v->RyIn_PriceLine, &v->RyOut_PriceLine, RY_RTDI_PriceLine);
        }
        else
        {
            if( m )
            {
            }
            else
            {
                RY_DEBUG_RESTOREFUNC() 
            }
        }
    }
    RY_END_CASE;
}

RyParamVariable*  RyFnc_OrdEntry::CopyInVariable( RyParamVariable* pToVar, RyParamVariable* pFromVar)
{
    if( !pToVar) pToVar = new RyIn_OrdEntry;

    RyIn_OrdEntry* to = (RyIn_OrdEntry*)pToVar;
    RyIn_OrdEntry* fr = (RyIn_OrdEntry*)pFromVar;

    return pToVar;
}
)";

// A function that reads and writes through a view: the view and environment variables, the
// view description, the SQL strings file and the view access statements as the view I/O
// code writes them (key and column moves, the statement calls, the status tests).
const char kViewHeader[] = R"(
class RyDat_ListCust: public RyLocalVariable
{
public:
    class cCustomer: public RyVariable
    {
    public:
        RyCharFld Customer_Code_1; /* Customer Code */
        RyCharFld Name_2; /* Name */
        RyFixedDecFld Balance_3; /* Balance */
        cCustomer() 
                : 
                Customer_Code_1(10), 
                Name_2(30), 
                Balance_3("0000000.00")
        { 
        } 
        RY_RTDI_DECLARE_DAT_VAR( Customer, ListCust); 
    } Customer;

    class cEnvironment: public RyVariable
    {
    public:
        RyIntFld View_status_4; /* *View status */
        RY_RTDI_DECLARE_DAT_VAR( Environment, ListCust); 
    } Environment;

    class cViewDescription: public RyViewDescription
    {
    public:
        RySQLCol Customer_Code_1; /* Customer Code */
        RySQLCol Name_2; /* Name */
        RySQLCol Balance_3; /* Balance */
        cViewDescription() 
        { 
        } 
    };
};
)";

// Each SQL text stands behind a function of its own, and the view source reaches the texts through
// these functions. The extern line after the static definition adds no second variable: a later
// extern declaration of a name with internal linkage keeps that linkage. The question marks are
// the places of the key and column values, so the update takes three: name, balance, then the key.
const char kViewStrings[] = R"(
static char* SQLStringsFetchGE1 = 
"SELECT CUSCDE, CUSNAM, CUSBAL "
"FROM CUST "
"WHERE CUSCDE >= ? "
"ORDER BY CUSCDE "
;

static char* SQLStringsFetchLT1 = 
"SELECT CUSCDE, CUSNAM, CUSBAL "
"FROM CUST "
"WHERE CUSCDE < ? "
"ORDER BY CUSCDE DESC "
;

static char* SQLStringsInsert0 = 
"INSERT INTO CUST ( CUSCDE, CUSNAM, CUSBAL ) VALUES ( ?, ?, ? ) "
;

static char* SQLStringsUpdate1 = 
"UPDATE CUST SET CUSNAM = ?, CUSBAL = ? "
"WHERE CUSCDE = ? "
;

static char* SQLStringsDeleteKey1 = 
"DELETE FROM CUST WHERE CUSCDE = ? "
;

static char* SQLStringsSelectString0 = 
"SELECT CUSCDE, CUSNAM, CUSBAL "
"FROM CUST "
;

static char* FUNCODBCFetchGE1();
static char* FUNCODBCFetchLT1();
static char* FUNCODBCInsert0();
static char* FUNCODBCUpdate1();
static char* FUNCODBCDeleteKey1();
static char* FUNCODBCSelectString0();

extern char* SQLStringsFetchGE1;

static char* FUNCODBCFetchGE1()
{
    return SQLStringsFetchGE1;
}

static char* FUNCODBCFetchLT1()
{
    return SQLStringsFetchLT1;
}

static char* FUNCODBCInsert0()
{
    return SQLStringsInsert0;
}

static char* FUNCODBCUpdate1()
{
    return SQLStringsUpdate1;
}

static char* FUNCODBCDeleteKey1()
{
    return SQLStringsDeleteKey1;
}

static char* FUNCODBCSelectString0()
{
    return SQLStringsSelectString0;
}
)";

// rywafx.h comes first because the classes of listcust.h derive from the run time's. The strings
// file is included by the quoted name listcust.str, so the test has to write it under exactly that
// name beside listcust.cpp.
const char kViewIncludes[] = "#include \"rywafx.h\"\n#include \"listcust.h\"\n#include \"ryenums.h\"\n"
                             "#include \"listcust.str\"\t\t// Include the SQL strings\n"
                             "#include \"ryviewio.h\"\n#include \"ryviotyp.h\"\n\n";

// The statements stand one after another to cover their forms; the text is handed to the syntax
// check and not run. The fault cases replace the first match of a text: (vioNumeric*) occurs
// twice, in the read of Balance_3 and in the move before the Insert, while VIO_LT,
// FUNCODBCInsert0()) and theWrapper->Close() occur once each. A change at one of these spots has
// to be carried over to the case table.
const char kViewSource[] = R"(
static char* VIEW_NAME="CUST";

LPCSTR RYDLL_NAME ="listcust"; 	// External DLL Name

RY_EXTERNAL_FNC LISTCUST(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = 0;
    RyDat_ListCust	*v;
    RySQLStatement	*RySqlStr;
    RyDat_ListCust::cViewDescription	ViewDescription;
    RyViewIO	*theWrapper;

    theWrapper = (RyViewIO*)NULL;
    v	=(RyDat_ListCust*)p_fnc_data->GetDatVariable();

    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
    *(vioCharacter*)theWrapper->GetKeyColumn(ViewDescription.Customer_Code_1.GetIndex()) = v->Customer.Customer_Code_1;
    RySqlStr = new RySQLStatement(FUNCODBCFetchGE1());
    theWrapper->SelectAndFetch(RySqlStr, VIO_GE, 1);
    delete RySqlStr;
    if(theWrapper->RySetVioStatus(v->Environment.View_status_4) == VIO_OK)
    {
        v->Customer.Customer_Code_1 = *(vioCharacter*)theWrapper->GetColumn(ViewDescription.Customer_Code_1.GetIndex());
        v->Customer.Name_2 = *(vioVarChar*)theWrapper->GetColumn(ViewDescription.Name_2.GetIndex());
        v->Customer.Balance_3 = *(vioNumeric*)theWrapper->GetColumn(ViewDescription.Balance_3.GetIndex());
    }

    while( theWrapper->RySetVioStatus() == VIO_OK )
    {
        if (!theWrapper)
            theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
        theWrapper->Fetch(0, VIO_NEXT, 0);
        if(theWrapper->RySetVioStatus() == VIO_OK)
        {
            v->Customer.Customer_Code_1 = *(vioCharacter*)theWrapper->GetColumn(ViewDescription.Customer_Code_1.GetIndex());
        }
    }

    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
    *(vioCharacter*)theWrapper->GetKeyColumn(ViewDescription.Customer_Code_1.GetIndex()) = v->Customer.Customer_Code_1;
    RySqlStr = new RySQLStatement(FUNCODBCFetchLT1());
    theWrapper->SelectAndFetch(RySqlStr, VIO_LT, 1);
    delete RySqlStr;
    if(theWrapper->RySetVioStatus(v->Environment.View_status_4) == VIO_OK)
    {
        *(vioCharacter*)theWrapper->GetKeyColumn(ViewDescription.Customer_Code_1.GetIndex()) = *(vioCharacter*)theWrapper->GetColumn(ViewDescription.Customer_Code_1.GetIndex());
        RySqlStr = new RySQLStatement(FUNCODBCFetchGE1());
        theWrapper->SelectAndFetch(RySqlStr, VIO_GE, 1);
        delete RySqlStr;
    }
    if(theWrapper->RySetVioStatus(v->Environment.View_status_4) == VIO_OK)
    {
    }

    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
    *(vioCharacter*)theWrapper->GetColumn(ViewDescription.Customer_Code_1.GetIndex()) = v->Customer.Customer_Code_1;
    *(vioNumeric*)theWrapper->GetColumn(ViewDescription.Balance_3.GetIndex()) = v->Customer.Balance_3;
    RySqlStr = new RySQLStatement(FUNCODBCInsert0());
    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
    theWrapper->Insert(RySqlStr);
    delete RySqlStr;
    RySqlStr = new RySQLStatement(FUNCODBCUpdate1());
    theWrapper->Update(RySqlStr, 1) ;
    delete RySqlStr;
    RySqlStr = new RySQLStatement(FUNCODBCDeleteKey1());
    theWrapper->Delete(RySqlStr, 1, 1) ;
    delete RySqlStr;
    RySqlStr = new RySQLStatement( FUNCODBCSelectString0(), v->Customer.Name_2);
    theWrapper->SelectString(RySqlStr, 5);
    delete RySqlStr;
    theWrapper->SelectStringForUpdate(RySqlStr, v->Customer.Balance_3);
    if (!theWrapper)
        theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);
theWrapper->Close();
    RyDatabaseConnection::Commit(ViewDescription);
    RyDatabaseConnection::Rollback();
}
)";
// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// compiler then finds the whole text. Opening it truncates a file already there, which lets the
// loops below write the same name again for each case.
void Write(const std::string& strPath, const std::string& strText) { std::ofstream(strPath) << strText; }
} // namespace

// The unchanged texts must pass before a case is tried. Without that first check a failure after a
// replacement would prove nothing, as the texts might have failed for another reason.
TEST(RuntimeStub, AFunctionInTheGeneratedFormsPassesTheCheckAndAFaultFailsIt)
{
    TempDir dir;
    // The file name is fixed by the last line of kIncludes, which includes ordentry.h by a quoted
    // name and so finds it beside the source.
    Write(dir.File("ordentry.h"), kHeader);
    Write(dir.File("ordentry.cpp"), std::string(kIncludes) + kSource);
    CppSyntaxResult result = CheckCppSyntax(dir.File("ordentry.cpp"));
    EXPECT_TRUE(result.ok()) << result.strOutput;

    // A name the run time does not have, and a member the header does not declare.
    struct Case {
        // The text to replace, matched literally with its blanks and tabs. It needs to occur in
        // one of the two texts.
        const char* pszFrom;
        const char* pszTo;
        // The made-up name that the replacement brings in. The compiler has to mention it, which
        // ties the failure to this case.
        const char* pszName;
    } cases[] = {
        {"RyCharFld Customer_Code_1", "RyNoSuchFld Customer_Code_1", "RyNoSuchFld"},
        {"m\t= &(v->MultiVarIndex);", "m\t= &(v->NoIndex);", "NoIndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Fresh copies for each case, so that the replacement of one case is not still there in
        // the next.
        std::string strHeader = kHeader, strSource = kSource;
        // The list holds pointers because the replacement must change the two strings themselves;
        // a list of strings would hold copies. Both texts are searched, since the first case
        // changes the header and the second the source.
        for (std::string* p : {&strHeader, &strSource}) {
            const size_t i = p->find(c.pszFrom);
            // A text that is not found is passed over, as each case matches in one string and
            // misses in the other. If it matched in neither, the unchanged code would pass the
            // check and the expectation of a failure below would report it.
            if (i != std::string::npos) p->replace(i, std::strlen(c.pszFrom), c.pszTo);
        }
        // Both files are written again each time. The second case needs this for the header, which
        // would otherwise still hold RyNoSuchFld from the first.
        Write(dir.File("ordentry.h"), strHeader);
        Write(dir.File("ordentry.cpp"), kIncludes + strSource);
        result = CheckCppSyntax(dir.File("ordentry.cpp"));
        EXPECT_FALSE(result.ok());
        // A failure alone is not enough: a missing include would fail as well. Finding the name in
        // the output shows that the compiler stopped at the replaced text.
        EXPECT_NE(result.strOutput.find(c.pszName), std::string::npos) << result.strOutput;
    }
}

// Works like the test above with three files instead of two: the strings file is included by the
// source and must be there before the first check.
TEST(RuntimeStub, ViewAccessInTheGeneratedFormsPassesTheCheckAndAFaultFailsIt)
{
    TempDir dir;
    Write(dir.File("listcust.h"), kViewHeader);
    Write(dir.File("listcust.str"), kViewStrings);
    Write(dir.File("listcust.cpp"), std::string(kViewIncludes) + kViewSource);
    CppSyntaxResult result = CheckCppSyntax(dir.File("listcust.cpp"));
    EXPECT_TRUE(result.ok()) << result.strOutput;

    // A field of an SQL type without a view I/O type, a statement the strings file does not
    // define, a comparison and a wrapper method the run time does not have.
    struct Case {
        // Searched in kViewSource alone, so a case for the header or the strings file would need
        // the loop to change those texts too.
        const char* pszFrom;
        const char* pszTo;
        const char* pszName;
    } cases[] = {
        {"(vioNumeric*)", "(UNKNOWN_TYPE*)", "UNKNOWN_TYPE"},
        {"FUNCODBCInsert0())", "FUNCODBCInsert1())", "FUNCODBCInsert1"},
        {"VIO_LT", "VIO_LESS", "VIO_LESS"},
        {"theWrapper->Close()", "theWrapper->CloseAll()", "CloseAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The header and the strings file stay as first written; each case starts again from the
        // unchanged source.
        std::string strSource = kViewSource;
        const size_t i = strSource.find(c.pszFrom);
        // Here a text that is not found ends the test at once, because there is a single string to
        // search and replace() must not be given npos.
        ASSERT_NE(i, std::string::npos);
        // Replaces the first match alone. For (vioNumeric*) that is the read of Balance_3 after
        // the fetch; the later move into the column keeps its type.
        strSource.replace(i, std::strlen(c.pszFrom), c.pszTo);
        Write(dir.File("listcust.cpp"), kViewIncludes + strSource);
        result = CheckCppSyntax(dir.File("listcust.cpp"));
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.strOutput.find(c.pszName), std::string::npos) << result.strOutput;
    }
}

namespace {
// A file that cannot be opened gives an empty string and no error. In the test below that shows up
// as a missing "// expect: " mark.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The compiler's message with its typographic quotes as plain ones, whatever the locale.
std::string PlainQuotes(std::string str)
{
    // These are the opening and closing single quotes in UTF-8, three bytes each. The compiler
    // prints them in a UTF-8 locale and plain ones in the C locale, while the expected messages
    // are written with plain quotes.
    for (const char* psz : {"\xe2\x80\x98", "\xe2\x80\x99"}) {
        // Three bytes become one, and the search goes on from the same position. It moves forward
        // all the same, because the plain quote put there cannot begin another match.
        for (size_t i = str.find(psz); i != std::string::npos; i = str.find(psz, i)) str.replace(i, 3, "'");
    }
    return str;
}

// A file of wrong code with its fault line (ending "// fault") replaced by the line after it
// ("// right: ..."): the same file without its fault.
std::string WithoutFault(const std::string& strText)
{
    // Built line by line, each with a line end added, so a last line without one gains it. A fault
    // line and the line after it become one line.
    std::string strOut;
    size_t i = 0;
    while (i < strText.size()) {
        size_t iEnd = strText.find('\n', i);
        // The last line may have no line end; it then runs to the end of the text, and the next
        // start lies past the end and stops the loop.
        if (iEnd == std::string::npos) iEnd = strText.size();
        std::string strLine = strText.substr(i, iEnd - i);
        i = iEnd + 1;
        const size_t iFault = strLine.rfind("// fault");
        // The mark is 8 characters long and must be the very end of the line. A line that mentions
        // it earlier, or has a blank after it, is copied as it is.
        if (iFault != std::string::npos && iFault + 8 == strLine.size()) {
            iEnd = strText.find('\n', i);
            if (iEnd == std::string::npos) iEnd = strText.size();
            std::string strRight = strText.substr(i, iEnd - i);
            // Moves past the "// right: " line too, so that it is not copied a second time as a
            // comment.
            i = iEnd + 1;
            const size_t iRight = strRight.find("// right: ");
            // The empty result tells the caller that the line after the fault holds no correction;
            // the caller's check for an empty text then fails.
            if (iRight == std::string::npos) return "";
            // Keeps the leading blanks of the fault line and takes what follows the 10 characters
            // of "// right: ". So "    d = t; // fault" followed by "    // right: d = u;" gives "
            // d = u;". The search for a non-blank succeeds here because the line holds at least
            // the mark.
            strLine = strLine.substr(0, strLine.find_first_not_of(' ')) + strRight.substr(iRight + 10);
        }
        strOut += strLine + "\n";
    }
    return strOut;
}
} // namespace

// Each file of wrong code fails with the compiler's message for its own fault, and passes
// once that one line is put right: it fails for nothing else.
TEST(RuntimeStub, EveryFileOfWrongCodeFailsWithItsOwnMessageAndPassesWhenPutRight)
{
    const std::filesystem::path folder = std::filesystem::path(CppRuntimeStubDir()) / "reject";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".cxx") files.push_back(entry.path());
    // A directory iterator returns its entries in no fixed order; sorting makes the order of the
    // checks, and so of the failures, the same on each machine.
    std::sort(files.begin(), files.end());
    // The faults that matter most in generated code are among them.
    for (const char* psz : {"text_from_number", "date_from_text", "number_from_text", "text_compared_with_date",
                            "execsql_long_given_double", "ddx_wrong_kind", "rtdi_field_no_member", "rtdi_var_no_member",
                            "misspelt_runtime_name"})
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(psz) + ".cxx"))) << psz;
    TempDir dir;
    // With an empty folder this loop would pass without checking anything; the names looked for
    // above would then fail.
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string strText = ReadFile(file.string());
        const size_t iExpect = strText.find("// expect: ");
        // Ends the whole test and not just this file's turn, so the files sorted after it stay
        // unchecked until the mark is there.
        ASSERT_NE(iExpect, std::string::npos);
        // The mark is 11 characters long and the expected message is the rest of its line. Without
        // a line end after it the computed length is huge, and substr() cuts it to the end of the
        // text.
        const std::string strExpect = strText.substr(iExpect + 11, strText.find('\n', iExpect) - iExpect - 11);
        CppSyntaxResult result = CheckCppSyntax(file.string());
        EXPECT_FALSE(result.ok());
        // The expected text may be any part of the output, so the compiler's file names and
        // positions need not be written in the file.
        EXPECT_NE(PlainQuotes(result.strOutput).find(strExpect), std::string::npos) << result.strOutput;

        const std::string strRight = WithoutFault(strText);
        ASSERT_FALSE(strRight.empty());
        // A file that ends with a line end and has no marked fault comes back unchanged. Checking
        // it again would prove nothing, so the test stops here.
        ASSERT_NE(strRight, strText);
        Write(dir.File("right.cpp"), strRight);
        // The corrected copy lies in the temporary folder and no longer beside the other files of
        // the "reject" folder, so that folder is passed along here; the check of the file in its
        // own place does without it.
        result = CheckCppSyntax(dir.File("right.cpp"), {folder.string()});
        EXPECT_TRUE(result.ok()) << result.strOutput;
    }
}
