// The read-only pane of rich text in which the build output window shows a build's
// output: scroll bars both ways, lines not wrapped.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygeom.h"

class RyMultiLineDisplay : public RichEditControl {
public:
    // Makes the pane in the window at the place.
    RyMultiLineDisplay(Window* pParent, CvID id, const Point& pos, const Dimension& size);
};
