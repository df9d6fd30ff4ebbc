// The main frame's part of dragging model objects: the shared drag state, the threshold,
// the pointers over each target, and the drop.
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/rymouse.h"
#include "platform/ryutil/ryassert.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Drag";
// Moves shorter than this on both axes start no drag.
constexpr int kDragThreshold = 8;
// The part of an editor's caption that is read.
constexpr size_t kCaptionRead = 20;
const char* const kActionDiagramCaption = "Action Diagram:";

// Whether the widget is the window's own or lies inside it.
bool IsInside(Window* pWindow, HWND hAt)
{
    HWND hTop = pWindow->Handle();
    return hTop && hAt && (hTop == hAt || hTop->isAncestorOf(hAt));
}

// The right and bottom edges lie outside: a window from 10 to 20 contains 10 but not 20, so
// windows side by side do not both claim the shared edge.
int fContains(const Rectangle& r, POINT pt)
{
    return pt.x >= r.Left() && pt.x < r.Right() && pt.y >= r.Top() && pt.y < r.Bottom();
}
} // namespace

// Keeps one entry for each kind, so a selection of mixed kinds gives several entries. The count is
// raised together with the list and must stay in step with it.
void JnWinMDIBase::AddDragObject(int iKind, JnObj* pObj)
{
    for (JnDragObject* p : m_dragObjects)
        if (p->iGetType() == iKind) {
            p->rctGetData().AddToTail(pObj);
            p->SetCount(p->iGetCount() + 1);
            return;
        }
    auto* pNew = new JnDragObject(iKind);
    pNew->rctGetData().AddToTail(pObj);
    pNew->SetCount(1);
    m_dragObjects.AddToTail(pNew);
}

// At most one of the two results is set, and both are null when nothing is hit. The widget test
// settles overlapping windows: the rectangle may contain the point while another window lies in
// front.
void JnWinMDIBase::FindObWindowUnderPoint(POINT pt, JnWinMDIChild*& pChild, JnWinPalette*& pPalette)
{
    pChild = nullptr;
    pPalette = nullptr;
    HWND hAt = RyWindowFromPoint(pt);
    if (!hAt) return;
    for (JnWinMDIChild* p : rkGetChildWindows())
        if (!p->fIsClosed() && fContains(p->WindowRect(), pt) && IsInside(p, hAt)) {
            pChild = p;
            return;
        }
    for (JnWinPalette* p : rkGetPaletteWins())
        if (fContains(p->WindowRect(), pt) && IsInside(p, hAt)) {
            pPalette = p;
            return;
        }
}

int JnWinMDIBase::fRefusesDrops(JnWinMDIChild* pChild)
{
    if (!pChild->fIsReadOnly()) return 0;
    std::string strCaption = pChild->GetCaption().c_str();
    if (strCaption.size() > kCaptionRead) strCaption.resize(kCaptionRead);
    // The sought text has 15 characters and 20 are read, so it must begin within the first six
    // positions of the caption.
    return strCaption.find(kActionDiagramCaption) == std::string::npos;
}

void JnWinMDIBase::Drag(POINT ptDown)
{
    const POINT pt = RyGetMessagePos();
    // A move of 7 on both axes is ignored, while 8 on either one is enough. The test applies
    // during a drag as well, so near the press point the pointer keeps its last shape.
    if (std::abs(pt.x - ptDown.x) < kDragThreshold && std::abs(pt.y - ptDown.y) < kDragThreshold) return;
    if (!m_fPressed) return;
    JnWinMDIChild* pChild;
    JnWinPalette* pPalette;
    FindObWindowUnderPoint(pt, pChild, pPalette);
    // A drag also cannot begin while the pointer is over no target or a refusing editor; it starts
    // with a later move over a usable one.
    if ((!pChild && !pPalette) || (pChild && fRefusesDrops(pChild))) {
        if (m_fDragging) RySetCursor(AppNoGoPointer);
        return;
    }
    Window* pTarget = pChild ? static_cast<Window*>(pChild) : pPalette;
    // Target and part are the same window seen through two base classes, one for coordinates and
    // one for the drop.
    JnWinDragNDrop* pPart = pChild ? static_cast<JnWinDragNDrop*>(pChild) : pPalette;
    RY_ASSERT_AT(pTarget->Handle(), 140, return);
    const POINT ptClient = pTarget->ScreenToClient(pt);
    if (m_fDragging) {
        Pointer* pRefused = pPart->fShowsNoGoWhenRefused() ? AppNoGoPointer : &m_dragPointer;
        RySetCursor(pPart->fCanDrop(ptClient) ? &m_dropPointer : pRefused);
        return;
    }
    JnWinMDIChild* pSourceChild;
    JnWinPalette* pSourcePalette;
    // The source is looked up at the press point, since the pointer may already be over another
    // window.
    FindObWindowUnderPoint(ptDown, pSourceChild, pSourcePalette);
    JnWinDragNDrop* pSource = pSourceChild ? static_cast<JnWinDragNDrop*>(pSourceChild) : pSourcePalette;
    if (!pSource || !pSource->CanDrag()) return;
    // The former pointer is kept for fDrop to put back.
    m_pSavedPointer = RySetCursor(&m_dragPointer);
    m_fDragging = 1;
}

int JnWinMDIBase::fDrop(MouseEvt& evt)
{
    const POINT pt = RyGetMessagePos();
    JnWinMDIChild* pChild;
    JnWinPalette* pPalette;
    FindObWindowUnderPoint(pt, pChild, pPalette);
    // The drag state is cleared before the target acts, so the frame is no longer dragging while
    // the drop runs.
    RySetCursor(m_pSavedPointer);
    m_pSavedPointer = nullptr;
    m_fDragging = 0;
    int fDropped = 0;
    Window* pTarget = pChild ? static_cast<Window*>(pChild) : pPalette;
    if (pTarget && !(pChild && fRefusesDrops(pChild))) {
        JnWinDragNDrop* pPart = pChild ? static_cast<JnWinDragNDrop*>(pChild) : pPalette;
        // The keys are set first so that the target can consult them in its fDrop.
        pPart->SetDropKeys(evt.isCtrl(), evt.isShift());
        fDropped = pPart->fDrop(pTarget->ScreenToClient(pt));
        if (fDropped) pTarget->SetFocus();
    }
    // Without this the next drag would append to the entries of this one.
    m_dragObjects.FlushData();
    return fDropped;
}
