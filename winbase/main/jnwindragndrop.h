// The drag-and-drop part of the editor windows: the mouse hooks through which a window
// starts and ends dragging model objects. Until dragging is built, none of them takes the
// event.
#pragma once

#include "platform/rygui/ryevent.h"

class JnWinDragNDrop {
public:
    virtual ~JnWinDragNDrop() = default;
    // Each answers non-zero when it took the mouse event.
    virtual int DND_ButtonDn(MouseEvt&) { return 0; }
    virtual int DND_ButtonUp(MouseEvt&) { return 0; }
    virtual int DND_Drag(MouseEvt&) { return 0; }
};
