// The parts of the running application that the window base's sources read: each is null
// while no application runs. Private to rywinbase: its sources include this header, its
// public headers never do, and nothing of it leaves the library.
#pragma once

#include "platform/ryutil/ryclock.h"
#include "repository/utils/jnapplication.h"

namespace {
inline JnWinMDIBase* MainFrame() { return pk_APP ? pk_APP->pkMainFrame : nullptr; }
inline RyErrStore* ErrStore() { return pk_APP ? pk_APP->pkErrStore : nullptr; }
inline RyClock& Clock() { return pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock(); }
} // namespace
