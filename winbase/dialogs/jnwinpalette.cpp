// The floating palette base.
#include "winbase/dialogs/jnwinpalette.h"

#include "platform/rygui/ryscreen.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase-grid.h"
#include "resources/ids/winbase.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/main/ryoledroptarget.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QListWidget>
#include <QWindow>

#include <algorithm>

namespace {
const char* const kSource = "Src\\Dialogs\\Palette.cpp";

// The first and last command ids: help on them shows their own topic.
constexpr int kFirstCommandId = 0x8000;
constexpr int kLastCommandId = 0x81E5;

// Frame commands that still reach the main frame when a palette handled them.
constexpr int kFrameCommands[] = {kCmdModelEditor, kCmdLogin,         kCmdNew,   kCmdOpen,
                                  kCmdSave,        kCmdObjectBrowser, kCmdPrint, kCmdMessageLog};

QWidget* ListWidgetOf(JnWinTreeBox* pBox) { return pBox ? pBox->Handle(0) : nullptr; }

// All palettes use this one settings section with their caption as the key, so palettes with equal
// captions share one saved state.
const char* Section() { return RyResText(kTxtSaveEachEditorKey); }
} // namespace

// ---- menu flags ----

BYTE& MenuFlagsArray::operator[](int iId)
{
    // A missing id is added as kUnset, so even reading through this operator enlarges the table.
    // Use HasValue to ask without adding.
    BYTE* p = m_table.Find(iId);
    if (!p) p = m_table.Add(new BYTE(kUnset), iId);
    return *p;
}

int MenuFlagsArray::HasValue(int iId)
{
    BYTE* p = m_table.Find(iId);
    return p && *p != kUnset;
}

// ---- construction ----

JnWinPalette::JnWinPalette(const char* pszCaption, DWORD dwPaletteType, JnWinStatusBar* pStatusBar, unsigned uResId,
                           RyOleDropTarget* pDropTarget)
    : JnWinDialog(MainFrame(), uResId, 0), m_pStatusBar(pStatusBar), m_strCaption(pszCaption ? pszCaption : ""),
      m_dwPaletteType(dwPaletteType), m_pDropTarget(pDropTarget)
{
    if (QWidget* pWidget = Handle()) {
        // A tool window floats over the frame and never takes the activation from it.
        pWidget->setWindowFlag(Qt::Tool, true);
        pWidget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        pWidget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The widget is the context object of the connection, so the connection ends when the
        // widget is destroyed.
        QObject::connect(pWidget, &QWidget::customContextMenuRequested, pWidget,
                         [this](const QPoint& at) { ShowHeaderMenu(Point(at.x(), at.y())); });
        if (m_pDropTarget) m_pDropTarget->Attach(pWidget);
    }
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->RegisterPal(this);
    SetCaption(m_strCaption.c_str());
}

JnWinPalette::~JnWinPalette()
{
    // The state is saved while the window still has its place, before the palette is marked closed
    // and taken off the screen. The frame keeps it in its list until the last step.
    JnWinUnTool(this, 0);
    SaveEnv(0);
    m_fClosed = 1;
    ShowPalette();
    m_menus.clear();
    m_pDropTarget.reset();
    EndDlg(0);
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->UnRegisterPal(this);
}

void JnWinPalette::Init(JnWinTreeBox* pTreeBox)
{
    m_pTreeBox = pTreeBox;
    // The list stays unpainted while the palette is being set up; FitToParent turns its updates on
    // again.
    if (QWidget* pList = ListWidgetOf(m_pTreeBox)) pList->setUpdatesEnabled(false);
    if (QWidget* pWidget = Handle()) {
        // The palette places its tree box and status bar itself (the layout step below).
        const Dimension least = MinimumSize();
        QSize size = pWidget->size().expandedTo(QSize(least.Width(), least.Height()));
        if (QLayout* pLayout = pWidget->layout()) pLayout->setEnabled(false);
        // Limits left over from the template would stop RollUp from shrinking the window to its
        // header, so they are lifted once the starting size has been worked out.
        pWidget->setMinimumSize(0, 0);
        pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        pWidget->resize(size);
    }
    InitSysMenu(&m_paletteMenu);
    m_menus.push_back(std::make_unique<JnADMenu>(&m_paletteMenu));
    FitToParent(CanvasRect().Size());
    m_fReady = 1;
    DrawAll(1);
    // Placement uses the window's size, so it follows the resize and layout. It comes before
    // OpenPalette so that the palette appears in its final place; LoadEnv may also mark it hidden
    // here, and then opening leaves it invisible.
    Position();
    if (m_dwPaletteType != kJnBrowserPalette) OpenPalette();
}

