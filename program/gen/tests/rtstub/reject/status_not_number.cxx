// The view status given a text field.
// expect: no matching function for call to 'RyViewIO::RySetVioStatus(RyCharFld&)'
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
    theWrapper->RySetVioStatus(v->Work0.Name_1); // fault
    // right: theWrapper->RySetVioStatus(v->Environment1.View_status_7);
}
