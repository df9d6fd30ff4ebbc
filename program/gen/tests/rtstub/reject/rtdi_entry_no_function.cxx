// A design information row naming a function that does not exist.
// expect: 'CredChk' was not declared in this scope
#include "rejectbase.hxx"

RyPtrArray* RyFnc_Probe::SetRTDIFncArray()
{
    CreateRTDIFncArray(2);
    RY_RTDI_FNCD( 0    , 0xFFFFFFF8, "Probe", orders.Probe, Probe, Internal, WinC, "","", 0);
    RY_RTDI_FNCD( 1    , 0xFFFFFF95, "Credit Check", orders.CredChk, CredChk, Internal, WinC, "", "Credit", CredChk); // fault
    // right: RY_RTDI_FNCD( 1    , 0xFFFFFF95, "Price Line", orders.PriceLine, PriceLine, Internal, WinC, "", "", PriceLine);
    return GetRTDIFncArray();
}