Dimension JnWinPalette::MinimumSize()
{
    const int iBar = m_pStatusBar && m_pStatusBar->Handle() ? m_pStatusBar->Handle()->sizeHint().height() : 0;
    const int iRow = QFontMetrics(Handle() ? Handle()->font() : QFont()).height();
    // Room for the header, the status bar and sixteen text rows. With a header of 20, a bar of 18
    // and rows of 15 pixels the height is 20 + 18 + 240 = 278.
    return Dimension(240, iGetHeaderHeight() + iBar + 16 * iRow);
}

void JnWinPalette::InitSysMenu(Menu* pMenu)
{
    // Tool windows have no system menu of their own: the palette's menu holds what the
    // palette keeps of one.
    pMenu->Clear();
    pMenu->SetOwner(this);
    // Only the wording depends on the palette type; both texts send SC_CLOSE.
    pMenu->AppendItem(SC_CLOSE, RyResText(m_dwPaletteType == kJnBrowserPalette ? kTxtPaletteClose : kTxtPaletteHide));
    pMenu->AppendItem(SC_SIZE, RyResText(kTxtPaletteSize));
    pMenu->AppendItem(SC_MOVE, RyResText(kTxtPaletteMove));
}

void JnWinPalette::ShowHeaderMenu(const Point& at)
{
    QWidget* pList = ListWidgetOf(m_pTreeBox);
    // A click over the tree box's list opens no palette menu. The point and the list's geometry
    // are both relative to the palette.
    if (pList && pList->geometry().contains(at.x(), at.y())) return;
    PopUp(&m_paletteMenu, Handle(), this, POINT{at.x(), at.y()});
}

// ---- showing ----

void JnWinPalette::OpenPalette()
{
    // Only the closed flag changes: a palette put to sleep stays out of sight until WakeUp.
    m_fClosed = 0;
    ShowPalette();
}

void JnWinPalette::ClosePalette()
{
    m_fClosed = 1;
    ShowPalette();
}

void JnWinPalette::ShowPalette()
{
    // The one place where the two flags become visibility. Closed and hidden are independent, and
    // either is enough to keep the palette off the screen, so code that changes a flag must call
    // this afterwards.
    const int fShow = !m_fClosed && !m_fHidden;
    if (m_dwPaletteType == kJnBrowserPalette) {
        if (fShow)
            Show();
        else
            Hide();
        return;
    }
    if (QWidget* pWidget = Handle()) pWidget->setVisible(fShow != 0);
}

void JnWinPalette::Sleep()
{
    // Set before SaveEnv, which records 0 for a hidden palette. A palette later created with the
    // same caption then starts hidden.
    m_fHidden = 1;
    ShowPalette();
    SaveEnv(0);
}

void JnWinPalette::WakeUp()
{
    m_fHidden = 0;
    if (JnSaveEachEditor()) {
        SetDefault(Section(), m_strCaption.c_str(), 1);
        // The place is restored before the palette is shown, so it does not appear in one spot and
        // jump to another.
        RestorePalettePosition(this, Section(), (m_strCaption + " Position").c_str(), Point());
    }
    ShowPalette();
}

void JnWinPalette::Close(Event&)
{
    // SaveEnv looks at the hidden flag and not at the closed one, so closing a palette that is
    // awake still records it as shown. The object lives on, and OpenPalette can bring it back.
    SaveEnv(0);
    m_fClosed = 1;
    ShowPalette();
}

// ---- persistence and placement ----

void JnWinPalette::SaveEnv(int)
{
    if (!JnSaveEachEditor()) return;
    SetDefault(Section(), m_strCaption.c_str(), m_fHidden ? 0 : 1);
    StoreWindowPosition(this, Section(), (m_strCaption + " Position").c_str());
}

