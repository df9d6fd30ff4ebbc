// A text compared with a date.
// expect: no match for 'operator==' (operand types are 'RyCharFld' and 'RyDateFld')
#include "rejectbase.hxx"

RY_EXTERNAL_FNC PROBE(pRyFncParameter p_parameter)
{
    pRyFunctionData p_fnc_data = new RyFnc_Probe(p_parameter);
    RyDat_Probe* v = (RyDat_Probe*)p_fnc_data->GetDatVariable();
    RyDat_Probe::cViewDescription ViewDescription;
    RyViewIO* theWrapper = ViewDescription.GetWrapper(p_fnc_data, "probe");
    RyFncDataHandler o_fnc_handler(p_fnc_data);
    (void)v;
    (void)theWrapper;
    if ( v->Work0.Name_1  ==  v->Work0.Shipped_4 ) // fault
    // right: if ( v->Work0.Shipped_4  ==  RyDateFld("2026-12-30") )
    {
    }
}
