// The tree box.
#include "winbase/controls/jnwintreebox.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/ui/images.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {
const char* const kSource = "Src\\Controls\\Treebox";
// Bytes of an entry's name that KeyDown copies for its search; its buffer is one byte longer for
// the terminating zero.
constexpr size_t kNameCompared = 256;

// A dotted line: every other pixel, on even coordinates so that the items' lines meet.
void DottedV(QPainter& painter, int x, int y0, int y1)
{
    // y1 itself is left out: from 3 to 8 the dots fall on 4 and 6.
    for (int y = y0; y < y1; ++y)
        if ((y & 1) == 0) painter.drawPoint(x, y);
}

void DottedH(QPainter& painter, int y, int x0, int x1)
{
    for (int x = x0; x < x1; ++x)
        if ((x & 1) == 0) painter.drawPoint(x, y);
}
} // namespace

// The item height is worked out here once from the application font, so a later change of that
// font does not alter it. Without an application font a line counts as 16 pixels.
JnWinTreeBox::JnWinTreeBox(int iLoadMode, Window* pOwner, ListBox* pListBox, unsigned uIconStripId, int iIconVariant,
                           int fHorizontalExtent)
    : Box<JnBoxEntry>(pOwner, nullptr, pListBox, fHorizontalExtent, 0), m_iIconVariant(iIconVariant),
      m_iLoadMode(iLoadMode), m_uIconStripId(uIconStripId)
{
    if (pListBox && AppFont) pListBox->ChangeFont(AppFont);
    const int iLine = AppFont ? QFontMetrics(AppFont->ToQt()).height() : 16;
    m_iItemHeight = iItemHeightOfLine(iLine);
}

JnWinTreeBox::~JnWinTreeBox()
{
    // Without m_fAutoFlush the entries are the owner's, so neither the list nor the tree is
    // emptied here.
    if (!m_fAutoFlush) return;
    // No item may point to an entry once it is gone.
    if (BaseListBox* pBox = pkBox()) pBox->Clear();
    m_tree.FlushData();
}

// Takes at least 16 pixels and rounds up to a multiple of 4: a line of 17 becomes 18, then 20; a
// line of 16 stays 16.
int JnWinTreeBox::iItemHeightOfLine(int iLineHeight)
{
    int iHeight = std::max(16, iLineHeight);
    iHeight += iHeight & 1;
    return std::max(4, (iHeight + 3) / 4 * 4);
}

// ---- the owner ----

JnWinDialog* JnWinTreeBox::pkOwnerDialog() const
{
    // Null in the other load modes, and also when the owner is not a JnWinDialog, so callers test
    // the result before each use.
    if (m_iLoadMode != kJnTreeLoadByDialog && m_iLoadMode != kJnTreeLoadByDialogToo) return nullptr;
    return dynamic_cast<JnWinDialog*>(rkData().pOwner);
}

JnWinMDIChild* JnWinTreeBox::pkOwnerEditor() const
{
    return m_iLoadMode == kJnTreeLoadByEditor ? dynamic_cast<JnWinMDIChild*>(rkData().pOwner) : nullptr;
}

void JnWinTreeBox::LoadTop()
{
    // A tree that its owner does not load keeps its entries and its items; nothing may be cleared
    // here that no one would fill again.
    if (!fOwnerLoads()) return;
    // The items carry pointers to the entries, so the list is emptied before the entries can be
    // deleted.
    if (BaseListBox* pBox = pkBox()) pBox->Clear();
    // An owner that keeps its entries gets the old top level back to keep or delete.
    if (m_fAutoFlush) m_tree.FlushData();
    JnBoxEntry* pEntry = nullptr;
    if (JnWinDialog* pDialog = pkOwnerDialog())
        pDialog->LoadTopLevel(&m_tree, pEntry);
    else if (JnWinMDIChild* pEditor = pkOwnerEditor())
        pEditor->LoadTopLevel(&m_tree, pEntry);
}

// Passes the request to whichever owner the load mode names. An editor is handed the entry alone,
// so fWholeBranch and pCtrl have an effect with a dialog only. 0 means that nothing was loaded,
// which is also the answer when there is no such owner.
int JnWinTreeBox::fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCtrl)
{
    if (JnWinDialog* pDialog = pkOwnerDialog()) return pDialog->fLoadBranch(pEntry, fWholeBranch, pCtrl);
    if (JnWinMDIChild* pEditor = pkOwnerEditor()) return pEditor->fLoadBranch(pEntry);
    return 0;
}

