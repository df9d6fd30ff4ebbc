// The stub run time and the compiler check that the C++ generators' tests run on what they
// write: a function written in the generated forms passes; a fault fails with its message.
#include "program/tests/cppsyntax.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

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

void Write(const std::string& strPath, const std::string& strText) { std::ofstream(strPath) << strText; }
} // namespace

TEST(RuntimeStub, AFunctionInTheGeneratedFormsPassesTheCheckAndAFaultFailsIt)
{
    TempDir dir;
    Write(dir.File("ordentry.h"), kHeader);
    Write(dir.File("ordentry.cpp"), std::string(kIncludes) + kSource);
    CppSyntaxResult result = CheckCppSyntax(dir.File("ordentry.cpp"));
    EXPECT_TRUE(result.ok()) << result.strOutput;

    // A name the run time does not have, and a member the header does not declare.
    struct Case {
        const char* pszFrom;
        const char* pszTo;
        const char* pszName;
    } cases[] = {
        {"RyCharFld Customer_Code_1", "RyNoSuchFld Customer_Code_1", "RyNoSuchFld"},
        {"m\t= &(v->MultiVarIndex);", "m\t= &(v->NoIndex);", "NoIndex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::string strHeader = kHeader, strSource = kSource;
        for (std::string* p : {&strHeader, &strSource}) {
            const size_t i = p->find(c.pszFrom);
            if (i != std::string::npos) p->replace(i, std::strlen(c.pszFrom), c.pszTo);
        }
        Write(dir.File("ordentry.h"), strHeader);
        Write(dir.File("ordentry.cpp"), kIncludes + strSource);
        result = CheckCppSyntax(dir.File("ordentry.cpp"));
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.strOutput.find(c.pszName), std::string::npos) << result.strOutput;
    }
}