int JnWinPalette::LoadEnv()
{
    // Zero, the request for default placement, is returned only when saving is on, nothing was
    // recorded and the palette is shown at first. In the other cases the caller leaves the place
    // alone: saving is off, a position was restored, or the palette starts hidden.
    if (!JnSaveEachEditor()) return 1;
    constexpr int kNeverRecorded = -1;
    const int iShown = GetDefault(Section(), m_strCaption.c_str(), kNeverRecorded);
    if (iShown == kNeverRecorded && fShownAtFirst()) return 0;
    if (iShown > 0)
        RestorePalettePosition(this, Section(), (m_strCaption + " Position").c_str(), Point());
    else
        m_fHidden = 1;
    return 1;
}

void JnWinPalette::Position()
{
    // Cleared first, so that FollowFrame leaves a palette with a restored position where it is.
    m_fDefaultPlaced = 0;
    if (LoadEnv()) return;
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    const auto& palettes = pFrame->rkGetPaletteWins();
    const int n = static_cast<int>(
        std::count_if(palettes.begin(), palettes.end(), [](const JnWinPalette* p) { return !p->fIsClosed(); }));
    RY_ASSERT(n >= 1, return);
    // Inside the frame's client area, never over its menu or tool bars: a palette taller
    // than the area is made as tall as it.
    constexpr int kRight = 15, kBottom = 5, kGap = 4;
    const Rectangle area = RyClientAreaRect(*pFrame);
    // The window system gives the palette its frame when the window is made: make it now, so
    // that the size placed is the size shown.
    if (QWidget* pWidget = Handle()) pWidget->winId();
    Dimension size = GetSize();
    // With an area 600 high, a palette of 700 is cut to 595. The second test keeps the new height
    // above zero when the frame is tiny.
    if (size.Height() > area.Height() - kBottom && area.Height() > kBottom) {
        ChangeSize(Dimension(size.Width(), area.Height() - kBottom));
        size = GetSize();
    }
    // From the area's lower right corner; a palette that would cover another open one goes
    // to its left, so that the palettes stand beside each other.
    const int y = std::max(area.Top(), area.Bottom() - size.Height() - kBottom);
    int x = area.Right() - size.Width() - kRight;
    // A move to the left can create an overlap with a palette already checked, so the pass repeats
    // until nothing moves. The loop ends because x only gets smaller. For example, at x 700 with
    // width 200 and another palette from 650 to 900, x becomes 650 - 4 - 200 = 446.
    for (bool fMoved = true; fMoved;) {
        fMoved = false;
        for (const JnWinPalette* p : palettes) {
            if (p == this || p->fIsClosed() || p->fIsHidden()) continue;
            const Rectangle other(p->GetPosition(), p->GetSize());
            if (x < other.Right() && other.Left() < x + size.Width() && y < other.Bottom() &&
                other.Top() < y + size.Height()) {
                x = other.Left() - kGap - size.Width();
                fMoved = true;
            }
        }
    }
    // The search has no left limit, so the clamp is applied here; when the row is full, palettes
    // can overlap at the left edge.
    ChangePosition(Point(std::max(x, area.Left()), y));
    // The position is read back and not taken from x and y, because the window may end up
    // elsewhere and FollowFrame compares for exact equality.
    const Point at = GetPosition();
    m_fDefaultPlaced = 1;
    m_xDefault = at.x();
    m_yDefault = at.y();
}

void JnWinPalette::FollowFrame()
{
    if (!m_fDefaultPlaced || m_fClosed) return;
    const Point at = GetPosition();
    // A palette still exactly where Position put it is placed afresh. One that has moved is taken
    // as placed by hand and no longer follows the frame.
    if (at.x() == m_xDefault && at.y() == m_yDefault)
        Position();
    else
        m_fDefaultPlaced = 0;
}

// ---- layout, header and rolling ----

