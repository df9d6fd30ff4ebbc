// A date field set from a text field.
// expect: static assertion failed: a date, time or timestamp field is set from its own kind only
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
    v->Work0.Shipped_4 = v->Work0.Name_1; // fault
    // right: v->Work0.Shipped_4 = RyDateFld("2026-12-30");
}
