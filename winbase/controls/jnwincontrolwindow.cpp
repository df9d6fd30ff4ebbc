// The control window of the workbench's boxes.
#include "winbase/controls/jnwincontrolwindow.h"

#include "platform/ryutil/ryassert.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <algorithm>
#include <vector>

namespace {
const char* const kSource = "Src\\Controls\\Ctrlwin";
const char* const kSelRectSource = "Src\\Controls\\Ctrlwin1";

// The right and bottom edges lie outside, as usual for a RECT. A row from y 0 to 16 holds y 15 but
// not y 16, so of two touching rows just one claims a point. An empty rectangle holds no point,
// which lets oGetSelRect answer RECT{} for "no such item" without a false hit in OnWhat.
int fContains(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}
} // namespace

HWND BoxData::hbox() const
{
    if (pListBox) return pListBox->Handle();
    return pComboBox ? pComboBox->Handle() : nullptr;
}

// The box pointer is stored before SetCount, which finds the box through pkBox. m_fAlive is set
// last: the event handlers that test it do nothing until the state is complete.
JnWinControlWindow::JnWinControlWindow(Window* pOwner, BoxHandler* pHandler, ListBox* pListBox, int fHorizontalExtent,
                                       int fOwnEntryList)
    : RyControlWindow(pListBox, kJnControlWindowStyle), m_pData(std::make_unique<BoxData>())
{
    m_pData->pListBox = pListBox;
    m_pData->pOwner = pOwner;
    m_pData->pHandler = pHandler;
    m_pData->fOwnEntryList = fOwnEntryList;
    SetCount();
    if (fHorizontalExtent && pListBox) pListBox->SetHorizontalScroll(1);
    m_fAlive = 1;
}

JnWinControlWindow::JnWinControlWindow(Window* pOwner, BoxHandler* pHandler, ComboBox* pComboBox, int fHorizontalExtent,
                                       int fOwnEntryList)
    : RyControlWindow(pComboBox, kJnControlWindowStyle), m_pData(std::make_unique<BoxData>())
{
    m_pData->pComboBox = pComboBox;
    m_pData->pOwner = pOwner;
    m_pData->pHandler = pHandler;
    m_pData->fOwnEntryList = fOwnEntryList;
    SetCount();
    if (fHorizontalExtent && pComboBox) pComboBox->SetHorizontalScroll(1);
    m_fAlive = 1;
}

JnWinControlWindow::~JnWinControlWindow()
{
    // Gives back a capture that a press may have taken in MouseButtonDn without its release having
    // arrived.
    ReleaseCapture();
    // The wrapper owns the control unless SetNoAutoBoxDelete was called. Each constructor fills
    // one of the two pointers, and deleting the null one does nothing.
    if (m_pData->fAutoDelete) {
        delete m_pData->pListBox;
        delete m_pData->pComboBox;
    }
}

BaseListBox* JnWinControlWindow::pkBox() const
{
    if (m_pData->pListBox) return m_pData->pListBox;
    return m_pData->pComboBox;
}

// The item data holds the entry's address itself, not a copy. An entry must therefore stay alive
// for as long as its item is in the box.
JnBoxEntry* JnWinControlWindow::pkEntryAt(int iIndex) const
{
    BaseListBox* pBox = pkBox();
    return pBox ? reinterpret_cast<JnBoxEntry*>(pBox->GetItemData(iIndex)) : nullptr;
}

// A linear search by address; the object is not looked into, so a pointer to a deleted one can
// still be searched for. With duplicates the first index wins. Null answers -1 even if some item
// has zero data.
int JnWinControlWindow::iIndexOf(const void* pData) const
{
    BaseListBox* pBox = pkBox();
    if (!pBox || !pData) return -1;
    const int iCount = pBox->GetCount();
    for (int i = 0; i < iCount; ++i)
        if (reinterpret_cast<const void*>(pBox->GetItemData(i)) == pData) return i;
    return -1;
}

// ---- current item ----

int JnWinControlWindow::iReadCurrent() const
{
    BaseListBox* pBox = pkBox();
    if (!pBox) return -1;
    // With multiple selection the caret can rest on an item that is not selected. If items 2 and 4
    // are selected and 4 is then toggled off, the caret stays at 4 and the answer is -1, although
    // 2 is still selected.
    if (m_pData->fMultiSel && m_pData->pListBox) {
        int iCaret = m_pData->pListBox->GetCaretIndex();
        return iCaret >= 0 && m_pData->pListBox->isSelected(iCaret) ? iCaret : -1;
    }
    return pBox->GetCurrentIndex();
}

