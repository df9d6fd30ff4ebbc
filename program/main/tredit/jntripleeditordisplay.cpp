// The model editor's list.
#include "program/main/tredit/jntripleeditordisplay.h"

#include "program/main/tredit/jntripleeditor.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/modeleditor.h"
#include "winbase/dialogs/jnownerdraw.h"
#include "winbase/utils/stock.h"

#include <QAbstractItemView>
#include <QListWidget>

#include <cctype>
#include <cstring>

namespace {
// Draws the rows of the model editor's list and turns mouse and key input on them into calls on
// the editor. DrawRow stores the row and its options in members that SetAttr, CalcRect and
// DrawItemText read while the row is painted, and DrawItemText splits the display line and passes
// each of its three parts to DrawColumn. ColumnRect and iColumnAt share one split of the width, so
// that painting and clicks agree on the columns. The current column, the selection and the drop
// row live in the editor; only the paint state, the focus flag, the right-press flag and the
// framed row are kept here.
const char* const kSource = "Src\\Main\\Tredit\\Tbox";
constexpr int kIndent = 20;
// Put in front of a part, this hides the text without losing it: DrawColumn leaves such a source
// or verb empty, yet can still show the verb through WithoutTies when asked to keep it.
constexpr char kTie = '\1';
// System colours of the window base's stock.
constexpr int kSelectedBrush = 13;
constexpr int kRowBrush = 5;
constexpr int kLinePen = 16;
constexpr int kWindowText = 8;

// The flags and the three parts of a display line.
struct Line {
    std::string strMarkers;
    std::string astrParts[3];
};

// Cuts a display line at its tabs into the marker string and three parts. "YN\tA\t\1has\tB" gives
// the markers "YN", then "A", "\1has" and "B". Missing tabs leave the later parts empty, and text
// after a fourth tab is dropped.
Line Split(const char* pszText)
{
    Line line;
    if (!pszText) return line;
    std::string str(pszText);
    size_t iStart = 0;
    for (int i = 0; i < 4; ++i) {
        size_t iTab = str.find('\t', iStart);
        std::string strPart = str.substr(iStart, iTab == std::string::npos ? std::string::npos : iTab - iStart);
        if (i == 0)
            line.strMarkers = strPart;
        else
            line.astrParts[i - 1] = strPart;
        if (iTab == std::string::npos) break;
        iStart = iTab + 1;
    }
    // Pads short markers with 'N', which reads as "flag not set", so the drawing code can index
    // positions up to 11 without checking the length.
    line.strMarkers.resize(16, 'N');
    return line;
}

int fBlank(const std::string& str) { return str.empty() || str[0] == kTie; }

std::string WithoutTies(const std::string& str)
{
    size_t i = 0;
    while (i < str.size() && str[i] == kTie) ++i;
    return str.substr(i);
}

// The depth is one character counted from '0', so '2' is depth 2.
int iDepthOf(const std::string& strMarkers) { return strMarkers[6] >= '0' ? strMarkers[6] - '0' : 0; }
int iContinuationsOf(const std::string& strMarkers) { return strMarkers[7] == 'N' ? 0 : strMarkers[7] - '0'; }

int fModified(JnObj* pObj) { return pObj && pObj->fIsModified(); }
} // namespace

