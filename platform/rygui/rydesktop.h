// Messages of the desktop to the program's windows: its session is ending, or its colours
// (the application palette) changed. The frame asks the main window of the first; every
// top-level window receives the second.
#pragma once

#include "platform/ryguicore/ryevent.h"

enum : UINT {
    // The window answers 0 to refuse the end of the session.
    WM_QUERYENDSESSION = 0x0011,
    WM_SYSCOLORCHANGE = 0x0015,
};