void JnWinPalette::FitToParent(Dimension size)
{
    // Moving the children can raise size and paint events; with the flag at 0, ReSize and Expose
    // ignore them and the layout is not entered again.
    m_fReady = 0;
    const int w = size.Width();
    const int h = size.Height();
    int iBarHeight = 0;
    if (m_pStatusBar && m_pStatusBar->Handle()) {
        QWidget* pBar = m_pStatusBar->Handle();
        iBarHeight = pBar->sizeHint().height();
        pBar->setGeometry(0, h - iBarHeight, w, iBarHeight);
    }
    QWidget* pList = ListWidgetOf(m_pTreeBox);
    const int iHeader = iGetHeaderHeight();
    if (pList) {
        pList->setUpdatesEnabled(false);
        // The list reaches one pixel past the left, right and upper edges of its space and ends
        // exactly at the status bar. With w 200, h 300, header 20 and bar 18 it starts at y 19 and
        // is 202 wide and 302 - 18 - 20 - 1 = 263 high, so it ends at 282, which is 300 - 18.
        pList->setGeometry(-1, iHeader - 1, w + 2, (h + 2 - iBarHeight) - iHeader - 1);
    }
    ReDrawHeader();
    if (pList) pList->setUpdatesEnabled(true);
    if (m_pStatusBar && m_pStatusBar->Handle()) m_pStatusBar->Handle()->update();
    m_fReady = 1;
}

void JnWinPalette::ReDrawHeader()
{
    ShowChildControls();
    WhiteLine(this);
}

void JnWinPalette::ReSize(ReSizeEvt& evt)
{
    if (m_fReady) FitToParent(evt.GetSize());
}

void JnWinPalette::Expose(ExposeEvt&)
{
    if (m_fReady) ReDrawHeader();
}

int JnWinPalette::iGetRollHeight()
{
    const int iBar = m_pStatusBar && m_pStatusBar->Handle() ? m_pStatusBar->Handle()->height() : 0;
    // The frame around the canvas stays: caption and borders.
    return iGetHeaderHeight() + iBar + (GetSize().Height() - CanvasRect().Height());
}

void JnWinPalette::ToggleRoll()
{
    // Keeps the resize event of ChangeSize from laying out the palette; RollUp and RollDn call
    // FitToParent themselves.
    m_fReady = 0;
    // The flag alone is not enough: a rolled palette may have been resized since. Its height then
    // differs, and the toggle rolls it up again, saving the new size.
    if (m_fRolled && GetSize().Height() == iGetRollHeight()) {
        RollDn();
        m_fRolled = 0;
    } else {
        RollUp();
        m_fRolled = 1;
    }
    m_fReady = 1;
}

void JnWinPalette::RollUp()
{
    Dimension size = GetSize();
    m_iSavedWidth = size.Width();
    m_iSavedHeight = size.Height();
    ChangeSize(Dimension(size.Width(), iGetRollHeight()));
    FitToParent(CanvasRect().Size());
}

void JnWinPalette::RollDn()
{
    // Relies on a size saved by RollUp, which ToggleRoll ensures by testing m_fRolled.
    ChangeSize(Dimension(m_iSavedWidth, m_iSavedHeight));
    FitToParent(CanvasRect().Size());
}

// ---- the tree box ----

void JnWinPalette::DrawAll(int)
{
    if (!m_pTreeBox) return;
    m_pTreeBox->Draw(nullptr);
    SetMDIStatusText(m_pTreeBox->GetCurrentSelected());
}

void JnWinPalette::OKed()
{
    // Replaces the base behaviour of ending the dialog: OK acts on the selected entry just as the
    // kJnCmdCollapse command does.
    if (m_pTreeBox) m_pTreeBox->Draw(m_pTreeBox->GetCurrentSelected());
}

void JnWinPalette::ListBoxClk(ControlEvt& evt)
{
    if (m_pTreeBox) m_pTreeBox->ListBoxClk(evt);
}

void JnWinPalette::ListBoxSel(ControlEvt& evt)
{
    if (!m_pTreeBox) return;
    m_pTreeBox->ListBoxSel(evt);
    // Read after the box has handled the event, so the status text is taken from the new
    // selection.
    SetMDIStatusText(m_pTreeBox->GetCurrentSelected());
}

void JnWinPalette::DropDragRect()
{
    if (m_pTreeBox) m_pTreeBox->DropDragRect();
}

// ---- menus ----