// Records the index as well as answering it, so a change that ffHasBeenChanged would have reported
// counts as seen after this call.
int JnWinControlWindow::GetCurrentIndex() { return m_pData->iCurrent = iReadCurrent(); }

// Compares without recording. The answer stays non-zero until GetCurrentIndex, or a method that
// calls it, takes over the new index.
int JnWinControlWindow::ffHasBeenChanged() { return iReadCurrent() != m_pData->iCurrent; }

int JnWinControlWindow::ChangeCurrentIndex(int iIndex)
{
    BaseListBox* pBox = pkBox();
    if (!pBox) return -1;
    if (m_pData->fMultiSel && m_pData->pListBox) {
        // Index -1 addresses all items here, so the old selection is cleared before the one new
        // item is set. Without it the new item would join those already selected. For iIndex -1
        // clearing is all there is to do.
        m_pData->pListBox->SetSel(-1, 0);
        if (iIndex != -1) pBox->ChangeCurrentIndex(iIndex);
    } else {
        pBox->ChangeCurrentIndex(iIndex);
    }
    // Answers what the box really holds afterwards, which can differ from iIndex if the box
    // refused it. It also makes this change the recorded one, so ListBoxSel does not take it for
    // the user's.
    return GetCurrentIndex();
}

void JnWinControlWindow::DeSelect()
{
    if (m_pData->fMultiSel && m_pData->pListBox)
        m_pData->pListBox->SetSel(-1, 0);
    else if (BaseListBox* pBox = pkBox())
        pBox->ChangeCurrentIndex(-1);
    GetCurrentIndex();
}

void JnWinControlWindow::Clear()
{
    if (BaseListBox* pBox = pkBox()) pBox->Clear();
    GetCurrentIndex();
}

int JnWinControlWindow::iGetSelectCount()
{
    if (m_pData->fMultiSel && m_pData->pListBox) return m_pData->pListBox->GetSelCount();
    return iReadCurrent() != -1 ? 1 : 0;
}

// ---- events ----

void JnWinControlWindow::ButtonDn(MouseEvt& evt)
{
    if (m_pData->pHandler) m_pData->pHandler->MouseButtonDn(m_pData->pOwner, evt);
    RyControlWindow::MouseButtonDn(evt);
}

void JnWinControlWindow::ButtonUp(MouseEvt& evt) { RyControlWindow::MouseButtonUp(evt); }

// With dragging on, a left press has two outcomes. Normally it is handled at once and
// fClickCompleted becomes 1. A plain press on one of several selected items returns early with
// fClickCompleted still 0, and MouseButtonUp replays the held press if no drag came of it.
void JnWinControlWindow::MouseButtonDn(MouseEvt& evt)
{
    if (!m_fAlive) return;
    if (!m_pData->fNeedDrag || evt.Message() == WM_RBUTTONDOWN) {
        ButtonDn(evt);
        return;
    }
    m_pData->fClickCompleted = 0;
    // A copy is kept because the press is needed after this call has returned: MouseDrag reads its
    // position and MouseButtonUp may replay it.
    m_pData->pHeldButtonDn = std::make_unique<MouseEvt>(evt);
    SetCount();
    if (m_pData->iCount) {
        // Moves and the release are to reach this box even when the pointer has left it. An empty
        // box has nothing to drag and takes no capture here.
        SetCapture();
        SendDragMessage(m_pData->pOwner, WM_DND_MouseButtonDn, evt);
    }
    // A press on a multiple selection keeps it, so that it can be dragged.
    POINT pt{evt.GetDevicePos().x(), evt.GetDevicePos().y()};
    if (!evt.isCtrl() && !evt.isShift() && iGetSelectCount() > 1 && OnSelected(pt)) return;
    m_pData->fClickCompleted = 1;
    ButtonDn(evt);
}

