// Editor windows that open at the size of what they show.
#pragma once

#include "platform/ryguicore/rygeom.h"

class Window;

// Makes the editor window large enough that its canvas shows the content (a rectangle in the
// canvas's coordinates) with a small margin, never larger than the main frame's client area,
// and moves it so that it stays inside that area. A window already large enough, maximised
// or minimised keeps its size.
void JnFitEditorToContent(Window& editor, const Rectangle& content);
