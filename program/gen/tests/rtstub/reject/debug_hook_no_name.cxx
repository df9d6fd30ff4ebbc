// A debugging hook naming nothing.
// expect: 'lNoFunction' was not declared in this scope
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
    RY_DEBUG_FUNC(lNoFunction, 2011, 12, 3) // fault
    // right: RY_DEBUG_FUNC(-64, 2011, 12, 3)
}