void JnWinControlWindow::MouseDrag(MouseEvt& evt)
{
    if (!m_fAlive) return;
    if (!m_pData->fNeedDrag) {
        RyControlWindow::MouseDrag(evt);
        return;
    }
    // The place of the press decides, not the place of the pointer now. A drag begun on a selected
    // item goes on while the pointer is over other items or outside the box.
    const MouseEvt* pHeld = m_pData->pHeldButtonDn.get();
    if (pHeld && OnSelected(POINT{pHeld->GetDevicePos().x(), pHeld->GetDevicePos().y()}))
        SendDragMessage(m_pData->pOwner, WM_DND_MouseDrag, evt);
}

void JnWinControlWindow::MouseButtonUp(MouseEvt& evt)
{
    if (!m_fAlive) return;
    if (!m_pData->fNeedDrag || evt.Message() == WM_RBUTTONUP) {
        ButtonUp(evt);
        return;
    }
    // Still 0 only when MouseButtonDn put the press off. The frame is asked before the drag part
    // gets the release below, since that message may end the drag and the replay would then
    // wrongly reduce the selection to one item.
    if (!m_pData->fClickCompleted) {
        m_pData->fClickCompleted = 1;
        JnWinMDIBase* pFrame = MainFrame();
        // No drag followed: the held press selects its item alone.
        if (!(pFrame && pFrame->fIsDragging()) && m_pData->pHeldButtonDn) DefaultHandling(*m_pData->pHeldButtonDn);
    }
    SendDragMessage(m_pData->pOwner, WM_DND_MouseButtonUp, evt);
    ButtonUp(evt);
    ReleaseCapture();
}

void JnWinControlWindow::KeyDown(KeyEvt& evt)
{
    if (!m_fAlive) return;
    if (m_pData->pHandler && m_pData->pHandler->KeyDown(m_pData->pOwner, evt, this)) return;
    RyControlWindow::KeyDown(evt);
}

// Nothing is freed here. The events and the enabling, focus and redraw calls return early from now
// on, so that none of them reaches a control that is going away.
void JnWinControlWindow::Close(Event&) { m_fAlive = 0; }

void JnWinControlWindow::ListBoxSel(ControlEvt&)
{
    // Notifications that leave the recorded index as it is are dropped, and so is the one that
    // ChangeCurrentIndex has already accounted for.
    if (!m_fAlive || !m_pData->pHandler || !ffHasBeenChanged()) return;
    if (void* pData = pkGetSelected()) m_pData->pHandler->ObjectSelected(m_pData->pOwner, pData);
}

void JnWinControlWindow::ListBoxClk(ControlEvt&)
{
    if (!m_fAlive || !m_pData->pHandler) return;
    if (void* pData = pkGetSelected()) m_pData->pHandler->ObjectClicked(m_pData->pOwner, pData);
}

void JnWinControlWindow::Enable()
{
    // An Enable without a Disable before it is ignored, so the count cannot fall below zero and
    // swallow a later Disable.
    if (!m_fAlive || m_pData->iDisableCount == 0) return;
    if (--m_pData->iDisableCount == 0)
        if (BaseListBox* pBox = pkBox()) pBox->Enable();
}

void JnWinControlWindow::Disable()
{
    if (!m_fAlive) return;
    // The control is touched only on the step from 0 to 1. After Disable, Disable, Enable the
    // count is 1 and the box is still disabled; the second Enable brings it to 0 and enables it.
    if (m_pData->iDisableCount++ == 0)
        if (BaseListBox* pBox = pkBox()) pBox->Disable();
}

void JnWinControlWindow::SetFocus()
{
    if (!m_fAlive) return;
    if (BaseListBox* pBox = pkBox()) pBox->SetFocus();
}

// ---- filling ----

void JnWinControlWindow::SetCount()
{
    // iCount is a copy of the control's count and goes stale when items come or go, so the methods
    // that change the items call this at their end. Without a window handle the count is 0.
    BaseListBox* pBox = pkBox();
    m_pData->iCount = pBox && pBox->Handle() ? pBox->GetCount() : 0;
}

// Depth first: an entry's item is followed directly by those of its descendants. iFlushBucket
// depends on this order to find a subtree by indent alone. The caller must have made sure that
// there is a box. A refused item ends the whole walk with 0.
int JnWinControlWindow::fTreeToList(JnBoxEntry* pEntry)
{
    BaseListBox* pBox = pkBox();
    int iIndex = pBox->AddString(pEntry->pszGetName());
    if (iIndex < 0) return 0;
    pBox->SetItemData(iIndex, reinterpret_cast<uintptr_t>(pEntry));
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        if (!fTreeToList(pChild)) return 0;
    return 1;
}