void JnWinPalette::SetFlags(JnBoxEntry* pEntry)
{
    // Flags left from the previous selection must not linger, so every stored one is reset while
    // its key stays in the table.
    m_flags.GetFlags().ForEach([](void* p) { *static_cast<BYTE*>(p) = MenuFlagsArray::kUnset; });
    m_fCanExpand = pEntry && pEntry->fGetCanExpand();
    // A null entry makes m_fCanExpand 0, and that stops these tests before they use the pointer.
    // An expandable entry that is shut enables both commands, an open one only kJnCmdCollapse, and
    // a flat or missing one neither.
    m_fExpanded = m_fCanExpand && pEntry->fCanCollapse();
    m_fCollapsed = m_fCanExpand && !pEntry->fCanCollapse();
    m_flags[kJnCmdCollapse] = static_cast<BYTE>(m_fCanExpand);
    m_flags[kJnCmdExpandBranch] = static_cast<BYTE>(m_fCollapsed);
    m_flags[kJnCmdRoll] = 1;
    m_flags[kJnCmdRefresh] = 1;
    m_flags[kJnCmdPaletteExtra] = 1;
}

void JnWinPalette::myMenuInit()
{
    // The flags are worked out afresh from the current selection each time, so anything that
    // relies on them should come through here first.
    JnBoxEntry* pEntry = m_pTreeBox ? m_pTreeBox->GetCurrentSelected() : nullptr;
    SetFlags(pEntry);
    SetMDIStatusText(pEntry);
    for (const auto& pMenu : m_menus) {
        EnableDisableItems(pMenu->Handle());
        CheckItems(pMenu->Handle());
    }
}

void JnWinPalette::EnableDisableItems(Menu* pMenu)
{
    JnHashTable<BYTE>& table = m_flags.GetFlags();
    JnHashWalkImpl walk(table);
    for (void* p = walk.GetFirst(); p; p = walk.GetNext()) {
        BYTE b = *static_cast<BYTE*>(p);
        // Items without a flag are skipped and keep the state they already have.
        if (b != MenuFlagsArray::kUnset) EnableDisable(pMenu, static_cast<int>(walk.lGetKey()), b);
    }
}

void JnWinPalette::EnableDisable(Menu* pMenu, int iItemId, int fEnable)
{
    if (pMenu) pMenu->EnableItem(iItemId, fEnable != 0);
}

void JnWinPalette::CheckMenu(Menu* pMenu, int iItemId, int fCheck)
{
    if (pMenu) pMenu->CheckItem(iItemId, fCheck != 0);
}

int JnWinPalette::iGetMenuState(int iItemId)
{
    myMenuInit();
    // Three answers: -1 when the palette has no opinion on the item, 0 when it is enabled and 2
    // when it is disabled. The flags are refreshed first, so the answer fits the current
    // selection.
    if (!m_flags.HasValue(iItemId)) return -1;
    return m_flags[iItemId] ? 0 : 2;
}

void JnWinPalette::MenuInit(MenuInitEvt& evt)
{
    myMenuInit();
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->MenuInit(evt);
    // The frame enables its own commands by its rules; an item the palette has an opinion on
    // (a pop-up's "Variable Palette..." with no function selected) keeps the palette's state.
    EnableDisableItems(pMenu);
}

int JnWinPalette::fmyMenuCommand(int iItemId)
{
    // A command that is disabled or has no flag is refused with 0, and MenuCommand then offers it
    // to the frame. An enabled one returns 1 even when no case below acts on it.
    if (!m_flags.HasValue(iItemId) || !m_flags[iItemId]) return 0;
    switch (iItemId) {
    case kJnCmdCollapse:
        if (m_pTreeBox) m_pTreeBox->Draw(m_pTreeBox->GetCurrentSelected());
        break;
    case kJnCmdRefresh: DrawAll(1); break;
    case kJnCmdInspect: RyGetModalService()->Beep(); break;
    case kJnCmdExpandBranch:
        if (m_pTreeBox) {
            JnContainer<JnBoxEntry> selected;
            // The selection is collected only when it holds several entries; otherwise the current
            // entry alone is expanded.
            if (m_pTreeBox->iGetSelectCount() > 1) m_pTreeBox->pkGetSelected(selected);
            if (selected.iGetLength() > 1)
                for (JnBoxEntry* p : selected) m_pTreeBox->ExpandBranch(p);
            else
                m_pTreeBox->ExpandBranch(m_pTreeBox->GetCurrentSelected());
        }
        break;
    case kJnCmdRoll: ToggleRoll(); break;
    default: break;
    }
    return 1;
}

