// A text field set from a number.
// expect: static assertion failed: a text field is set from a text, not from a number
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
    v->Work0.Name_1 = 3.5; // fault
    // right: v->Work0.Name_1 = RyCharFld("3.5");
}
