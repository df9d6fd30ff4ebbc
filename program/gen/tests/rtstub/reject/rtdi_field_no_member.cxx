// A design information row naming no member of its variable.
// expect: 'Count_9' was not declared in this scope
#include "rejectbase.hxx"

RyPtrArray* RyDat_Probe::cEnvironment::SetRTDIVarFldMapArray()
{
    CreateRTDIVarFldMapArray(1);
    int iID = 0;
    RY_RTDI_VARFLD( iID++, 1    , &Count_9, fuLocal, 0); /* Count_9 */ // fault
    // right: RY_RTDI_VARFLD( iID++, 1    , &View_status_7, fuLocal, 0); /* View_status_7 */
    return GetRTDIVarFldMapArray();
}
