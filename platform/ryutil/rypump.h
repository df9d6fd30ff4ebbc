// Letting the user interface process its pending messages during long work, so that its
// windows repaint and stay responsive. The window layer installs the pump; without one
// nothing happens.
#pragma once

using RyMsgPump = void (*)(int iMax);

// Runs the installed pump for at most iMax messages' worth of pending work.
void PumpMsgs(int iMax);
// Installs the pump (null removes it); returns the previous one.
RyMsgPump RySetMsgPump(RyMsgPump pPump);