// ---- loading and showing ----

void JnWinTreeBox::Draw(JnBoxEntry* pEntry)
{
    Progressf("%s", "");
    // With an entry this toggles it: an open one loses its children, a closed one gets them
    // loaded. With null the whole tree is reloaded and the branches that were open are opened
    // again.
    if (pEntry) {
        if (pEntry->fCanCollapse()) {
            // The shown children are deleted as their items go.
            pEntry->rkGetNextLevel().FlushElems();
            Display(0, pEntry);
            return;
        }
        pEntry->FindProps();
        // When the owner's load fails the display stays as it was.
        if (fOwnerLoads() && !fLoadBranch(pEntry, 0, nullptr)) return;
        Display(0, pEntry);
        return;
    }
    // The masks record which entries are open. They must be built before LoadTop, which may delete
    // the very entries they describe.
    JnContainer<JnBoxEntryMask> masks;
    for (JnBoxEntry* p : m_tree) {
        JnBoxEntryMask* pMask = CreateMask(p);
        // An entry without a mask ends the recording, so the entries after it come back closed.
        if (!pMask) break;
        masks.AddToTail(pMask);
    }
    LoadTop();
    fUpdateTree(m_tree, masks);
    masks.FlushData();
    Display(1, nullptr);
}

// Copies the state of an entry and, by recursion, of its loaded children into masks that do not
// depend on the entries' lifetime. Null when the entry itself supplies no mask; a child without
// one cuts off its later siblings but keeps the parent's mask.
JnBoxEntryMask* JnWinTreeBox::CreateMask(JnBoxEntry* pEntry)
{
    JnBoxEntryMask* pMask = pEntry->pkNewBoxEntryMask();
    if (!pMask) return nullptr;
    pMask->SetCanExpand(pEntry->fGetCanExpand());
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel()) {
        JnBoxEntryMask* pChildMask = CreateMask(pChild);
        if (!pChildMask) break;
        pMask->AddChild(pChildMask);
    }
    return pMask;
}

// Opens again what the masks show as open, walking entries and masks side by side by position. The
// first pair that does not match ends the level: with masks A, B, C and reloaded entries A, X, B,
// C, only A is restored and the rest stay closed.
void JnWinTreeBox::fUpdateTree(JnContainer<JnBoxEntry>& entries, JnContainer<JnBoxEntryMask>& masks)
{
    auto itMask = masks.begin();
    for (JnBoxEntry* pEntry : entries) {
        if (itMask == masks.end()) return;
        JnBoxEntryMask* pMask = *itMask;
        ++itMask;
        if (!pMask->fMatch(pEntry)) return;
        // This entry was closed before the reload, so it is left closed and its children are not
        // loaded.
        if (!pMask->fCanCollapse()) continue;
        pEntry->FindProps();
        // The children must be loaded before the recursion, as it matches them against the child
        // masks.
        if (fLoadBranch(pEntry, 0, nullptr)) fUpdateTree(pEntry->rkGetNextLevel(), pMask->rkGetNextLevel());
    }
}

// With fAll the list is filled anew from the whole tree; otherwise just the part under pEntry is
// replaced. A null entry without fAll brings no more than a repaint. The update call schedules
// that repaint and does not paint at once.
void JnWinTreeBox::Display(int fAll, JnBoxEntry* pEntry)
{
    if (fAll)
        JnWinControlWindow::FillParameters(m_tree);
    else if (pEntry)
        fReplaceBucket(pEntry);
    if (HWND h = ControlHandle()) h->update();
}

// Loads everything below a closed entry without touching the display. An entry that is already
// open is skipped with its whole subtree, so closed branches inside it stay closed.
void JnWinTreeBox::ExpandAll(JnBoxEntry* pEntry)
{
    if (!pEntry || pEntry->fCanCollapse()) return;
    pEntry->FindProps();
    // Asks for the whole branch at once. Where the owner loads one level at a time, the recursion
    // below fetches the deeper ones; children that arrive already open return at the first test.
    if (pEntry->fGetCanExpand()) fLoadBranch(pEntry, 1, nullptr);
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel()) ExpandAll(pChild);
}

