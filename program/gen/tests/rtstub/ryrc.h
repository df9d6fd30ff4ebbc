// The resource ids and control kinds the generated resource scripts name: the run time
// loads the function's icon, frame menu, popup menus and control table by these ids.
#pragma once

#define IDI_EXE_ICON 1
#define RY_FRAME 2
#define RY_FRAME_ICON 3
#define POPUPS 4
#define IDT_CONTROLS 5

// Control kinds of the control table.
#define RY_CTRL_TYPE_EDIT 1
#define RY_CTRL_TYPE_EDIT_FIXEDDEC 2
#define RY_CTRL_TYPE_SPIN 3
#define RY_CTRL_TYPE_SPINEDIT_FIXEDDEC 4
#define RY_CTRL_TYPE_MULTIEDIT 5
#define RY_CTRL_TYPE_PUSHBUTTON 6
#define RY_CTRL_TYPE_STATIC 7
#define RY_CTRL_TYPE_LIST 8
#define RY_CTRL_TYPE_COMB 9
#define RY_CTRL_TYPE_GRID 10
#define RY_CTRL_TYPE_RADIO 11
#define RY_CTRL_TYPE_CHECK 12
#define RY_CTRL_TYPE_ACTIVEX 13
#define RY_CTRL_TYPE_SITE 14
#define RY_CTRL_TYPE_GRID_EDIT 15
#define RY_CTRL_TYPE_GRID_EDIT_FIXEDDEC 16
#define RY_CTRL_TYPE_GRID_LIST 17
#define RY_CTRL_TYPE_GRID_CHECK 18