// Like fTreeToList, but inserts in the middle. iPos is the last row written and moves along
// through the recursion: starting at 3, an entry with two children lands on rows 4, 5 and 6 and
// leaves iPos at 6, so the next sibling goes to 7.
int JnWinControlWindow::fBranchToList(int& iPos, JnBoxEntry* pEntry)
{
    BaseListBox* pBox = pkBox();
    int iIndex = pBox->InsertString(iPos + 1, pEntry->pszGetName());
    if (iIndex < 0) return 0;
    pBox->SetItemData(iIndex, reinterpret_cast<uintptr_t>(pEntry));
    iPos = iIndex;
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        if (!fBranchToList(iPos, pChild)) return 0;
    return 1;
}

void JnWinControlWindow::FillParameters(JnContainer<JnBoxEntry>& entries)
{
    // A box set to keep its selection, or one with its own entry list, is not filled this way. The
    // items refer to the caller's entries, so these must outlive them.
    RY_ASSERT_AT(!m_pData->fKeepSelection, 498, return);
    RY_ASSERT_AT(!m_pData->fOwnEntryList, 499, return);
    BaseListBox* pBox = pkBox();
    if (!pBox) return;
    m_pData->iCount = 0;
    // Skipped while DisableRedraw is in force. Otherwise the SetRedraw(1) at the end would turn
    // drawing on again in the middle of the caller's own batch of changes.
    if (m_pData->fRedrawControl) SetRedraw(0);
    pBox->Clear();
    for (JnBoxEntry* pEntry : entries)
        if (!fTreeToList(pEntry)) break;
    if (m_pData->fRedrawControl) SetRedraw(1);
    SetCount();
    GetCurrentIndex();
    pBox->Show();
}

int JnWinControlWindow::iFlushBucket(JnBoxEntry* pEntry, int fDelete)
{
    BaseListBox* pBox = pkBox();
    // In a box with its own entry list the items are not JnBoxEntry trees, so neither their indent
    // nor their children may be read.
    if (m_pData->fOwnEntryList || !pBox) return 0;
    const int iIndex = iIndexOf(pEntry);
    if (iIndex < 0) return 0;
    // Read now, since the entry may be deleted below. Example: rows 2 to 6 have indents 0, 1, 2,
    // 1, 0. Flushing row 2 takes out rows 3 to 5, stops at the last one with indent 0, and answers
    // 3.
    const int iIndent = pEntry->iIndent();
    // Every item is taken out first: a deleted child takes its own subtree with it.
    std::vector<JnBoxEntry*> shownChildren;
    // The row to look at stays iIndex + 1, because each deletion moves the following rows up; the
    // count is read anew for the same reason.
    while (iIndex + 1 < pBox->GetCount()) {
        JnBoxEntry* pNext = pkEntryAt(iIndex + 1);
        if (!pNext || pNext->iIndent() <= iIndent) break;
        // Just the direct children are gathered. Deeper entries belong to them, and deleting those
        // here too would free them twice.
        if (pNext->iIndent() == iIndent + 1) shownChildren.push_back(pNext);
        if (pBox->DeleteString(iIndex + 1) < 0) return 0;
    }
    for (JnBoxEntry* pChild : shownChildren) delete pChild;
    if (fDelete) {
        if (pBox->DeleteString(iIndex) < 0) return 0;
        // Taken out of the parent's list before it is deleted, so that the parent keeps no pointer
        // to a freed entry.
        if (JnBoxEntry* pParent = pEntry->pkGetParent()) pParent->rkGetNextLevel().Remove(pEntry);
        delete pEntry;
    }
    // One is added so that success at row 0 differs from the 0 for failure; callers subtract it
    // again.
    return iIndex + 1;
}

int JnWinControlWindow::fDeleteItem(JnBoxEntry* pEntry)
{
    RY_ASSERT_AT(pEntry, 538, return 0);
    pEntry->rkGetNextLevel().FlushElems();
    int iAfter = iFlushBucket(pEntry, 1);
    if (!iAfter) return 0;
    // iAfter is the deleted row plus one, so this picks the row above it. Deleting row 5 gives 6
    // and selects row 4; deleting row 0 gives -1, no selection.
    ChangeCurrentIndex(iAfter - 2);
    SetCount();
    return 1;
}

