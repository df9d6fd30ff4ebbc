// The window base's grid and the buffered grid.
#include "winbase/controls/jnwinhgrid.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rybytes.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/rywinpropsheet.h"
#include "winbase/error/ryerrmdiwindow.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QMetaObject>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstring>

namespace {
// A grid without a font of its own is taken to be in 8 points.
constexpr int kDefaultGridPoints = 8;
} // namespace

// ---- construction ----

JnWinHgrid::JnWinHgrid(Window* pOwner, OwnerKind eKind, const char* pszLayout, CvID id, int iTopMargin, int fAppFont)
    : RyControlWindow(new RyGridControl(pOwner, id.Id(), pszLayout), kJnGridWindowStyle), m_eOwnerKind(eKind),
      m_pOwner(pOwner), m_iTopMargin(iTopMargin)
{
    if (QWidget* w = ControlHandle()) w->setWindowTitle(RyQString(pszLayout ? pszLayout : ""));
    // The font must be in place before Construct, since Init derives the column widths and the row
    // height from it. Property pages pass 0 and leave the font to Init.
    if (fAppFont && AppFont) Grid()->SetGridFont(AppFont);
    Construct();
}

JnWinHgrid::JnWinHgrid(JnWinDialog* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours)
    : JnWinHgrid(pOwner, OwnerKind::Dialog, pszLayout, id, iTopMargin, 1)
{
    // Construct has already run in the constructor delegated to and placed the grid by the owner's
    // canvas. From here on the dialog's layout decides its place.
    TakeDialogPlace();
    if (fColours) SetColors();
}

// Works only where the grid's parent widget has a box layout. Otherwise m_fInLayout stays 0 and
// FitToParent goes on setting the geometry itself.
void JnWinHgrid::TakeDialogPlace()
{
    QWidget* w = ControlHandle();
    QWidget* pHost = w ? w->parentWidget() : nullptr;
    auto* pOuter = pHost ? qobject_cast<QBoxLayout*>(pHost->layout()) : nullptr;
    if (!pOuter) return;
    // The grid's first size, before it was fitted to the dialog as the template built it.
    const QSize first(600, 450);
    // The stretch between the template's controls and its buttons gives way to the grid.
    for (int i = 0; i < pOuter->count(); ++i)
        if (pOuter->itemAt(i)->spacerItem()) pOuter->setStretch(i, 0);
    // In front of the template's own items and, with their spacers at 0, with a stretch of 1, so
    // that the grid takes the height gained when the dialog grows.
    pOuter->insertWidget(0, w, 1);
    m_fInLayout = 1;
    // A layout of fixed size holds the dialog to its size hint, so resizing the dialog would have
    // no effect. The grid's minimum size is what makes it large enough.
    if (pOuter->sizeConstraint() == QLayout::SetFixedSize) {
        w->setMinimumSize(first);
    } else {
        // A third, 200 by 150, lets the user make the dialog smaller than it opens.
        w->setMinimumSize(first / 3);
        // The height the layout has reckoned for the grid. It is taken out of the hint below and
        // the wanted height put in: a hint of 300 with 192 for the grid becomes 300 - 192 + 450 =
        // 558.
        const QSize grid = w->sizeHint().expandedTo(w->minimumSize());
        const QSize hint = pOuter->sizeHint();
        const QMargins margins = pOuter->contentsMargins();
        const QSize want(std::max(hint.width(), first.width() + margins.left() + margins.right()),
                         hint.height() - grid.height() + first.height());
        // expandedTo takes the larger value in each direction, so a dialog that is already bigger
        // is not shrunk.
        pHost->resize(pHost->size().expandedTo(want));
    }
    pOuter->activate();
}

JnWinHgrid::JnWinHgrid(JnWinMDIChild* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours)
    : JnWinHgrid(pOwner, OwnerKind::Editor, pszLayout, id, iTopMargin, 1)
{
    if (fColours) SetColors();
}

JnWinHgrid::JnWinHgrid(RyWinPropertyPage* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours)
    : JnWinHgrid(pOwner, OwnerKind::Page, pszLayout, id, iTopMargin, 0)
{
    if (fColours) SetColors();
}