void JnWinTreeBox::ExpandBranch(JnBoxEntry* pEntry)
{
    if (!pEntry || pEntry->fCanCollapse()) return;
    Progressf("%s", "");
    ExpandAll(pEntry);
    // The display is refreshed once, after the whole branch is loaded, and not at all if the entry
    // got no children.
    if (pEntry->fCanCollapse()) Display(0, pEntry);
}

// iLevels counts the entry's own level: 1 loads nothing, 2 loads its children, 3 their children
// too. An entry that is already open is skipped with everything below it.
void JnWinTreeBox::ExpandToLevel(JnBoxEntry* pEntry, int iLevels, RyCancelDialogCtrl* pCtrl)
{
    if (iLevels <= 1 || !pEntry || pEntry->fCanCollapse()) return;
    pEntry->FindProps();
    if (pEntry->fGetCanExpand()) fLoadBranch(pEntry, 0, pCtrl);
    const int iChildren = pEntry->rkGetNextLevel().iGetLength();
    if (!iChildren) return;
    // The entry's part of the progress is divided evenly in whole numbers: a step of 50 over 4
    // children gives 12 each, so from a base of 50 the reports are 62, 74, 86 and 98. With more
    // children than percent the share is 0 and the reports stay at the base.
    const int iShare = pCtrl ? pCtrl->GetStepPercent() / iChildren : 0;
    const int iBase = pCtrl ? pCtrl->GetPercent() : 0;
    int iDone = 0;
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel()) {
        // Set again before each child, because the recursion into the previous child may have
        // replaced the step with its own smaller share.
        if (pCtrl) pCtrl->SetStepPercent(iShare);
        ExpandToLevel(pChild, iLevels - 1, pCtrl);
        if (!pCtrl) continue;
        pCtrl->CheckCancelDialog(iBase + iShare * ++iDone);
        // A cancel ends the loading but keeps what has been loaded so far.
        if (pCtrl->IsCancelRequested()) return;
    }
}

void JnWinTreeBox::LoadAndDisplay(int iLevels, RyCancelDialogCtrl* pCtrl)
{
    LoadTop();
    const int iTop = m_tree.iGetLength();
    // Guards against dividing by zero on an empty tree. Three top entries get 33 each, so the last
    // report is 99.
    const int iShare = iTop ? 100 / iTop : 100;
    int iDone = 0;
    for (JnBoxEntry* pEntry : m_tree) {
        if (pCtrl) pCtrl->SetStepPercent(iShare);
        ExpandToLevel(pEntry, iLevels, pCtrl);
        if (!pCtrl) continue;
        pCtrl->CheckCancelDialog(iShare * ++iDone);
        // Leaves the loop and not the method, so that after a cancel the entries loaded so far are
        // still shown.
        if (pCtrl->IsCancelRequested()) break;
    }
    Display(1, nullptr);
}

void JnWinTreeBox::ToggleNode(int iIndex)
{
    JnBoxEntry* pEntry = pkEntryAt(iIndex);
    if (!pEntry) return;
    BaseListBox* pBox = pkBox();
    // The page size and the top item are read before Draw changes the items; CalcTopIndex needs
    // the old position.
    const int iPage = iGetPageSize();
    const int iTop = pBox->GetTopIndex();
    // The selection is remembered as entries and not as indexes, since opening or closing a branch
    // shifts the items below it.
    JnContainer<JnBoxEntry> selected;
    pkGetSelected(selected);
    // Redrawing stays off until the selection and the top item are set again, so the steps between
    // are not shown.
    SetRedraw(0);
    Draw(pEntry);
    const int iNow = GetIndexFromEntry(pEntry);
    // If closing the branch took a selected entry out of the list, the toggled entry is selected
    // in its place.
    if (rkData().fMultiSel && CheckSelected(selected) && iNow >= 0) rkGetData().pListBox->SetSel(iNow, 1);
    pBox->SetTopIndex(CalcTopIndex(pEntry, iNow, iTop, iPage));
    SetRedraw(1);
}

// Picks the top item that brings the entry and its shown branch into view with as little scrolling
// as possible. With a page of 20, top 5, the entry at 18 and 6 items below it, n is 8; 25 is less
// than 26, so the top becomes 6. A branch that does not fit a page puts the entry itself at the
// top.
int JnWinTreeBox::CalcTopIndex(JnBoxEntry* pEntry, int iIndex, int iTop, int iPageSize)
{
    if (!pEntry) return 0;
    const int n = CountSubTreeEntries(pEntry) + 2;
    if (n >= iPageSize) return iIndex;
    if (iTop + iPageSize < iIndex + n) return iIndex + n - iPageSize;
    return iTop;
}

