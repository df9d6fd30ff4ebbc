// Editor windows that open at the size of what they show.
#pragma once

#include "platform/ryguicore/rygeom.h"

class Window;

// Makes the editor window large enough that its canvas shows the content (a rectangle in the
// canvas's coordinates) with a small margin, never larger than the main frame's client area,
// and moves it so that it stays inside that area. A window already large enough, maximised
// or minimised keeps its size.
void JnFitEditorToContent(Window& editor, const Rectangle& content);

// Fits the editor to what its controls need to show whole: each list all its columns and a
// screenful of its rows, each text pane a page, a diagram its shapes, any other control its
// own size; as JnFitEditorToContent does.
void JnFitEditorToControls(Window& editor);