void JnWinHgrid::Construct()
{
    // Init comes before FitToParent because it may scale the columns, and FitColumns shares out
    // what the scaled widths leave over.
    Init();
    m_pBackground = std::make_unique<Brush>(Color(GetSysColor(COLOR_WINDOW)));
    // The grid gets the bare pointer while the brush stays owned here, so the brush has to outlive
    // the control.
    Message(GM_SETBRUSH, reinterpret_cast<WPARAM>(m_pBackground.get()), 0);
    FitToParent();
    Update();
    QWidget* w = ControlHandle();
    if (!w) return;
    // A grid made while its window is being built takes the focus once the window shows: the
    // focus given to a hidden MDI child activates and shows it (maximised, when the frame's
    // children are), and the window's events would reach it before it is whole.
    if (w->isVisible())
        w->setFocus(Qt::OtherFocusReason);
    else
        QMetaObject::invokeMethod(
            w,
            [w] {
                // Asked again because the window may still be hidden when the queued call runs.
                // With w as the call's context Qt drops the call if the widget is destroyed first,
                // so w is valid here.
                if (w->isVisible()) w->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
}

JnWinHgrid::~JnWinHgrid()
{
    // The control goes first, as it still refers to the background brush, which is released after
    // it.
    delete GetWrappedControl();
    m_pBackground.reset();
}

LRESULT JnWinHgrid::Message(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Answers 0 without a control, so the count, flag and width queries built on it then read as
    // 0.
    RyGridControl* pGrid = Grid();
    return pGrid ? pGrid->Message(uMsg, wParam, lParam) : 0;
}

// ---- user data ----

void* JnWinHgrid::pkUserData(DWORD dwHandle) const
{
    // Handles start at 1: handle 1 is m_userData[0]. Handle 0 stands for no data, and an unknown
    // handle answers null too.
    return dwHandle >= 1 && dwHandle <= m_userData.size() ? m_userData[dwHandle - 1] : nullptr;
}

// A record has 32 bits for the user data, too few for a 64-bit pointer, so it stores a number for
// it. The same pointer gets the same number each time. Remove and ReSet leave the table alone, so
// the numbers of other rows stay valid.
DWORD JnWinHgrid::dwHandleOf(void* pUserData)
{
    if (!pUserData) return 0;
    auto it = m_handles.find(pUserData);
    if (it != m_handles.end()) return it->second;
    m_userData.push_back(pUserData);
    const auto dwHandle = static_cast<DWORD>(m_userData.size());
    m_handles.emplace(pUserData, dwHandle);
    return dwHandle;
}

void* JnWinHgrid::BufferUserData() const { return pkUserData(RyGetLE32(m_record)); }

// ---- records ----

void JnWinHgrid::TerminateData()
{
    // Callers separate the columns by tabs; each tab becomes a NUL, so "a\tb" turns into the two
    // strings "a" and "b". The replacement starts behind the handle on purpose: handle 9 contains
    // a byte equal to a tab, and changing it would lose the row's user data.
    std::replace(m_record + kJnGridUserData, m_record + kJnGridMaxRecord, static_cast<unsigned char>('\t'),
                 static_cast<unsigned char>('\0'));
}

// Builds the row in m_record, the one buffer that reading uses as well, so whatever was read
// before is gone. A negative nLength means a NUL-terminated text; otherwise exactly nLength bytes
// are taken, which may include NULs.
void JnWinHgrid::BuildRecord(void* pUserData, const char* pszRow, int iMaxText, int nLength)
{
    std::memset(m_record, 0, sizeof m_record);
    RyPutLE32(m_record, dwHandleOf(pUserData));
    // The smaller of the room in the grid's record and the caller's limit; longer text is cut.
    // With no room, or with a null pszRow, the record carries just the handle.
    const int iArea = std::min(static_cast<int>(Message(GM_RECORDLENGTH, 0, 0)) - kJnGridUserData, iMaxText);
    if (pszRow && iArea > 0) {
        const size_t nText = nLength >= 0 ? static_cast<size_t>(nLength) : std::strlen(pszRow) + 1;
        const size_t n = std::min(nText, static_cast<size_t>(iArea));
        std::memcpy(m_record + kJnGridUserData, pszRow, n);
    }
    TerminateData();
}

int JnWinHgrid::ReadRow(int iRow)
{
    // Cleared first, so that after a failed read or for a negative row the handle is 0 and
    // BufferUserData answers null rather than the data of the row read before.
    std::memset(m_record, 0, sizeof m_record);
    return iRow >= 0 && Message(GM_READ, static_cast<WPARAM>(iRow), reinterpret_cast<LPARAM>(m_record));
}

void JnWinHgrid::AddBytes(void* pUserData, const char* pRow, int nLength, int fFlag)
{
    BuildRecord(pUserData, pRow, kJnGridFieldArea, nLength);
    Message(GM_APPEND, 0, reinterpret_cast<LPARAM>(m_record));
    // Meant for the last row of a filling: it reports the grid as filled and moves the current
    // cell to row 0. Passing it with each row would move the cell back each time.
    if (fFlag) {
        Message(GM_FILLED, 0, 1);
        Message(GM_SETCURRENT, 0, 1);
    }
}

void JnWinHgrid::Add(void* pUserData, const char* pszRow, int fFlag) { AddBytes(pUserData, pszRow, -1, fFlag); }

// Inserts before the first row that compares greater, so the rows must already be in the order of
// pfnCompare. Equal rows keep their order of arrival: 20 put into 10, 20, 20, 30 goes in at row 3.
// Without a compare function the row goes to the end.
void JnWinHgrid::InsertSorted(void* pUserData, const char* pszRow, JnGridCompare pfnCompare)
{
    int iBefore = -1;
    for (int iRow = static_cast<int>(Message(GM_FIRSTROW, 0, 0)); iRow >= 0;
         iRow = static_cast<int>(Message(GM_NEXTROW, static_cast<WPARAM>(iRow), 0))) {
        ReadRow(iRow);
        if (pfnCompare && pfnCompare(BufferUserData(), pUserData) > 0) {
            iBefore = iRow;
            break;
        }
    }
    // Built after the search, not before: ReadRow in the loop overwrites the same m_record.
    BuildRecord(pUserData, pszRow, kJnGridFieldArea);
    const int iAt = iBefore >= 0 ? iBefore : GetCount();
    Message(GM_INSERT, static_cast<WPARAM>(iAt), reinterpret_cast<LPARAM>(m_record));
    Update();
}

// Taken out and put in again because the change may have altered the sort key and so the row's
// place. If the object has no row yet, this is a plain sorted insert.
void JnWinHgrid::ChangeSorted(void* pUserData, const char* pszRow, JnGridCompare pfnCompare)
{
    Remove(pUserData);
    InsertSorted(pUserData, pszRow, pfnCompare);
    Update();
}

void JnWinHgrid::Remove(void* pUserData)
{
    for (int iRow = static_cast<int>(Message(GM_FIRSTROW, 0, 0)); iRow >= 0;
         iRow = static_cast<int>(Message(GM_NEXTROW, static_cast<WPARAM>(iRow), 0))) {
        ReadRow(iRow);
        // Only the first row with this user data is deleted; further rows for the same object
        // stay. The loop has to end here, as the deletion shifts the rows it walks over.
        if (BufferUserData() == pUserData) {
            Message(GM_DELETE, static_cast<WPARAM>(iRow), reinterpret_cast<LPARAM>(m_record));
            break;
        }
    }
    Update();
}

void JnWinHgrid::ReSet()
{
    Message(GM_SETCURRENT, 0, static_cast<LPARAM>(MAKEWPARAM(1, 1)));
    Message(GM_DELETEALL, 0, 0);
    // Ends a walk in progress: GetNextItem answers null until GetFirstItem starts again.
    m_iIteration = -1;
}

int JnWinHgrid::GetCount() { return static_cast<int>(Message(GM_ROWCOUNT, 0, 0)); }

int JnWinHgrid::Row()
{
    // The grid fills in the column first and then the row. The -1 stays if it reports no current
    // cell, and ReadRow turns that into an empty record.
    int16_t pair[2] = {-1, -1};
    Message(GM_GETCURRENT, 0, reinterpret_cast<LPARAM>(pair));
    return pair[1];
}

void JnWinHgrid::ChangeCurrentIndex(int iRow)
{
    Message(GM_SETCURRENT, 0, static_cast<LPARAM>(MAKEWPARAM(0, static_cast<unsigned>(iRow))));
}

void JnWinHgrid::SelectLast()
{
    if (int n = GetCount(); n > 0) ChangeCurrentIndex(n - 1);
}

void* JnWinHgrid::GetCurrentItem()
{
    // Null without a current row, and likewise for a row added without user data. The row's record
    // is left in m_record.
    ReadRow(Row());
    return BufferUserData();
}

void* JnWinHgrid::GetFirstItem()
{
    // The grid keeps one position for walks, so two of them cannot be nested. It is apart from the
    // current row, which a walk leaves where it is.
    m_iIteration = static_cast<int>(Message(GM_FIRSTROW, 0, 0));
    ReadRow(m_iIteration);
    return BufferUserData();
}

void* JnWinHgrid::GetNextItem()
{
    // After the last row the position is negative and stays so, and further calls answer null. A
    // row without user data answers null as well, so a walk that stops at null ends there.
    if (m_iIteration >= 0) m_iIteration = static_cast<int>(Message(GM_NEXTROW, static_cast<WPARAM>(m_iIteration), 0));
    ReadRow(m_iIteration);
    return BufferUserData();
}

int JnWinHgrid::GetRecord(void* pBuffer, int iRow)
{
    // pBuffer receives a whole record, handle included, and must have room for it.
    return pBuffer && Message(GM_READ, static_cast<WPARAM>(iRow), reinterpret_cast<LPARAM>(pBuffer)) ? 1 : 0;
}

int JnWinHgrid::SetRecord(const void* pBuffer, int iRow)
{
    // Replaces a row by deleting it and inserting the new record at the same index. pBuffer must
    // be as large as m_record, since that many bytes are copied, and its handle must be one that
    // this grid gave out.
    if (!pBuffer || iRow < 0 || iRow >= GetCount()) return 0;
    int16_t current[2] = {-1, -1};
    Message(GM_GETCURRENT, 0, reinterpret_cast<LPARAM>(current));
    std::memcpy(m_record, pBuffer, sizeof m_record);
    Message(GM_DELETE, static_cast<WPARAM>(iRow), 0);
    Message(GM_INSERT, static_cast<WPARAM>(iRow), reinterpret_cast<LPARAM>(m_record));
    // Deleting and inserting can move the current cell, so it is put back to the column and row
    // read beforehand. With no current cell there is nothing to restore.
    if (current[1] >= 0)
        Message(GM_SETCURRENT, 0,
                static_cast<LPARAM>(MAKEWPARAM(static_cast<unsigned>(current[0]), static_cast<unsigned>(current[1]))));
    return 1;
}

int JnWinHgrid::Extent()
{
    int16_t pair[2] = {-1, -1};
    Message(GM_EXTENT, 0, reinterpret_cast<LPARAM>(pair));
    return pair[1];
}

// ---- layout and look ----

void JnWinHgrid::Init()
{
    RyGridControl* pGrid = Grid();
    QTableView* pView = pGrid ? pGrid->View() : nullptr;
    if (!pView) return;
    const int iAppPoints = RyAppFontPoints();
    if (iAppPoints > 0) {
        const int iGridPoints = pGrid->GetGridFont() ? RyFontPoints(pGrid->GetGridFont()) : kDefaultGridPoints;
        // Widths laid out for one font size are scaled to the application's. From 8 to 10 points
        // the factor is 10 / 8 * 1.02 = 1.275, and a column of 100 becomes 127. Once the grid's
        // font has the application's size this is skipped, so the columns do not grow again.
        if (iGridPoints > 0 && iGridPoints != iAppPoints) {
            const double dFactor = static_cast<double>(iAppPoints) / iGridPoints * 1.02;
            const int nColumns = static_cast<int>(Message(GM_COLUMNCOUNT, 0, 0));
            for (int i = 0; i < nColumns; ++i) {
                const auto iWidth = static_cast<int>(Message(GM_GETWIDTH, static_cast<WPARAM>(i), 0) * dFactor);
                Message(GM_SETWIDTH, static_cast<WPARAM>(i), iWidth);
            }
            pGrid->SetGridFont(AppFont);
        }
    }
    // A row holds the font's whole line, descenders included, and a pixel of air above and below.
    const int iHeight = QFontMetrics(pView->font()).height() + 2;
    Message(GM_TEXTROWHEIGHT, static_cast<WPARAM>(iHeight), 0);
    Message(GM_ROWHEIGHT, static_cast<WPARAM>(iHeight), 0);
    Update();
}

void JnWinHgrid::FitToParent()
{
    QWidget* w = ControlHandle();
    if (!w || !m_pOwner) return;
    // In a dialog's layout the widget's geometry is the layout's business and just the columns are
    // fitted; setGeometry would work against it.
    if (m_fInLayout) {
        FitColumns();
        return;
    }
    Rectangle canvas = m_pOwner->CanvasRect();
    // A canvas of 400 by 300 with margins of 30 above and 10 below gives a place at (0, 30) of 400
    // by 260. With a border it becomes (-1, 29) and 402 by 262.
    QRect place(0, m_iTopMargin, canvas.Width(), canvas.Height() - m_iTopMargin - m_iBottomMargin);
    // A border lies outside the canvas.
    if (GetControlStyle() & WS_BORDER) place.adjust(-1, -1, 1, 1);
    w->setGeometry(place);
    FitColumns();
}

// Gives the spare width to the last visible column. With 500 available and columns of 100, 150 and
// 120, the last grows by 130 to 250. Columns are not made narrower: when they fill the width or
// exceed it nothing changes, so a column widened here keeps its width when the window shrinks.
void JnWinHgrid::FitColumns()
{
    QTableView* pView = Grid() ? Grid()->View() : nullptr;
    if (!pView) return;
    const int nColumns = static_cast<int>(Message(GM_COLUMNCOUNT, 0, 0));
    int iSum = 0;
    int iLast = -1;
    for (int i = 0; i < nColumns; ++i) {
        if (Message(GM_COLUMNFLAGS, static_cast<WPARAM>(i), 0) & kJnGridColHidden) continue;
        iSum += static_cast<int>(Message(GM_GETWIDTH, static_cast<WPARAM>(i), 0));
        iLast = i;
    }
    QScrollBar* pBar = pView->verticalScrollBar();
    // The vertical scroll bar takes its width from the columns only while it is shown.
    const int iClient = pView->contentsRect().width() - (pBar && pBar->isVisible() ? pBar->width() : 0);
    if (iLast < 0 || iSum >= iClient) return;
    const auto iWidth = static_cast<int>(Message(GM_GETWIDTH, static_cast<WPARAM>(iLast), 0));
    Message(GM_SETWIDTH, static_cast<WPARAM>(iLast), iWidth + iClient - iSum);
}

void JnWinHgrid::ShowColumn(int iColumn, int fShow)
{
    // The flags are read and written back so that the column's other bits survive. The widths are
    // not shared out anew until FitColumns runs again.
    auto wFlags = static_cast<WORD>(Message(GM_COLUMNFLAGS, static_cast<WPARAM>(iColumn), 0));
    wFlags = fShow ? static_cast<WORD>(wFlags & ~kJnGridColHidden) : static_cast<WORD>(wFlags | kJnGridColHidden);
    Message(GM_SETCOLUMNFLAGS, static_cast<WPARAM>(iColumn), wFlags);
}

// Gives each visible column's editor the colour that tells whether it can be edited. Hidden
// columns are passed over, so a column shown later through ShowColumn needs another call.
void JnWinHgrid::SetColors()
{
    const int fAllReadOnly = (Message(GM_GETSTYLE, 0, 0) & kJnGridStyleReadOnly) != 0;
    const int nColumns = static_cast<int>(Message(GM_COLUMNCOUNT, 0, 0));
    for (int i = 0; i < nColumns; ++i) {
        const auto wFlags = static_cast<WORD>(Message(GM_COLUMNFLAGS, static_cast<WPARAM>(i), 0));
        if (wFlags & kJnGridColHidden) continue;
        auto hEditor = reinterpret_cast<HWND>(Message(GM_EDITOR, static_cast<WPARAM>(i), 0));
        if (!hEditor) continue;
        // The style bit makes the whole grid read-only, the column flag just one column; either
        // one is enough to disable the editor.
        if (fAllReadOnly || (wFlags & kJnGridColReadOnly)) {
            hEditor->setEnabled(false);
            RyGridControl::SetEditorBrush(hEditor, poJNGetSysBrush(COLOR_BTNFACE));
        } else {
            RyGridControl::SetEditorBrush(hEditor, poJNGetSysBrush(COLOR_WINDOW));
        }
    }
}

void JnWinHgrid::Update() { Message(GM_UPDATE, 1, 0); }

void JnWinHgrid::UpdateView(int fRedraw) { Message(GM_UPDATE, static_cast<WPARAM>(fRedraw), 0); }

// ---- the owner's notifications ----

// The left button's press, moves and release also reach the owner's drag-and-drop part, so
// that a drag can start from a row; the grid selects as before.
void JnWinHgrid::MouseButtonDn(MouseEvt& evt)
{
    if (evt.Message() == WM_LBUTTONDOWN) SendDragMessage(m_pOwner, WM_DND_MouseButtonDn, evt);
    DefaultHandling(evt);
}

void JnWinHgrid::MouseDrag(MouseEvt& evt)
{
    if (evt.isLeftButton()) SendDragMessage(m_pOwner, WM_DND_MouseDrag, evt);
    // While objects are dragged the rows under the pointer are not selected.
    JnWinMDIBase* pFrame = MainFrame();
    // Asked after the message above, which may itself start the drag: that very move then no
    // longer changes the selection.
    if (!(pFrame && pFrame->fIsDragging())) DefaultHandling(evt);
}

void JnWinHgrid::MouseButtonUp(MouseEvt& evt)
{
    DefaultHandling(evt, 1);
    if (evt.Message() == WM_LBUTTONUP) SendDragMessage(m_pOwner, WM_DND_MouseButtonUp, evt);
    if (evt.Message() != WM_RBUTTONUP) return;
    const Point at = evt.GetDevicePos();
    // The owner kinds are unrelated classes to this code, so m_eOwnerKind picks the cast. It must
    // match the pointer given to the constructor, or the cast addresses the wrong type. A new kind
    // needs a case here and in MouseDblClk.
    switch (m_eOwnerKind) {
    case OwnerKind::Dialog: static_cast<JnWinDialog*>(m_pOwner)->GridPopUp(at); break;
    case OwnerKind::Editor: static_cast<JnWinMDIChild*>(m_pOwner)->GridPopUp(at); break;
    case OwnerKind::Page: static_cast<RyWinPropertyPage*>(m_pOwner)->GridPopUp(at); break;
    case OwnerKind::MessageLog: static_cast<RyErrMDIWindow*>(m_pOwner)->GridPopUp(at); break;
    }
}

void JnWinHgrid::MouseDblClk(MouseEvt& evt)
{
    DefaultHandling(evt, 1);
    if (evt.Message() != WM_LBUTTONDBLCLK) return;
    switch (m_eOwnerKind) {
    case OwnerKind::Dialog: static_cast<JnWinDialog*>(m_pOwner)->GridDoubleClick(); break;
    case OwnerKind::Editor: static_cast<JnWinMDIChild*>(m_pOwner)->GridDoubleClick(); break;
    case OwnerKind::Page: static_cast<RyWinPropertyPage*>(m_pOwner)->GridDoubleClick(); break;
    case OwnerKind::MessageLog: static_cast<RyErrMDIWindow*>(m_pOwner)->GridDoubleClick(); break;
    }
}

// ---- the buffered grid ----

namespace {
// DataCallback is static and ignores its first argument, so this is its sole way to a grid. One
// buffered grid is served at a time.
RyBuffGrid* g_pRegistered = nullptr;
} // namespace

RyBuffGrid::RyBuffGrid(JnWinMDIChild* pOwner, const char* pszLayout, CvID id, int iTopMargin)
    : JnWinHgrid(pOwner, pszLayout, id, iTopMargin, true)
{
    m_file.Count();
    Grid()->Show();
}

RyBuffGrid::RyBuffGrid(RyErrMDIWindow* pOwner, const char* pszLayout, CvID id, int iTopMargin)
    : JnWinHgrid(pOwner, OwnerKind::MessageLog, pszLayout, id, iTopMargin, 1)
{
    m_file.Count();
    Grid()->Show();
}

RyBuffGrid::~RyBuffGrid()
{
    // Only its own registration is withdrawn. If another grid has registered since, that one goes
    // on being served.
    if (g_pRegistered == this) g_pRegistered = nullptr;
    // Done here, before the base class deletes the control: by then m_file is already destroyed,
    // and a request for a row would read from it.
    Message(GM_SETCALLBACK, 0, 0);
}

// The latest call wins, and null ends the service. A grid must be registered before its rows are
// asked for, or DataCallback answers 0.
void RyBuffGrid::Register(RyBuffGrid* pGrid) { g_pRegistered = pGrid; }

RyBuffGrid* RyBuffGrid::pkRegistered() { return g_pRegistered; }

// Held to the size of the grid's record buffer, since a longer file record would run past its end.
void RyBuffGrid::SetBufferRecordLength(int n) { m_file.SetRecordLength(std::clamp(n, 0, kJnGridMaxRecord)); }

void RyBuffGrid::AttachBuffer()
{
    m_file.Count();
    // The callback is set before the row count, because a grid that learns of rows may ask for
    // them at once.
    Message(GM_SETCALLBACK, 0, reinterpret_cast<LPARAM>(&RyBuffGrid::DataCallback));
    Grid()->SetBufferedRows(m_file.iGetCount());
}

int RyBuffGrid::AddToBuffer(void* pUserData, const char* pszRow)
{
    // One byte less than the field area, so that a text cut to fit still ends in one of the zeros
    // BuildRecord put there.
    BuildRecord(pUserData, pszRow, kJnGridFieldArea - 1);
    const int fDone = m_file.fAppend(Data());
    // The count comes from the file itself, so it stays right when the append failed; the caller
    // learns of that from the result.
    Grid()->SetBufferedRows(m_file.iGetCount());
    return fDone;
}

void RyBuffGrid::ClearBuffer()
{
    // The file is emptied before the grid is reset, so that rows asked for during the reset are
    // not the old ones.
    m_file.Clear();
    ReSet();
}

// Serves the grid's requests from the registered grid's file. The result is 1 for a request dealt
// with and 0 for one refused, which is also the answer when no grid is registered.
LONG RyBuffGrid::DataCallback(void*, int iKind, int32_t iRow, void* pRecord)
{
    RyBuffGrid* pGrid = g_pRegistered;
    if (!pGrid) return 0;
    RyTempRecordFile& file = pGrid->m_file;
    switch (iKind) {
    case kJnGridReadRow:
        // A failed read is tried once more, and the second result is the answer.
        if (file.fRead(iRow, pRecord, 1)) return 1;
        return file.fRead(iRow, pRecord, 1);
    case kJnGridRowChanged:
        file.fWrite(iRow, pRecord, 1);
        // Marks the row in the file after its new content has been written.
        file.fSetFlag(iRow, 1);
        return 1;
    case 5: return 0; // a request the buffered grid refuses
    // Other kinds of request need no work here and are agreed to.
    default: return 1;
    }
}
