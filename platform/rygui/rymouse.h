// The pointer across windows: where the mouse message in progress happened on the screen,
// the window under a screen point, the application's pointer shape, mouse capture, and the
// window messages registered by name.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"

// The screen position of the mouse message being handled (the last one dispatched).
POINT RyGetMessagePos();
void RySetMessagePos(POINT pt);
// The innermost visible widget at a screen point, the topmost window winning where
// windows overlap; null when no window of the program is there.
HWND RyWindowFromPoint(POINT ptScreen);
// The pointer the whole application shows, over every window; null gives back every
// window its own. Answers the previous one.
Pointer* RySetCursor(Pointer* pPointer);
Pointer* RyGetCursor();
// Every mouse message goes to the widget until the capture is released.
void RySetCapture(HWND hWnd);
void RyReleaseCapture();
HWND RyGetCapture();
// The number of a message registered by name: the same name gives the same number, the
// first from 0xC000 on; an empty name gives 0.
UINT RyRegisterWindowMessage(const char* pszName);

// Whether a modifier key (VK_CONTROL, VK_SHIFT, VK_MENU) is held now. RySetKeyHeld holds
// one down, or lets it go, as a user would; -1 gives the key back to the keyboard.
int RyIsKeyHeld(int iVirtualKey);
void RySetKeyHeld(int iVirtualKey, int iHeld);
