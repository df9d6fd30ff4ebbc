// The drag-and-drop part of the windows and the dragged items; the shared drag state and
// the drag itself are the main frame's.
#include "winbase/main/jnwindragndrop.h"

#include "platform/rygui/rymouse.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/winbase.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"

// Carries mouse events from control windows to the drag kept by the main frame. A control's event
// goes out through SendDragMessage, is recognised by fDispatchDragMessage in the receiving window
// and ends in the press, move or release handler. The press position, the start window and the
// dragging state live in the frame, so every window sees the same drag; a window itself keeps just
// the drop keys. JnRegisterDragMessages has to run first, because a message number of 0 is neither
// sent nor dispatched.
UINT WM_DND_MouseButtonUp = 0;
UINT WM_DND_MouseButtonDn = 0;
UINT WM_DND_MouseDrag = 0;
// Not among the numbers fDispatchDragMessage accepts, so that method answers 0 for it.
UINT WM_DND_Dragging = 0;

void JnRegisterDragMessages()
{
    WM_DND_MouseButtonUp = RyRegisterWindowMessage(RyResText(kTxtDndMouseButtonUp));
    WM_DND_MouseButtonDn = RyRegisterWindowMessage(RyResText(kTxtDndMouseButtonDn));
    WM_DND_MouseDrag = RyRegisterWindowMessage(RyResText(kTxtDndMouseDrag));
    WM_DND_Dragging = RyRegisterWindowMessage(RyResText(kTxtDndDragging));
}

JnDragObject& JnDragObject::operator=(const JnDragObject& other)
{
    // The copy constructor also comes through here, so a field added to the class must be copied
    // below as well.
    if (this == &other) return *this;
    m_iCount = other.m_iCount;
    m_iType = other.m_iType;
    m_data.CopyContainer(other.m_data);
    return *this;
}

void JnWinDragNDrop::DND_ButtonDn(MouseEvt&)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    pFrame->SetDownPosition(RyGetMessagePos());
    pFrame->SetDragable(1);
    // A press starts no drag; it leaves what DND_Drag needs to decide on the next move.
    pFrame->SetStartWin(this);
}

void JnWinDragNDrop::DND_Drag(MouseEvt&)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    // A running drag goes on over any window, but a new one starts just from the window that was
    // pressed: after a press in window A, a move over window B does nothing until A has started
    // the drag.
    if (pFrame->fIsDragging() || pFrame->pkGetStartWin() == this) pFrame->Drag(pFrame->GetDownPosition());
}

void JnWinDragNDrop::DND_ButtonUp(MouseEvt& evt)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    pFrame->SetDragable(0);
    if (pFrame->fIsDragging()) {
        // The keys must be stored before the drop, since fIsControlButton and fIsShiftButton are
        // read from this window while it is handled.
        SetDropKeys(evt.isCtrl(), evt.isShift());
        pFrame->fDrop(evt);
    }
    // Runs after a plain click too, when no drag was under way.
    pFrame->DropDragRect();
}

int JnWinDragNDrop::fDispatchDragMessage(const Event& evt)
{
    const UINT uMsg = evt.Message();
    // The test for 0 keeps an event numbered 0 from matching variables that are not registered
    // yet.
    if (!uMsg || (uMsg != WM_DND_MouseButtonDn && uMsg != WM_DND_MouseButtonUp && uMsg != WM_DND_MouseDrag)) return 0;
    auto* pMouse = reinterpret_cast<MouseEvt*>(evt.LParam());
    // Still one of the drag messages, so it counts as handled although it brings no event.
    if (!pMouse) return 1;
    if (uMsg == WM_DND_MouseButtonDn)
        DND_ButtonDn(*pMouse);
    else if (uMsg == WM_DND_MouseButtonUp)
        DND_ButtonUp(*pMouse);
    else
        DND_Drag(*pMouse);
    return 1;
}

void JnWinDragNDrop::AddDragObject(int iKind, JnObj* pObj)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->AddDragObject(iKind, pObj);
}

JnContainer<JnDragObject>* JnWinDragNDrop::rkGetDragObjects()
{
    JnWinMDIBase* pFrame = MainFrame();
    // Null without a main frame, so callers must test the result.
    return pFrame ? &pFrame->rkGetDragObjects() : nullptr;
}

POINT JnWinDragNDrop::GetDownPosition()
{
    JnWinMDIBase* pFrame = MainFrame();
    return pFrame ? pFrame->GetDownPosition() : POINT{};
}

void JnWinDragNDrop::SetDownPosition(POINT pt)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetDownPosition(pt);
}

void JnWinDragNDrop::SetIsDragging(int fDragging)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetIsDragging(fDragging);
}

int JnWinDragNDrop::fIsDragging()
{
    JnWinMDIBase* pFrame = MainFrame();
    return pFrame && pFrame->fIsDragging();
}

LRESULT SendMess(void* hWnd, unsigned uMsg, Event& event)
{
    Window* pWindow = Window::FromHandle(static_cast<HWND>(hWnd));
    // The parameter is just the address of the caller's event, so the message has to be sent and
    // not posted: the event need not outlive this call.
    return pWindow ? pWindow->SendMessage(uMsg, 0, reinterpret_cast<LPARAM>(&event)) : 0;
}

void SendDragMessage(Window* pOwner, UINT uMsg, MouseEvt& evt)
{
    if (!pOwner || !uMsg) return;
    SendMess(pOwner->CanvasHandle() ? pOwner->CanvasHandle() : pOwner->Handle(), uMsg, evt);
}
