// The colour chooser of the panel library.
#pragma once

#include "platform/rygui/rydraw.h"

class Window;

// The colour dialog over the window, starting at the colour; 0 when the user chose one,
// which is then in colour, 1 when cancelled or without a window (an internal failure).
unsigned long ChooseColour(Window* pParent, Color& colour);