// Shows an entry's children anew beneath it. The children now shown are deleted by iFlushBucket,
// so the entry's next level must already hold the new ones and none of the old.
int JnWinControlWindow::fReplaceBucket(JnBoxEntry* pEntry)
{
    if (m_pData->fOwnEntryList) return 0;
    int iAfter = iFlushBucket(pEntry, 0);
    if (!iAfter) return 0;
    // Back to the entry's own row, so that the first child is inserted directly below it.
    int iPos = iAfter - 1;
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        if (!fBranchToList(iPos, pChild)) break;
    SetCount();
    return 1;
}

// Puts another entry in the same row. Neither object is deleted here; the caller still has the old
// one to look after. Descendants shown below the row stay as they are.
int JnWinControlWindow::fReplace(void* pOld, void* pNew)
{
    BaseListBox* pBox = pkBox();
    if (m_pData->fOwnEntryList || !pBox || !pNew) return 0;
    int iIndex = iIndexOf(pOld);
    if (iIndex < 0 || pBox->DeleteString(iIndex) < 0) return 0;
    if (pBox->InsertString(iIndex, static_cast<JnBoxEntry*>(pNew)->pszGetName()) < 0) return 0;
    pBox->SetItemData(iIndex, reinterpret_cast<uintptr_t>(pNew));
    GetCurrentIndex();
    return 1;
}

void JnWinControlWindow::Flush()
{
    FlushObj();
    BaseListBox* pBox = pkBox();
    if (!pBox) return;
    if (m_pData->fRedrawControl) SetRedraw(0);
    pBox->Clear();
    // Also resets the recorded index, so that the next selection is reported even if it has the
    // same index as the one before.
    ChangeCurrentIndex(-1);
    SetRedraw(1);
    SetCount();
    pBox->Show();
}

// ---- counting and visibility ----

int JnWinControlWindow::iGetCount()
{
    SetCount();
    return m_pData->iCount;
}

// Counts the whole items that fit from the top one downwards, by their real heights. A client
// height of 100 with items of 16 gives 6, as the seventh would need 112. Near the end of the list
// it counts just the items left. The answer is at least 1.
int JnWinControlWindow::iGetPageSize()
{
    BaseListBox* pBox = pkBox();
    if (!pBox) return 1;
    const int iCount = pBox->GetCount();
    const int iHeight = pBox->GetClientSize().Height();
    int iUsed = 0;
    int iFit = 0;
    for (int i = std::max(0, pBox->GetTopIndex()); i < iCount; ++i) {
        RECT rc;
        if (!pBox->GetItemRect(i, rc)) break;
        iUsed += rc.bottom - rc.top;
        if (iUsed > iHeight) break;
        ++iFit;
    }
    return std::max(1, iFit);
}

int JnWinControlWindow::fIsItemVisible()
{
    // An empty box has nothing to scroll to and counts as visible. A missing box also gives 0
    // here, so pkBox() below is not null.
    if (iGetCount() == 0) return 1;
    const int iTop = pkBox()->GetTopIndex();
    const int iCurrent = GetCurrentIndex();
    return iCurrent >= iTop && iCurrent < iTop + iGetPageSize();
}

void JnWinControlWindow::SetTop()
{
    if (BaseListBox* pBox = pkBox()) pBox->SetTopIndex(0);
}

void JnWinControlWindow::PageDown()
{
    BaseListBox* pBox = pkBox();
    if (!pBox) return;
    SetRedraw(0);
    const int iTop = pBox->GetTopIndex();
    const int iPage = iGetPageSize();
    if (iPage > 1 && iTop >= 0) {
        // The last row of the next page, with one row of overlap. From top row 10 with a page of
        // 8, rows 10 to 17 are shown and row 24 becomes current, so that 17 to 24 make up the new
        // page. At the end of the list the last item is taken.
        const int iTarget = std::min(iTop + 2 * iPage - 2, pBox->GetCount() - 1);
        if (iTarget != GetCurrentIndex()) {
            ChangeCurrentIndex(iTarget);
            // The handler is told from here because ChangeCurrentIndex has already recorded the
            // new index, and ListBoxSel would see no change.
            if (m_pData->pHandler) m_pData->pHandler->ObjectSelected(m_pData->pOwner, pkGetSelected());
        }
    }
    SetRedraw(1);
}