int JnWinTreeBox::CountSubTreeEntries(JnBoxEntry* pEntry)
{
    const int iIndex = GetIndexFromEntry(pEntry);
    if (iIndex < 0) return 0;
    BaseListBox* pBox = pkBox();
    int n = 0;
    // Descendants follow their entry directly in the list, so the first item that is not indented
    // deeper ends the branch. An entry without an item counts 0.
    for (int i = iIndex + 1; i < pBox->GetCount(); ++i, ++n) {
        JnBoxEntry* p = pkEntryAt(i);
        if (!p || p->iIndent() <= pEntry->iIndent()) break;
    }
    return n;
}

// Selects the items of the given entries again and answers 1 if at least one of them has no item
// any more. It adds to the selection and clears nothing; in a single-selection list it does
// nothing and answers 0.
int JnWinTreeBox::CheckSelected(JnContainer<JnBoxEntry>& entries)
{
    if (!rkData().fMultiSel || !rkData().pListBox) return 0;
    int fMissing = 0;
    for (JnBoxEntry* p : entries) {
        const int i = GetIndexFromEntry(p);
        if (i >= 0)
            rkGetData().pListBox->SetSel(i, 1);
        else
            fMissing = 1;
    }
    return fMissing;
}

// ---- drawing ----

JnBitmap* JnWinTreeBox::pkIconStrip()
{
    switch (m_uIconStripId) {
    case kBmpIcons: return JnTreeBoxBitmaps::Icons();
    case kBmpExtraIcons: return JnTreeBoxBitmaps::ExtraIcons();
    case kBmpBrowserIcons: return JnTreeBoxBitmaps::BrowserIcons();
    // An unknown strip id asserts and gives null; OwnerDraw then goes on without a strip, and just
    // the entries' own bitmaps are drawn.
    default: RY_ASSERT(!"an icon strip of the tree boxes", return nullptr);
    }
}

int JnWinTreeBox::iTextWidth(HDC hDC, JnBoxEntry* pEntry) const
{
    // With a device context its selected font counts, which OwnerDraw has set to the application
    // font. Without one the application font is measured directly, so both ways are meant for the
    // same text.
    if (hDC) return hDC->GetTextExtent(pEntry->pszGetName(), pEntry->iGetLength()).cx;
    return AppFont ? QFontMetrics(AppFont->ToQt()).horizontalAdvance(QString::fromLatin1(pEntry->pszGetName())) : 0;
}

// Narrows the item's rectangle to what the entry covers: an indent for its level, then one indent
// for the expander, a square of the row's height, the text and 12 pixels. At level 2, with an
// indent of 20, a row of 16 and a text of 50, left moves by 40 and the width is 98. The incoming
// right edge is ignored.
void JnWinTreeBox::CalcRect(HDC hDC, int, JnBoxEntry* pEntry, RECT& rc)
{
    rc.left += pEntry->iIndent() * m_iIndentWidth;
    rc.right = rc.left + m_iIndentWidth + (rc.bottom - rc.top) + iTextWidth(hDC, pEntry) + 12;
}

void JnWinTreeBox::CalcTextRect(HDC hDC, JnBoxEntry* pEntry, RECT& rc)
{
    CalcRect(hDC, 0, pEntry, rc);
    rc.left += rc.bottom - rc.top;
}

// Columns and rows count from 1, and the picture starts one pixel below the top of its cell:
// column 3, row 2 in cells of 16 by 16 gives x 32 and y 17.
void JnWinTreeBox::GetBitmapCoOrd(int iColumn, int iRow, int& x, int& y) const
{
    x = (iColumn - 1) * m_iCellWidth;
    y = (iRow - 1) * m_iCellHeight + 1;
}

void JnWinTreeBox::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (pMeasure) pMeasure->itemHeight = static_cast<UINT>(m_iItemHeight);
}

