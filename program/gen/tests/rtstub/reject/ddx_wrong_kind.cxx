// A fixed decimal edit control bound to a text field.
// expect: static assertion failed: the control does not show a field of this kind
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
    HEditFixedDec* pAmount = 0;
    pAmount -> DDX(AccRead, v->Work0.Name_1); // fault
    // right: pAmount -> DDX(AccRead, v->Work0.Amount_3);
}
