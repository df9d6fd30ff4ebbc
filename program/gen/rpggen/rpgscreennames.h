// The generated names of a display file and of its regions that the screen loop and the event
// code read, by their index in the DDS panel objects (JnGenDDSPnl::pszGetName,
// JnDDSRegion::pszGetName), and the fixed subroutine number of the event-information
// subroutines.
#pragma once

#include <cstdint>

// Display file names.
inline constexpr int kDspSetCursorRow = 3;     // the CSRLOC row field
inline constexpr int kDspSetCursorColumn = 4;  // the CSRLOC column field
inline constexpr int kDspCursorRow = 5;        // the cursor's row of the last input
inline constexpr int kDspCursorColumn = 6;     // the cursor's column of the last input
inline constexpr int kDspEventStructure = 7;   // the event data structure
inline constexpr int kDspGridEvents = 8;       // its grid-event sub-structure
inline constexpr int kDspSavedGridEvents = 9;  // the saved copy of the grid events
inline constexpr int kDspWindowFormat = 10;    // the window record of a window panel
inline constexpr int kDspSetCursorFormat = 12; // the record format to place the cursor in

// Grid region names.
inline constexpr int kRgnDisplayRecord = 7;
inline constexpr int kRgnRecordCount = 8;
inline constexpr int kRgnSetGridEventsSubr = 9;
inline constexpr int kRgnClearGridEventsSubr = 10;
inline constexpr int kRgnRemoveRowsSubr = 11;
inline constexpr int kRgnRowsRemovedFlag = 16;
inline constexpr int kRgnSubfileMode = 20;
inline constexpr int kRgnRecordOnTop = 21;

// The event-information subroutines stand among the standard subroutines, before *INZSR.
inline constexpr uint32_t kRPGEventInfoSubroutine = 0xFFF5;