void JnWinPalette::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    switch (iId) {
    case SC_CLOSE: {
        // Goes through Close so that the menu also saves the palette's state.
        Event close(WM_CLOSE);
        Close(close);
        return;
    }
    case SC_MOVE:
        // The native window handle can be null before the window has been created, so it is tested
        // before the system move starts.
        if (QWidget* pWidget = Handle(); pWidget && pWidget->windowHandle()) pWidget->windowHandle()->startSystemMove();
        return;
    case SC_SIZE:
        if (QWidget* pWidget = Handle(); pWidget && pWidget->windowHandle())
            pWidget->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        return;
    default: break;
    }
    JnWinMDIBase* pFrame = MainFrame();
    if (!evt.GetControl() && pFrame) pFrame->ShowProgressf("%s", "");
    // The palette gets the command first, and handling it normally ends the matter. The ids in
    // kFrameCommands go on to the frame in either case, as does a command the palette refused.
    if (fmyMenuCommand(iId) &&
        std::find(std::begin(kFrameCommands), std::end(kFrameCommands), iId) == std::end(kFrameCommands))
        return;
    if (pFrame) pFrame->MenuCommand(evt);
}

void JnWinPalette::HelpRequest(HelpRequestEvt& evt)
{
    const int iItem = evt.GetItemID();
    // Both ends of the range count as commands; other items, including none, lead to the palette's
    // own topic.
    const int iTopic = iItem >= kFirstCommandId && iItem <= kLastCommandId ? iItem : iGetDialogHelpID();
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowHelp(static_cast<unsigned long>(iTopic), "contents");
}

// ---- messages and dragging ----

int JnWinPalette::fProcessDND(Event& evt, LRESULT& rResult)
{
    // Returns 1 when the message belongs to dragging, with the answer in rResult. WM_DND_Dragging
    // only asks whether a drag is running, and the frame answers it; without a frame the answer is
    // 0.
    const UINT uMsg = evt.Message();
    if (!uMsg) return 0;
    if (uMsg == WM_DND_Dragging) {
        JnWinMDIBase* pFrame = MainFrame();
        rResult = pFrame ? pFrame->fIsDragging() : 0;
        return 1;
    }
    if (!fDispatchDragMessage(evt)) return 0;
    rResult = 0;
    return 1;
}

LRESULT JnWinPalette::Dispatch(Event& evt)
{
    LRESULT lResult = 0;
    // Dragging comes before all other handling, so a message it uses goes no further.
    if (fProcessDND(evt, lResult)) return lResult;
    switch (evt.Message()) {
    case WM_MENUSELECT:
        if (JnWinMDIBase* pFrame = MainFrame()) {
            pFrame->ShowMenuDesc(LOWORD(evt.WParam()));
            pFrame->MenuSel(static_cast<unsigned>(evt.WParam()), static_cast<LONG>(evt.LParam()));
        }
        break;
    case WM_MEASUREITEM:
        if (m_pTreeBox && evt.Data()) m_pTreeBox->MeasureItem(static_cast<MEASUREITEMSTRUCT*>(evt.Data()));
        // Returned even without a tree box, so the dialog base never measures items for a palette.
        return 1;
    case WM_DRAWITEM:
        // Only items of the tree box's own list are drawn here. Other owner-drawn controls go on
        // to the dialog base and its hooks.
        if (auto* pDraw = static_cast<DRAWITEMSTRUCT*>(evt.Data());
            m_pTreeBox && pDraw && pDraw->CtlID == static_cast<UINT>(m_pTreeBox->rkGetData().pListBox->GetID())) {
            m_pTreeBox->OwnerDraw(pDraw);
            return 1;
        }
        break;
    default: break;
    }
    return JnWinDialog::Dispatch(evt);
}

int JnWinPalette::fCanDrop(POINT pt)
{
    // The point is given relative to the palette, and taking off the header makes it relative to
    // the list: with a header of 20, y 50 becomes 30. The box is told the position although the
    // answer is always 0.
    if (m_pTreeBox) m_pTreeBox->DraggedItem(POINT{pt.x, pt.y - iGetHeaderHeight()});
    return 0;
}

int JnWinPalette::fDrop(POINT pt)
{
    // A refused drop beeps. The result is 0 either way, so no drop is reported as done here.
    if (!fCanDrop(pt)) RyGetModalService()->Beep();
    return 0;
}
