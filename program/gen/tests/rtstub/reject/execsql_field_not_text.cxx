// An Exec SQL given the field instead of its text.
// expect: format '%s' expects argument of type 'char*', but argument 3 has type 'RyCharFld'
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
    theWrapper -> ExecSql("DELETE FROM PROBE WHERE NAME = '%s'" ,
    v->Work0.Name_1); // fault
    // right: v->Work0.Name_1.GetText());
}
