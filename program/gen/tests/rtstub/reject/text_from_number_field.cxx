// A text field set from a numeric field.
// expect: no match for 'operator=' (operand types are 'RyCharFld' and 'RyLongFld')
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
    v->Work0.Name_1 = v->Work0.Count_2; // fault
    // right: v->Work0.Name_1.CastFrom( v->Work0.Count_2);
}
