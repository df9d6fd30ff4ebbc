// A design information row naming no member of the function's data.
// expect: 'Work9' was not declared in this scope
#include "rejectbase.hxx"

RyPtrArray* RyFnc_Probe::SetRTDIVarArray()
{
    CreateRTDIVarArray(2);
    RY_RTDI_VAR( 0    , 0x0       , "cRyIn_Probe", RyIn_Probe, vc_Input, Probe, 0);
    RY_RTDI_VAR( 1    , 0x1000102 , "Work", Work9, vc_Local, Probe, 0); // fault
    // right: RY_RTDI_VAR( 1    , 0x1000102 , "Work", Work0, vc_Local, Probe, 0);
    return GetRTDIVarArray();
}