JnTripleEditorDisplay::JnTripleEditorDisplay(JnTripleEditor* pEditor, ListBox* pList)
    : RyControlWindow(pList, 0), m_pEditor(pEditor), m_pList(pList)
{
    RY_ASSERT(pEditor, return);
    if (pList && AppFont) pList->ChangeFont(AppFont);
    m_pFocusBitmap = std::make_unique<Bitmap>(ResID(kBmpModelEditorFocus));
    m_pFocusBrush = std::make_unique<Brush>(*m_pFocusBitmap);
    if (auto* p = qobject_cast<QListWidget*>(pList ? pList->Handle() : nullptr)) {
        // Qt then takes one row's size for all of them, which keeps long lists fast but requires
        // every row to have the same height.
        p->setUniformItemSizes(true);
        // The columns are fractions of the client width; a scroll bar that came and went would
        // shift them.
        p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

JnTripleEditorDisplay::~JnTripleEditorDisplay() = default;

void JnTripleEditorDisplay::SetRedrawRows(int fRedraw)
{
    // The flag is kept as well as passed on, because DrawRow tests it and skips painting while the
    // rows are being changed.
    m_fRedraw = fRedraw;
    SetRedraw(fRedraw);
}

int JnTripleEditorDisplay::iColumnAt(int x) const
{
    const int iWidth = m_pList ? m_pList->GetClientSize().Width() : 0;
    // Multiplying instead of dividing avoids rounding. With a width of 700, x below 300 is column
    // 1, x above 400 is column 3 and the rest is column 2.
    if (x * 7 < iWidth * 3) return 1;
    if (x * 7 > iWidth * 4) return 3;
    return 2;
}

RECT JnTripleEditorDisplay::ColumnRect(const RECT& rcItem, int iColumn) const
{
    const int iWidth = rcItem.right - rcItem.left;
    const int x3 = rcItem.left + iWidth * 3 / 7;
    const int x4 = rcItem.left + iWidth * 4 / 7;
    RECT rc = rcItem;
    if (iColumn == 1) rc.right = x3;
    if (iColumn == 2) rc = RECT{x3, rcItem.top, x4, rcItem.bottom};
    if (iColumn == 3) rc.left = x4;
    return rc;
}

int JnTripleEditorDisplay::DrawRow(DRAWITEMSTRUCT* pDraw, int fShowLevel, int fShowStop)
{
    RY_ASSERT(pDraw, return 0);
    // Focus-only draw requests are ignored, since the focus frame is painted by DrawItemText and
    // FocusChange repaints the whole view.
    if (!m_fRedraw || (pDraw->itemAction & ODA_FOCUS)) return 0;
    m_rcItem = pDraw->rcItem;
    m_fShowLevel = fShowLevel;
    m_fShowStop = fShowStop;
    m_iDrawRow = static_cast<int>(pDraw->itemID);
    JnDrawOwnerItem(*this, pDraw);
    return 0;
}

int JnTripleEditorDisplay::SetAttr(HDC, int fSelected, uintptr_t, UINT, Brush*& rpBrush, COLORREF& rText)
{
    rpBrush = poJNGetSysBrush(fSelected ? kSelectedBrush : kRowBrush);
    rText = GetSysColor(kWindowText);
    return rpBrush != nullptr;
}

void JnTripleEditorDisplay::CalcRect(HDC, int fSelected, uintptr_t, RECT& rc)
{
    // A selected row fills its current column; another row clears the column last drawn.
    const int iColumn = fSelected ? m_pEditor->iGetColumn() : m_iRememberedColumn;
    // Column 2 stands for the whole triple, so its fill covers the full row rather than the middle
    // seventh.
    rc = iColumn == 2 ? m_rcItem : ColumnRect(m_rcItem, iColumn);
}

int JnTripleEditorDisplay::DrawItemText(HDC hDC, int fSelected, uintptr_t itemData, RECT&)
{
    auto* pRow = reinterpret_cast<const JnTripleEditorRow*>(itemData);
    RY_ASSERT(hDC && pRow, return 1);
    Line line = Split(pRow->pszText);
    const std::string& m = line.strMarkers;
    const COLORREF text = GetSysColor(kWindowText);
    const COLORREF level = lGetConfigColor(ET_ME_LEVEL);
    COLORREF aColours[3] = {text, text, text};
    // With levels shown, a row whose marker 1 is not 'Y' takes the level colour throughout, and
    // the colours for values, scope and stop are not considered.
    if (m_fShowLevel && m[1] != 'Y') {
        aColours[0] = aColours[1] = aColours[2] = level;
    } else {
        for (int i : {0, 2}) {
            const char cValues = m[i == 0 ? 10 : 11];
            const char cScoped = m[i == 0 ? 2 : 3];
            if (cValues == 'Y') aColours[i] = lGetConfigColor(ET_ME_GREEN);
            // Tested after the green case on purpose of order: a part with both markers ends up
            // blue.
            if (cScoped == 'Y') aColours[i] = lGetConfigColor(ET_ME_BLUE);
        }
        if (m_fShowStop && m[5] == 'Y')
            aColours[1] = lGetConfigColor(ET_ME_GREEN);
        else if (m[4] == 'Y')
            aColours[1] = lGetConfigColor(ET_ME_RED);
    }
    int fKeepVerb = 0;
    if (m_pEditor->fHighLightMods() && pRow->pTriple) {
        JnTriple* pTriple = pRow->pTriple;
        JnObj* pFirst = m_pEditor->fIsUsageView() ? pTriple->pobjGetTarget() : pTriple->pobjGetSource();
        JnObj* pLast = m_pEditor->fIsUsageView() ? pTriple->pobjGetSource() : pTriple->pobjGetTarget();
        // Highlighting runs after the colours above and only greys down: unmodified parts get the
        // level colour, modified ones keep what they had. In the usage view the ends are swapped,
        // because column 1 then shows the target.
        if (!fModified(pFirst)) aColours[0] = level;
        if (!fModified(pLast)) aColours[2] = level;
        if (!fModified(pTriple)) aColours[1] = level;
        // A blank verb is drawn after all when exactly one of this and the row above is modified.
        const JnTripleEditorRow* pAbove = m_iDrawRow > 0 ? m_pEditor->pkGetRow(m_iDrawRow - 1) : nullptr;
        if (pAbove && pAbove->pTriple && pAbove->pTriple->pkGetVerb() == pTriple->pkGetVerb())
            fKeepVerb = fModified(pAbove->pTriple) != fModified(pTriple);
    }
    int iDepth = iDepthOf(m);
    int iIndent = iDepth * kIndent;
    // Under a depth limit, rows deeper than 3 start at the left edge so that their text still
    // fits: depth 3 indents by 60, depth 4 by 0. With a negative limit depth 4 indents by 80.
    if (m_pEditor->iGetDepthLimit() >= 0 && iDepth > 3) iIndent = 0;
    Font* pOld = hDC->SelectObject(AppFont);
    for (int iColumn = 1; iColumn <= 3; ++iColumn)
        DrawColumn(hDC, m_rcItem, ColumnRect(m_rcItem, iColumn), aColours[iColumn - 1], m, iColumn == 1 ? iIndent : 0,
                   iColumn, line.astrParts[iColumn - 1], fKeepVerb);
    hDC->SelectObject(pOld);
    Pen* pOldPen = hDC->SelectObject(poJNGetSysPen(kLinePen));
    // Rows draw only lines at their top, so the last one has to close the list at the bottom.
    if (m_iDrawRow == m_pEditor->iGetRowCount() - 1) {
        hDC->MoveTo(m_rcItem.left, m_rcItem.bottom - 1);
        hDC->LineTo(m_rcItem.right, m_rcItem.bottom - 1);
    }
    hDC->SelectObject(pOldPen);
    if (m_fFocus && fSelected) {
        const int iColumn = m_pEditor->iGetColumn();
        RECT rc = ColumnRect(m_rcItem, iColumn);
        Brush* pOldBrush = hDC->SelectObject(m_pFocusBrush.get());
        RECT aEdges[4] = {{rc.left, rc.top, rc.right, rc.top + 1},
                          {rc.left, rc.bottom - 1, rc.right, rc.bottom},
                          {rc.left, rc.top, rc.left + 1, rc.bottom},
                          {rc.right - 1, rc.top, rc.right, rc.bottom}};
        for (const RECT& edge : aEdges) hDC->FillRect(edge, m_pFocusBrush.get());
        hDC->SelectObject(pOldBrush);
    }
    return 1;
}

void JnTripleEditorDisplay::DrawColumn(HDC hDC, const RECT& rcItem, const RECT& rcColumn, COLORREF colour,
                                       const std::string& strMarkers, int iIndent, int iColumn,
                                       const std::string& strText, int fKeepVerb)
{
    RY_ASSERT(hDC, return);
    Pen* pOldPen = hDC->SelectObject(poJNGetSysPen(kLinePen));
    hDC->MoveTo(rcColumn.right - 1, rcColumn.top);
    hDC->LineTo(rcColumn.right - 1, rcColumn.bottom);
    const int fPartBlank = fBlank(strText);
    // Hidden parts and continuation rows get no line on top, which makes them look joined to the
    // row above.
    if (strMarkers[7] == 'N' && !fPartBlank) {
        hDC->MoveTo(rcColumn.left + iIndent, rcColumn.top);
        hDC->LineTo(rcColumn.right, rcColumn.top);
    }
    if (iColumn == 1) {
        const int iDepth = iDepthOf(strMarkers);
        if (iDepth > 0 || strMarkers[9] == 'Y') {
            // The tree's vertical guides are drawn for each level even where the indent was reset
            // to 0.
            for (int i = 1; i <= iDepth; ++i) {
                hDC->MoveTo(rcItem.left + i * kIndent, rcColumn.top);
                hDC->LineTo(rcItem.left + i * kIndent, rcColumn.bottom);
            }
            if (strMarkers[8] == 'Y' || strMarkers[9] == 'Y') {
                const int x = rcColumn.left + iIndent + (strMarkers[8] == 'Y' ? 0 : kIndent);
                hDC->MoveTo(x, rcColumn.top);
                hDC->LineTo(rcColumn.right, rcColumn.top);
            }
        }
    }
    hDC->SelectObject(pOldPen);
    std::string strShown;
    if (iColumn == 3) {
        // The third column is shown even when tied; only the first two are left empty for repeated
        // text.
        strShown = WithoutTies(strText);
    } else if (!fPartBlank) {
        strShown = strText;
    } else if (iColumn == 2 && fKeepVerb) {
        strShown = WithoutTies(strText);
    } else {
        return;
    }
    if (iColumn == 2)
        for (int i = iContinuationsOf(strMarkers); i > 0; --i) strShown.insert(0, "...");
    strShown.insert(0, " ");
    RECT rc{rcColumn.left + iIndent, rcColumn.top + 2, rcColumn.right - 1, rcColumn.bottom};
    COLORREF old = hDC->SetTextColor(colour);
    hDC->SetBkMode(TRANSPARENT);
    hDC->DrawText(strShown.c_str(), -1, rc, DT_SINGLELINE | DT_NOPREFIX);
    hDC->SetTextColor(old);
}

int JnTripleEditorDisplay::iRowAt(POINT pt) const
{
    if (!m_pList) return -1;
    // Starts at the first visible row and treats the bottom edge as belonging to the next row. A
    // point above the rows or below the last one gives -1.
    for (int i = m_pList->GetTopIndex(); i < m_pList->GetCount(); ++i) {
        RECT rc;
        if (!m_pList->GetItemRect(i, rc)) break;
        if (pt.y >= rc.top && pt.y < rc.bottom) return i;
        if (rc.top > pt.y) break;
    }
    return -1;
}

void JnTripleEditorDisplay::FrameDropRow(int iRow)
{
    // The outline is drawn by inverting, so a second call for the same row would erase it; hence
    // the early return.
    if (!m_pList || iRow == m_iFramedRow) return;
    RECT rc;
    // The old outline is inverted only if it is still on screen. After a repaint has wiped it,
    // inverting would draw it again. Passing -1 just removes the frame.
    if (m_iFramedRow >= 0 && m_pList->GetItemRect(m_iFramedRow, rc) && m_pList->fHasOutline(rc))
        m_pList->InvertOutline(rc);
    m_iFramedRow = iRow;
    if (iRow >= 0 && m_pList->GetItemRect(iRow, rc)) m_pList->InvertOutline(rc);
}

void JnTripleEditorDisplay::MouseButtonDn(MouseEvt& evt)
{
    const Point pos = evt.GetDevicePos();
    if (evt.isRightButton() && !evt.isLeftButton() && !evt.isMiddleButton() && !evt.isCtrl() && !evt.isShift()) {
        // A right press selects the row as a left click would; the pop-up opens on release.
        m_fRightPress = 1;
        const int iRow = iRowAt(POINT{pos.x(), pos.y()});
        if (iRow >= 0) m_pEditor->SelectRow(iRow);
        return;
    }
    // Any other press cancels a pending right press, so a later release does not open the pop-up.
    m_fRightPress = 0;
    if (!evt.isLeftButton()) return DefaultHandling(evt);
    m_pEditor->DND_ButtonDn(evt);
    // The column is set before the list handles the press, so it is already current when the list
    // reacts to the click.
    m_pEditor->SetColumn(iColumnAt(pos.x()));
    DefaultHandling(evt, 1);
}

void JnTripleEditorDisplay::MouseButtonUp(MouseEvt& evt)
{
    const Point pos = evt.GetDevicePos();
    if (m_fRightPress) {
        m_fRightPress = 0;
        m_pEditor->DoPopUp(Point(pos.x(), pos.y()));
        return;
    }
    // The drop row is stored before DND_ButtonUp receives the release; it is -1 when the pointer
    // is over no row.
    if (m_pEditor->fIsDragging()) m_pEditor->m_iDropRow = iRowAt(POINT{pos.x(), pos.y()});
    DefaultHandling(evt, 1);
    m_pEditor->DND_ButtonUp(evt);
}

void JnTripleEditorDisplay::MouseDrag(MouseEvt& evt)
{
    m_pEditor->DND_Drag(evt);
    // Once a drag is running the list no longer sees the moves, which keeps it from changing the
    // selection.
    if (!m_pEditor->fIsDragging()) DefaultHandling(evt);
}

void JnTripleEditorDisplay::MouseDblClk(MouseEvt& evt) { DefaultHandling(evt); }

int JnTripleEditorDisplay::fFindByChar(int iChar)
{
    if (!m_pList || iChar <= ' ') return 0;
    const int iCount = m_pEditor->iGetRowCount();
    const int iColumn = m_pEditor->iGetColumn();
    const int iCurrent = m_pEditor->iGetSelectedRow();
    const int c = std::toupper(static_cast<unsigned char>(iChar));
    auto First = [&](int iRow) -> int {
        const JnTripleEditorRow* pRow = m_pEditor->pkGetRow(iRow);
        Line line = Split(pRow ? pRow->pszText : nullptr);
        std::string str = line.astrParts[iColumn - 1];
        if (iColumn == 3) str = WithoutTies(str);
        // Rows with a hidden or empty part give -1, which neither equals nor exceeds a typed
        // character, so every search below passes over them.
        if (fBlank(str) || str[0] == ' ') return -1;
        return std::toupper(static_cast<unsigned char>(str[0]));
    };
    // Searches from the row after the current one and wraps round: with 5 rows and row 3 selected
    // it tries 4, 0, 1, 2 and then 3 itself. An empty list never reaches the modulo.
    for (int n = 1; n <= iCount; ++n) {
        const int iRow = (iCurrent + n) % iCount;
        if (First(iRow) == c) return m_pEditor->SelectRow(iRow), 1;
    }
    // Without an exact match the first row with a greater initial is taken. For verbs the rows
    // below the selection are tried first, before the search from the top that serves all columns.
    if (iColumn == 2)
        for (int iRow = iCurrent + 1; iRow < iCount; ++iRow)
            if (First(iRow) > c) return m_pEditor->SelectRow(iRow), 1;
    for (int iRow = 0; iRow < iCount; ++iRow)
        if (First(iRow) > c) return m_pEditor->SelectRow(iRow), 1;
    return 0;
}

void JnTripleEditorDisplay::KeyDown(KeyEvt& evt)
{
    switch (evt.GetKey()) {
    case VK_LEFT:
    case VK_RIGHT: {
        int iColumn = m_pEditor->iGetColumn() + (evt.GetKey() == VK_LEFT ? -1 : 1);
        // The columns wrap: left from 1 goes to 3, right from 3 goes to 1.
        if (iColumn == 0) iColumn = 3;
        if (iColumn == 4) iColumn = 1;
        m_pEditor->SetColumn(iColumn);
        m_pEditor->SyncEntryFromRow(0);
        return;
    }
    case VK_DELETE: m_pEditor->PressedDel(); return;
    default: break;
    }
    if (!evt.isCtrl() && !evt.isAlt() && evt.GetChar() > ' ') {
        // The character is used up even when no row matches, so the list's own key search does not
        // run as well. Space and Ctrl or Alt combinations still reach the default handling.
        fFindByChar(evt.GetChar());
        return;
    }
    DefaultHandling(evt);
}

void JnTripleEditorDisplay::FocusChange(FocusChangeEvt& evt)
{
    m_fFocus = evt.gotFocus();
    // The focus frame depends on the flag just set, so the rows must be repainted for it to appear
    // or vanish.
    if (auto* p = qobject_cast<QAbstractItemView*>(ControlHandle())) p->viewport()->update();
}
