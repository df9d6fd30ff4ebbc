// Where windows may stand: the screens' work areas and the main frame's client area.
#pragma once

#include "platform/ryguicore/rygeom.h"

class RyShellWindow;

// The part of the screen that holds the point (the primary screen when none does) that
// windows may cover: the screen less the desktop's panels. 1024 by 768 without a screen.
Rectangle RyScreenWorkArea(const Point& at);
// The rectangle moved, and made smaller where it is larger, so that it lies wholly in the
// area.
Rectangle RyFitInto(const Rectangle& r, const Rectangle& area);
// The same in the work area of the screen that holds the rectangle's centre.
Rectangle RyFitOnScreen(const Rectangle& r);
// The area the frame's children and floating palettes share, below its menu and tool bars
// and above its status bar, in screen coordinates.
Rectangle RyClientAreaRect(const RyShellWindow& frame);