void JnWinTreeBox::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    auto* pEntry = pDraw ? reinterpret_cast<JnBoxEntry*>(pDraw->itemData) : nullptr;
    if (!pEntry || !pDraw->hDC) return;
    HDC hDC = pDraw->hDC;
    Font* pOldFont = AppFont ? hDC->SelectObject(AppFont) : nullptr;
    const int iOldMode = hDC->SetBkMode(TRANSPARENT);
    const int fSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    JnBitmap* pStrip = pkIconStrip();
    // Chosen anew for each item drawn, since DrawItemText and DrawIcon read these members. The
    // strip's selected version is used for a selected entry with an icon, except when fTemp holds.
    m_hIconStrip = !pStrip                                             ? nullptr
                   : (!fTemp() && pEntry->fGetNeedIcon() && fSelected) ? pStrip->SelHandle()
                                                                       : pStrip->Handle();
    m_hPlus = JnTreeBoxBitmaps::PlusIcon() ? JnTreeBoxBitmaps::PlusIcon()->Handle() : nullptr;
    m_hMinus = JnTreeBoxBitmaps::MinusIcon() ? JnTreeBoxBitmaps::MinusIcon()->Handle() : nullptr;

    LONG lText = static_cast<LONG>(GetSysColor(COLOR_WINDOWTEXT));
    Brush* pBrush = poJNGetSysBrush(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    pEntry->SetAttr(m_iIconVariant, fSelected, pBrush, lText);

    RECT rc = pDraw->rcItem;
    CalcRect(hDC, fSelected, pEntry, rc);
    RECT fill = rc;
    // When fTemp holds, the fill and the focus rectangle begin to the right of the icon.
    // AdjustSelRect adds the same offset, so the two must change together.
    if (fTemp() && pEntry->fGetNeedIcon()) fill.left += m_iIconWidth + m_iIndentWidth + 6;
    // The layer draws an item whole each time, its focus rectangle with it.
    const int fFocus = (pDraw->itemAction & ODA_FOCUS) || (pDraw->itemState & ODS_FOCUS);
    // A draw for a focus change skips the background, lines and text and goes straight to the
    // focus rectangle.
    if (!(pDraw->itemAction & ODA_FOCUS)) {
        const COLORREF oldText = hDC->SetTextColor(static_cast<COLORREF>(lText));
        // The tree's own FillRect has the first say; the device context fills the background when
        // that answers zero. The focus rectangle below works the same way.
        if (!FillRect(hDC, fill, pBrush)) hDC->FillRect(fill, pBrush);
        rc.left += 2;
        Pen* pOldPen = hDC->SelectObject(poJNGetSysPen(COLOR_BTNSHADOW));
        // Moves rc.left past the expander and the icon of an entry that has one, so it must run
        // before the text is drawn into the same rectangle.
        DrawItemText(hDC, fSelected, pEntry, rc);
        hDC->DrawText(pEntry->pszGetName(), -1, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        hDC->SelectObject(pOldPen);
        hDC->SetTextColor(oldText);
    }
    if (fFocus && m_fDrawFocus && !DrawFocusRect(hDC, fill)) hDC->DrawFocusRect(fill);
    hDC->SetBkMode(iOldMode);
    if (AppFont) hDC->SelectObject(pOldFont);
}

int JnWinTreeBox::fHasNextSibling(JnBoxEntry* pEntry)
{
    // A top entry has no parent to ask, so it is compared with the last entry of the tree.
    if (!pEntry->pkGetParent()) return m_tree.PeekTail() != pEntry;
    return !pEntry->fIsLast();
}

int JnWinTreeBox::DrawItemText(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc)
{
    QPainter& painter = hDC->Painter();
    painter.save();
    painter.setPen(QPen(Color(GetSysColor(COLOR_BTNSHADOW)).ToQt(), 1));
    const int iTop = rc.top, iBottom = rc.bottom, iMiddle = rc.top + m_iItemHeight / 2;
    // The column of the parent's line, one indent to the left of the entry's own; the loop moves
    // outwards from there.
    int x = rc.left + m_iIconWidth / 2 - m_iIndentWidth;
    JnBoxEntry* pAncestor = pEntry->pkGetParent();
    for (int iLevel = pEntry->iIndent(); iLevel >= 1 && pAncestor; --iLevel) {
        // An ancestor's line runs through this row only if a sibling of that ancestor still
        // follows further down.
        if (fHasNextSibling(pAncestor)) DottedV(painter, x, iTop, iBottom);
        pAncestor = pAncestor->pkGetParent();
        x -= m_iIndentWidth;
    }
    x = rc.left + m_iIconWidth / 2;
    const int fFirst = !pEntry->pkGetParent() && m_tree.PeekHead() == pEntry;
    // The very first entry has nothing above it, so its line starts at the middle; the last of its
    // siblings has nothing below, so its line ends there.
    DottedV(painter, x, fFirst ? iMiddle : iTop, fHasNextSibling(pEntry) ? iBottom : iMiddle);
    DottedH(painter, iMiddle, x, x + m_iIndentWidth);
    int fMinus = 0;
    if (pEntry->fGetCanExpand()) {
        fMinus = pEntry->fCanCollapse();
        HBITMAP hExpander = fMinus ? m_hMinus : m_hPlus;
        // The expander is 9 by 9, so 4 pixels back from the crossing of the lines centres it
        // there. It is drawn after the lines and covers them.
        if (hExpander)
            painter.drawImage(QPoint(rc.left + m_iIconWidth / 2 - 4, iTop + m_iItemHeight / 2 - 4), hExpander->Image(),
                              QRect(0, 0, 9, 9));
    }
    if (pEntry->fGetNeedIcon()) {
        // Starts the line down to the children: one indent to the right is the column in which
        // they draw their own. The icon is painted over it afterwards.
        if (fMinus) DottedV(painter, x + m_iIndentWidth, iMiddle, iBottom);
        // Undoes the save at the top and must run on both ways out, before DrawIcon uses the same
        // painter.
        painter.restore();
        rc.left += m_iIndentWidth + 2;
        DrawIcon(hDC, fSelected, pEntry, rc);
        return 0;
    }
    painter.restore();
    return 0;
}

// An entry's own bitmap goes before the strip. Either is scaled to nothing but the icon size and
// centred in the row, one pixel lower. Afterwards rc.left stands where the text begins.
void JnWinTreeBox::DrawIcon(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc)
{
    if (!pEntry->fGetNeedIcon()) return;
    QPainter& painter = hDC->Painter();
    const QRect target(rc.left, rc.top + (m_iItemHeight - m_iIconHeight) / 2 + 1, m_iIconWidth, m_iIconHeight);
    if (HBITMAP hOwn = pEntry->GetObjBitmap()) {
        painter.drawImage(target, hOwn->Image(), QRect(0, 0, m_iIconWidth, m_iIconHeight));
    } else if (m_hIconStrip) {
        // Column 1 and row 1 are the starting values, so an entry that leaves them alone gets the
        // strip's first picture.
        int iColumn = 1, iRow = 1, x = 0, y = 0;
        pEntry->LocateBitmap(m_iIconVariant, fSelected, iColumn, iRow);
        GetBitmapCoOrd(iColumn, iRow, x, y);
        painter.drawImage(target, m_hIconStrip->Image(), QRect(x, y, m_iIconWidth, m_iIconHeight));
    }
    if (pEntry->fIsBrowserEntry() && m_hIconStrip) {
        RyDC strip(&m_hIconStrip->Image());
        pEntry->DrawStatusIcon(hDC, this, rc, &strip);
    }
    rc.left += m_iIndentWidth;
}

// There is no device context here, so CalcRect measures the text with the application font.
void JnWinTreeBox::AdjustSelRect(RECT& rc, void* pData)
{
    auto* pEntry = static_cast<JnBoxEntry*>(pData);
    if (!pEntry) return;
    CalcRect(nullptr, 1, pEntry, rc);
    if (fTemp() && pEntry->fGetNeedIcon()) rc.left += m_iIndentWidth + m_iIconWidth + 6;
}

int JnWinTreeBox::Locate(POINT pt)
{
    BaseListBox* pBox = pkBox();
    if (!pBox) return -1;
    const int iTop = std::max(0, pBox->GetTopIndex());
    // One item more than a page is tested, for a last row that is only partly visible: with top 5
    // and a page of 10, items 5 to 15. A point beside an item's rectangle hits nothing and gives
    // -1.
    const int iEnd = std::min(pBox->GetCount(), iTop + iGetPageSize() + 1);
    for (int i = iTop; i < iEnd; ++i) {
        RECT rc;
        if (pBox->GetItemRect(i, rc) && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
            return i;
    }
    return -1;
}

// ---- mouse and keys ----

int JnWinTreeBox::iItemAt(const MouseEvt& evt, POINT& pt)
{
    // pt includes the horizontal scroll offset, because callers compare it with indents counted
    // from the start of the row. Locate gets the unscrolled position, to match the item rectangles
    // of the list box.
    pt = POINT{evt.GetDevicePos().x() + CalcScrolledOffset(ControlHandle()), evt.GetDevicePos().y()};
    return Locate(POINT{evt.GetDevicePos().x(), evt.GetDevicePos().y()});
}

void JnWinTreeBox::ButtonDn(MouseEvt& evt)
{
    const int fRight = evt.Message() == WM_RBUTTONDOWN;
    POINT pt;
    const int iIndex = iItemAt(evt, pt);
    const int fOnSelected = iIndex >= 0 && rkData().pListBox && rkData().pListBox->isSelected(iIndex);
    // A right press on an item that is already selected does not reach ChangeCurrentIndex below,
    // nor does one with another button, Ctrl or Shift held.
    if (fRight && (fOnSelected || evt.isLeftButton() || evt.isMiddleButton() || evt.isCtrl() || evt.isShift())) {
        JnWinControlWindow::ButtonDn(evt);
        return;
    }
    JnBoxEntry* pEntry = iIndex >= 0 ? pkEntryAt(iIndex) : nullptr;
    if (!pEntry) return;
    if (fRight) {
        ChangeCurrentIndex(iIndex);
        return;
    }
    const int iIndent = pEntry->iIndent();
    // The zone of one indent before the icon is the expander's. At level 1 with an indent of 20, x
    // above 40 is an ordinary click, 21 to 40 toggles the branch, and 20 or less does nothing.
    if (pt.x > (iIndent + 1) * m_iIndentWidth)
        JnWinControlWindow::ButtonDn(evt);
    else if (pt.x > iIndent * m_iIndentWidth)
        ToggleNode(iIndex);
}

void JnWinTreeBox::ButtonUp(MouseEvt& evt)
{
    // The base handling comes first, so it has finished before the owner opens its popup.
    JnWinControlWindow::ButtonUp(evt);
    if (evt.Message() != WM_RBUTTONUP) return;
    const Point at = evt.GetDevicePos();
    if (JnWinDialog* pDialog = pkOwnerDialog())
        pDialog->DoPopUp(at);
    else if (JnWinMDIChild* pEditor = pkOwnerEditor())
        pEditor->DoPopUp(at);
}

void JnWinTreeBox::MouseDblClk(MouseEvt& evt)
{
    if (!fIsAlive()) return;
    // Settings 1 and 3 toggle an entry that can expand on a left double click right of the
    // expander zone. Setting 4 runs the default handling and then toggles; 2 and the rest leave
    // the click to the base class.
    const int iAction = GetDefault("TreeBox", "DoubleClick Action", 1);
    POINT pt;
    const int iIndex = iItemAt(evt, pt);
    JnBoxEntry* pEntry = iIndex >= 0 ? pkEntryAt(iIndex) : nullptr;
    if (evt.Message() == WM_LBUTTONDBLCLK && iAction != 2 && pEntry && pEntry->fGetCanExpand() &&
        pt.x > (pEntry->iIndent() + 1) * m_iIndentWidth && (iAction == 1 || iAction == 3)) {
        ToggleNode(iIndex);
        return;
    }
    if (iAction != 4) {
        RyControlWindow::MouseDblClk(evt);
        return;
    }
    // The default handling runs now, so that what it opened is known before the toggle.
    DefaultHandling(evt, 1);
    Window* pOwner = rkData().pOwner;
    JnWinMDIChild* pEditor = dynamic_cast<JnWinMDIChild*>(pOwner);
    // If the default handling opened another window, the owner is no longer active and the branch
    // is left as it is.
    const int fStillActive = pEditor ? pEditor->fIsActiveMDIChild()
                                     : pOwner && pOwner->Handle() && QApplication::activeWindow() == pOwner->Handle();
    // The default handling may have changed the list, so the same index must still lie under the
    // pointer.
    if (fStillActive && iIndex >= 0 && iIndex == Locate(POINT{evt.GetDevicePos().x(), evt.GetDevicePos().y()}))
        ToggleNode(iIndex);
}

void JnWinTreeBox::KeyDown(KeyEvt& evt)
{
    if (!fIsAlive()) return;
    const int iKey = evt.GetKey();
    if (iKey == VK_INSERT || iKey == VK_DELETE) {
        JnWinDialog* pDialog = pkOwnerDialog();
        JnWinMDIChild* pEditor = pkOwnerEditor();
        if (iKey == VK_INSERT) {
            if (pDialog) pDialog->PressedIns();
            if (pEditor) pEditor->PressedIns();
        } else {
            if (pDialog) pDialog->PressedDel();
            if (pEditor) pEditor->PressedDel();
        }
        // Insert and Delete end here even when there is no owner to receive them.
        return;
    }
    if (iKey == VK_SPACE && !evt.isAlt()) {
        // Space toggles through Draw directly, without the selection and scroll position that
        // ToggleNode restores.
        if (JnBoxEntry* pEntry = GetCurrentSelected()) Draw(pEntry);
        return;
    }
    const auto c = static_cast<unsigned char>(evt.GetChar());
    if (c && !evt.isAlt() && (RyIsCharUpper(c) || RyIsCharLower(c) || (c >= '0' && c <= '9'))) {
        const int iCurrent = GetCurrentIndex();
        if (iCurrent < 0) return;
        BaseListBox* pBox = pkBox();
        const int iCount = pBox->GetCount();
        // Starts after the current item and wraps round, so pressing the same key again moves on
        // to the next match. With 5 items and the current one at 3, the order is 4, 0, 1, 2. Items
        // below the top level are passed over.
        for (int i = (iCurrent + 1) % iCount; i != iCurrent; i = (i + 1) % iCount) {
            JnBoxEntry* p = pkEntryAt(i);
            if (!p || p->iIndent() != 0) continue;
            char szName[kNameCompared + 1];
            std::strncpy(szName, p->pszGetName(), kNameCompared);
            // strncpy writes no terminating zero when the name fills all 256 bytes.
            szName[kNameCompared] = '\0';
            if (RyCharUpper(static_cast<unsigned char>(szName[0])) == RyCharUpper(c)) {
                pBox->SetTopIndex(i);
                ChangeCurrentIndex(i);
                return;
            }
        }
        // A letter or digit without a match is used up here and does not reach the base class.
        return;
    }
    JnWinControlWindow::KeyDown(evt);
}

// ---- finding ----

JnBoxEntry* JnWinTreeBox::FindEntryByScopedName(const RyString& strName, JnBoxEntry* pStart)
{
    const std::string strAll = strName.c_str();
    const size_t iDot = strAll.find('.');
    const std::string strHead = strAll.substr(0, iDot);
    const std::string strRest = iDot == std::string::npos ? std::string() : strAll.substr(iDot + 1);
    if (strHead.empty()) return nullptr;
    JnContainer<JnBoxEntry>& level = pStart ? pStart->rkGetNextLevel() : m_tree;
    for (JnBoxEntry* p : level) {
        if (!fPatSearch(strHead.c_str(), p->pszGetName())) continue;
        // The first entry that matches decides: if the rest of the name is not below it, later
        // siblings that match too are not tried.
        return strRest.empty() ? p : FindEntryByScopedName(RyString(strRest.c_str()), p);
    }
    return nullptr;
}

LONG JnWinTreeBox::QAPartnerCommand(HWND, int iCommand, LONG lDataLen, void* pData)
{
    if (iCommand != 1 || !pData || lDataLen < 0) return -1;
    // The data need not end in a zero byte: the length limits the copy, and the next line cuts it
    // at the first zero if there is one.
    std::string strName(static_cast<const char*>(pData), static_cast<size_t>(lDataLen));
    strName = strName.c_str();
    JnBoxEntry* pEntry = FindEntryByScopedName(RyString(strName.c_str()), nullptr);
    return pEntry ? GetIndexFromEntry(pEntry) : -1;
}

LRESULT JnWinTreeBox::Dispatch(Event& evt)
{
    if (evt.Message() == WM_COPYDATA) {
        auto* pData = static_cast<COPYDATASTRUCT*>(evt.Data());
        // A message without data becomes command 0, which QAPartnerCommand answers with -1.
        return QAPartnerCommand(reinterpret_cast<HWND>(evt.WParam()), pData ? static_cast<int>(pData->dwData) : 0,
                                pData ? static_cast<LONG>(pData->cbData) : 0, pData ? pData->lpData : nullptr);
    }
    return Box<JnBoxEntry>::Dispatch(evt);
}
