// The common part of the files of wrong code: a function's data in the forms the C++
// generators write (a variable with a field of each kind, the view status, a view
// description), then the function whose one statement each file gets wrong.
#include "rywafx.h"
#include "rydbgbld.h"
#include "ryrtdim.h"
#include "ryenums.h"
#include "ryviewio.h"
#include "ryviotyp.h"

RY_INTERNAL_FNC PriceLine(pRyFncParameter p_parameter);

class RyDat_Probe : public RyLocalVariable
{
public:
    class cWork : public RyVariable
    {
    public:
        RyCharFld Name_1; /* Name */
        RyLongFld Count_2; /* Count */
        RyFixedDecFld Amount_3; /* Amount */
        RyDateFld Shipped_4; /* Shipped */
        RyTimeFld Started_5; /* Started */
        RyIntFld Steps_6[3]; /* Steps */
        cWork()
                :
                Name_1(10),
                Amount_3("0000000.00")
        {
        }
        RY_RTDI_DECLARE_DAT_VAR( Work, Probe);
    } Work0;

    class cEnvironment : public RyVariable
    {
    public:
        RyIntFld View_status_7; /* *View status */
        RY_RTDI_DECLARE_DAT_VAR( Environment, Probe);
    } Environment1;

    class cViewDescription : public RyViewDescription
    {
    public:
        RySQLCol Name_1; /* Name */
        cViewDescription()
            : RyViewDescription("PROBE", VIO_ODBC, 1, 1)
        {
            Name_1.Init(this, "T1", "NAME", VIO_CHARACTER_TYPE, 11, 0, 1, SQL_C_CHAR, 0);
        }
    };
};

class RyIn_Probe : public RyParamVariable
{
public:
    RyIn_Probe() { SetSize(sizeof(RyIn_Probe)); }
};
class RyOut_Probe : public RyParamVariable
{
public:
    RyOut_Probe() { SetSize(sizeof(RyOut_Probe)); }
};

class RyFnc_Probe : public RyFunctionData
{
public:
    RyFnc_Probe(pRyFncParameter p) : RyFunctionData(p, new RyDat_Probe, "", "Probe", "Probe", 721)
    {
        Entry();
    }
    RyParamVariable* GetInVariable() { if (!p_in) p_in = new RyIn_Probe; return p_in; }
    RyParamVariable* GetOutVariable() { if (!p_out) p_out = new RyOut_Probe; return p_out; }
    RyParamVariable* CopyInVariable(RyParamVariable* pToVar, RyParamVariable*) { return pToVar; }
    RY_RTDI_DECLARE_FNC( Probe);
};

RyPtrArray* RyDat_Probe::cWork::SetRTDIVarFldMapArray()
{
    CreateRTDIVarFldMapArray(1);
    int iID = 0;
    RY_RTDI_VARFLD( iID++, 0    , &Name_1, fuLocal, 0); /* Name_1 */
    return GetRTDIVarFldMapArray();
}
