// Dragging model objects between the workbench's windows: the dragged items of one kind,
// the drag-and-drop part of every editor window, palette and list dialog (whether a drag
// may start from it, whether and how it takes a drop), and the four registered messages
// by which control windows tell their owner about the mouse.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"

class JnObj;
class Window;

// The registered messages, numbered once by the main frame under the names of strings
// 8784 to 8787; 0 until then.
extern UINT WM_DND_MouseButtonUp;
extern UINT WM_DND_MouseButtonDn;
extern UINT WM_DND_MouseDrag;
extern UINT WM_DND_Dragging;
void JnRegisterDragMessages();

// The items of one drag kind, chosen by the source window.
class JnDragObject {
public:
    explicit JnDragObject(int iType = 0) : m_iType(iType) {}
    JnDragObject(const JnDragObject& other) { *this = other; }
    JnDragObject& operator=(const JnDragObject& other);
    virtual ~JnDragObject() = default;

    int iGetType() const { return m_iType; }
    int iGetCount() const { return m_iCount; }
    JnContainer<JnObj>& rctGetData() { return m_data; }

protected:
    friend class JnWinMDIBase;
    void SetType(int iType) { m_iType = iType; }
    void SetCount(int iCount) { m_iCount = iCount; }

private:
    int m_iCount = 0;
    int m_iType;
    JnContainer<JnObj> m_data;
};

class JnWinDragNDrop {
public:
    virtual ~JnWinDragNDrop() = default;
    // A source fills the drag objects (AddDragObject) with what it lets go; the points are
    // in the window's client units. The base takes part in nothing.
    virtual int CanDrag() { return 0; }
    virtual int fCanDrop(POINT) { return 0; }
    virtual int fDrop(POINT) { return 0; }
    // Over a window that refuses what is dragged the frame shows its drag pointer, or the no-go
    // pointer where the window answers nonzero here (a refusal of what the drop is aimed at).
    virtual int fShowsNoGoWhenRefused() { return 0; }

    // The window's mouse: a press remembers where and in which window it happened; a move
    // drags; a release drops.
    void DND_ButtonDn(MouseEvt& evt);
    void DND_ButtonUp(MouseEvt& evt);
    void DND_Drag(MouseEvt& evt);
    // The three mouse messages of a control window, handed to the part; non-zero when the
    // event was one of them.
    int fDispatchDragMessage(const Event& evt);

    void AddDragObject(int iKind, JnObj* pObj);
    JnContainer<JnDragObject>* rkGetDragObjects();
    POINT GetDownPosition();
    void SetDownPosition(POINT pt);
    void SetIsDragging(int fDragging);
    int fIsDragging();
    // The Ctrl and Shift keys when the items were dropped.
    int fIsControlButton() const { return m_fControl; }
    int fIsShiftButton() const { return m_fShift; }
    void SetDropKeys(int fControl, int fShift)
    {
        m_fControl = fControl;
        m_fShift = fShift;
    }

private:
    int m_fControl = 0;
    int m_fShift = 0;
};

// Sends the message to the window at once, with word parameter 0 and the event's address.
LRESULT SendMess(void* hWnd, unsigned uMsg, Event& event);
// Sends a control's mouse event to the window that owns the control (to its canvas when it
// has one), as one of the registered messages; nothing without an owner or a message.
void SendDragMessage(Window* pOwner, UINT uMsg, MouseEvt& evt);
