// The generated names of a display file and of its regions that the RPG panel, grid and event
// code reads, by their index in the DDS panel objects (JnGenDDSPnl::pszGetName,
// JnDDSRegion::pszGetName), and the fixed subroutine number of the event-information
// subroutines.
#pragma once

#include <cstdint>
#include <string>

class JnDDSRegion;
class JnGenDDSPnl;

// The generated name of the kind below of a region or of a display file.
std::string RegionGenName(JnDDSRegion* pRegion, int iKind);
std::string FileGenName(JnGenDDSPnl* pFile, int iKind);

// Display file names.
inline constexpr int kDspCursorFormat = 0;     // RTNCSRLOC: the record format under the cursor
inline constexpr int kDspCursorField = 1;      // RTNCSRLOC: the field under the cursor
inline constexpr int kDspSetCursorRow = 3;     // the CSRLOC row field
inline constexpr int kDspSetCursorColumn = 4;  // the CSRLOC column field
inline constexpr int kDspCursorRow = 5;        // the cursor's row of the last input
inline constexpr int kDspCursorColumn = 6;     // the cursor's column of the last input
inline constexpr int kDspEventStructure = 7;   // the event data structure
inline constexpr int kDspGridEvents = 8;       // its grid-event sub-structure
inline constexpr int kDspSavedGridEvents = 9;  // the saved copy of the grid events
inline constexpr int kDspWindowFormat = 10;    // the window record of a window panel
inline constexpr int kDspSetCursorFormat = 12; // the record format to place the cursor in

// Region names (a single region has 0 to 4).
inline constexpr int kRgnUseVisible = 0;           // the use-visible flag
inline constexpr int kRgnScreenData = 2;           // the structure under the screen names
inline constexpr int kRgnProgramData = 3;          // the structure under the program names
inline constexpr int kRgnHiddenData = 4;           // the structure under the hidden names
inline constexpr int kRgnRecordNumber = 5;         // the relative record number
inline constexpr int kRgnCursorRecord = 6;         // the record the cursor stood on
inline constexpr int kRgnDisplayRecord = 7;        // the record shown
inline constexpr int kRgnRecordCount = 8;          // the rows written
inline constexpr int kRgnSetGridEventsSubr = 9;    // the subroutine setting the grid events
inline constexpr int kRgnClearGridEventsSubr = 10; // the one clearing them
inline constexpr int kRgnRemoveRowsSubr = 11;      // the one dropping removed rows
inline constexpr int kRgnCleared = 12;             // the cleared flag
inline constexpr int kRgnRowModified = 13;         // the row's modified flag
inline constexpr int kRgnRowSelected = 14;         // the row's selected flag
inline constexpr int kRgnRowRemoved = 15;          // the row's removed flag
inline constexpr int kRgnRowsRemovedFlag = 16;     // some row removed
inline constexpr int kRgnSubfileMode = 20;
inline constexpr int kRgnRecordOnTop = 21;
inline constexpr int kRgnAppended = 22;     // a row appended in the loop
inline constexpr int kRgnPageLoop = 23;     // in a For Page loop
inline constexpr int kRgnPageLoopSave = 24; // its saved copy
inline constexpr int kRgnLastIO = 25;       // the last input/output's record number

// The event-information subroutines stand among the standard subroutines, before *INZSR.
inline constexpr uint32_t kRPGEventInfoSubroutine = 0xFFF5;