// ---- hit testing and the drop highlight ----

RECT JnWinControlWindow::oGetSelRect(int iIndex)
{
    // Hides the file's own kSource within this method, so that the assertion below is reported
    // under the other source name.
    const char* kSource = kSelRectSource;
    RY_ASSERT_AT(iIndex != -1, 78, return RECT{});
    RECT rc;
    BaseListBox* pBox = pkBox();
    if (!pBox || !pBox->GetItemRect(iIndex, rc)) return RECT{};
    // Moves the rectangle to where the item appears when the box is scrolled sideways: with an
    // offset of 40, a left edge of 0 becomes -40. AdjustSelRect comes after this, so a derived box
    // works on the scrolled position.
    const int iOffset = CalcScrolledOffset(pBox->Handle());
    rc.left -= iOffset;
    rc.right -= iOffset;
    AdjustSelRect(rc, reinterpret_cast<void*>(pBox->GetItemData(iIndex)));
    return rc;
}

// Tells a hit by iIndex, not by the result: an item with zero data answers null although it was
// hit.
void* JnWinControlWindow::OnWhat(POINT pt, int& iIndex)
{
    iIndex = -1;
    BaseListBox* pBox = pkBox();
    if (!pBox) return nullptr;
    const int iCount = pBox->GetCount();
    if (iCount == 0) return nullptr;
    const int iTop = std::max(0, pBox->GetTopIndex());
    // One row more than the page, for an item cut off at the lower edge, which iGetPageSize does
    // not count but which can still be pointed at.
    const int iEnd = std::min(iCount, iTop + iGetPageSize() + 1);
    for (int i = iTop; i < iEnd; ++i)
        if (fContains(oGetSelRect(i), pt)) {
            iIndex = i;
            return reinterpret_cast<void*>(pBox->GetItemData(i));
        }
    return nullptr;
}

void* JnWinControlWindow::OnSelected(POINT pt)
{
    int iIndex;
    void* pData = OnWhat(pt, iIndex);
    if (iIndex < 0) return nullptr;
    // A list box is asked about the item itself, which serves multiple selection too; a combo box
    // has just its current item.
    const int fSelected = m_pData->pListBox ? m_pData->pListBox->isSelected(iIndex) : iIndex == iReadCurrent();
    return fSelected ? pData : nullptr;
}

void* JnWinControlWindow::DraggedItem(POINT pt)
{
    if (!m_pData->fNeedDrag) return nullptr;
    int iIndex;
    void* pData = OnWhat(pt, iIndex);
    // The outline is drawn by inversion, so a second DrawRect on the same item removes it. Old and
    // new are touched only when the item changes, and iDropHighlight remembers which one is drawn.
    if (iIndex != m_pData->iDropHighlight) {
        if (m_pData->iDropHighlight != -1) DrawRect(m_pData->iDropHighlight);
        if (iIndex != -1) DrawRect(iIndex);
        m_pData->iDropHighlight = iIndex;
    }
    return iIndex != -1 ? pData : nullptr;
}

void JnWinControlWindow::DrawRect(int iIndex)
{
    if (BaseListBox* pBox = pkBox()) pBox->InvertOutline(oGetSelRect(iIndex));
}

// Removes the outline, and a second call does nothing. Call it before the box is scrolled or
// refilled: the inversion must hit the same rectangle as the first time, or a stray outline is
// left behind.
void JnWinControlWindow::DropDragRect()
{
    if (m_pData->iDropHighlight != -1) DrawRect(m_pData->iDropHighlight);
    m_pData->iDropHighlight = -1;
}

// Not counted, unlike Disable: one EnableRedraw ends any number of these calls. The flag also
// keeps FillParameters from switching drawing on by itself.
void JnWinControlWindow::DisableRedraw()
{
    if (!m_fAlive) return;
    m_pData->fRedrawControl = 0;
    SetRedraw(0);
}

void JnWinControlWindow::EnableRedraw()
{
    if (!m_fAlive) return;
    m_pData->fRedrawControl = 1;
    SetRedraw(1);
}
