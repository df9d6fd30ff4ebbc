// An Exec SQL whose "%ld" is given a double.
// expect: format '%ld' expects argument of type 'long int', but argument 3 has type 'double'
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
    theWrapper -> ExecSql("DELETE FROM PROBE WHERE COUNT = %ld" , // fault
    // right: theWrapper -> ExecSql("DELETE FROM PROBE WHERE COUNT = %f" ,
    v->Work0.Amount_3.GetData());
}
