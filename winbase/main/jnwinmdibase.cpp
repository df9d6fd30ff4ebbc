// The main frame base.
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/rymouse.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rysplash.h"
#include "platform/rygui/ryscreen.h"
#include "repository/utils/rycallbacks.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/error/errstore.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QCoreApplication>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

namespace {
// Main text, the active editor's text, then the Caps Lock, Num Lock and Scroll Lock indicators.
const unsigned kPanes[] = {0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
// Fallback placement text. At a first start only its rectangle is replaced; it is used whole when
// the saved text cannot be parsed.
const char* const kDefaultPosition = "22,0,1,-1,-1,-1,-1,41,32,383,600";
// Counts the characters before the terminator, and limits the progress text as well as the
// caption.
constexpr int kMaxCaption = 255;
// The share of the screen's width and height the frame takes at a first start.
constexpr int kFirstStartPercent = 90;
// The five recent-file commands are consecutive, so a command's distance from the first is its
// index, 0 to 4, in the file history.
constexpr int kFirstRecentFile = kCmdFirstRecentFile;
constexpr int kLastRecentFile = kCmdFirstRecentFile + 4;
constexpr int kFirstSystemCommand = 0xF000;

// Sleeps a little at a time, letting the windows paint, until the clock's whole seconds
// have advanced by three.
void WaitForSplash()
{
    // Only whole seconds are compared, so the wait lasts between two and three seconds: a start at
    // 10.9 reads as 10 and ends when the clock reaches 13, after 2.1 seconds.
    RyClock& clock = Clock();
    int32_t lStart = clock.lGetSeconds();
    while (clock.lGetSeconds() - lStart < 3) {
        QCoreApplication::processEvents();
        clock.Sleep(50);
    }
}
} // namespace

// Maps four blocks of item ids to two shared topics and passes other ids through: 7120 gives
// 32993, 7210 gives 32992, 7060 stays 7060. An id of 0 stays 0, which HelpRequest takes as having
// no topic.
unsigned long JnEditorHelpTopic(int iItemId)
{
    if ((iItemId >= 7000 && iItemId <= 7049) || (iItemId >= 7100 && iItemId <= 7149)) return 32993;
    if ((iItemId >= 7200 && iItemId <= 7249) || (iItemId >= 7300 && iItemId <= 7349)) return 32992;
    return static_cast<unsigned long>(iItemId);
}

JnWinMDIBase::JnWinMDIBase(const char* pszHelpFile, int fSplash)
    : m_icon(ResID(kIconTarn)), m_menu(ResID(kMenuMain)), m_accel(ResID(kAccelMain)), m_help(pszHelpFile, this),
      m_dragPointer(ResID(kCursorDrag)), m_dropPointer(ResID(kCursorDrop))
{
    // The status bar is made first in the body, since the texts shown from Construct onwards are
    // written into its panes.
    m_pStatus = std::make_unique<JnWinStatusBar>(this, 0, kPanes, 5);
    if (pk_APP) pk_APP->pkMainFrame = this;
    SetFocus();
    ChangePointer(&m_arrow);
    // A batch run shows no splash and starts at once.
    if (fSplash && (!pkRepoCallbacks() || !pkRepoCallbacks()->fIsBatchBuild())) {
        // The splash is local to this block, so it lives just as long as the wait and is gone when
        // the constructor returns.
        RySplash splash(this, kBmpSplash);
        WaitForSplash();
    }
}

// Takes the frame apart while the members its helpers use still exist. Of the child windows, those
// already on the closed list are deleted here; DeleteChildWindows is the call that also takes the
// open ones.
JnWinMDIBase::~JnWinMDIBase()
{
    m_dragObjects.FlushData();
    if (m_fDragging) RySetCursor(m_pSavedPointer);
    CleanUpWindows();
    DeletePalettes(0);
    // The repaint list holds plain pointers to bars that m_toolBars owns, so it is emptied before
    // they are destroyed.
    m_idleRepaint.clear();
    m_toolBars.clear();
    m_pAutoSave.reset();
    // Cleared only if it still names this frame, so that another frame which has registered itself
    // since is left in place.
    if (pk_APP && pk_APP->pkMainFrame == this) pk_APP->pkMainFrame = nullptr;
    DisableHelp();
}

// Made at the first request and kept; the frame owns it, so callers must not delete it.
JnPrinter* JnWinMDIBase::pkPrinter()
{
    if (!m_pPrinter) m_pPrinter = std::make_unique<JnPrinter>();
    return m_pPrinter.get();
}

// Second stage of setting up, after the constructor: status bar, window attributes, tool bars,
// position and finally the auto-save timer.
void JnWinMDIBase::Construct()
{
    JnRegisterDragMessages();
    const char* pszShell = RyResText(kTxtShellSection);
    int iUnit = RyGetDialogBaseUnits().Width();
    // Widths are configured in dialog units and scaled by the font's base width: with a base width
    // of 8 the default of 25 gives 200.
    m_pStatus->SetFieldWidth(0, iUnit * GetDefault(pszShell, RyResText(kTxtStatusLeftWidthKey), 25));
    m_pStatus->SetFieldWidth(1, iUnit * GetDefault(pszShell, RyResText(kTxtStatusRightWidthKey), 33));
    m_pStatus->SetFieldText(0, "");
    // An empty text shows the "working" message and the busy pointer, which stay until OnIdle
    // replaces them.
    ShowProgressf("%s", "");

    SetStyle(WS_CLIPCHILDREN, 1);
    ChangeFont(AppBoldFont);
    ChangeAccel(&m_accel);
    ChangeMenu(&m_menu);
    ChangeIcon(&m_icon);
    EnableHelp(&m_help);
    EnableSysMenu();
    EnableBorder();
    EnableBoxes();
    SetWindowCaption(nullptr);
    InitToolBars();
    // ActivateBar ignores a bar that does not exist, so this must follow InitToolBars. Dispatch
    // keeps these same four bars out of the routing to the active editor.
    for (int iBar : {kCmdBarMain, kCmdBarObject, kCmdBarTools, kCmdBarAddIns}) ActivateBar(iBar, 1);

    // RestoreMDIPos applies the placement hidden and only returns the state wanted, so the frame
    // first appears here, already in its place.
    if (RestoreMDIPos() == SW_SHOWMAXIMIZED)
        Maximize();
    else
        Show();
    if (pk_APP) pk_APP->OnIdle(0);
    Update();
    m_pAutoSave = std::make_unique<RyTimer>(this, ProcessAutoSaveTimer, JnIntOptions::GetIntOption(0));
}

// A null caption stands for the product name; longer texts are cut to kMaxCaption.
void JnWinMDIBase::SetWindowCaption(const char* pszCaption)
{
    std::string strCaption = pszCaption ? pszCaption : RyResText(kTxtProductName);
    if (strCaption.size() > kMaxCaption) strCaption.resize(kMaxCaption);
    SetCaption(strCaption.c_str());
}

void JnWinMDIBase::AutoSave() {}

// A null or empty text means idle: the pane then shows the ready text and the sum of the four
// message counts, so 1 error, 2 warnings and 3 information messages show 6. Without an error store
// the count is 0.
void JnWinMDIBase::SetMDIStatusText(const char* pszText)
{
    if (!m_pStatus) return;
    if (pszText && *pszText) {
        m_pStatus->SetFieldText(0, pszText);
        return;
    }
    RyErrStore* pStore = ErrStore();
    int32_t lCount =
        pStore ? pStore->lGetError() + pStore->lGetWarning() + pStore->lGetSystem() + pStore->lGetInformation() : 0;
    std::string strReady = RyResText(kTxtReady);
    m_pStatus->SetFieldText(0, Stringf("%s  %s%d", strReady.c_str(), RyResText(kTxtMessagesCount), lCount));
}

void JnWinMDIBase::SetMDIChildStatusText(const char* pszText)
{
    if (m_pStatus) m_pStatus->SetFieldText(1, pszText ? pszText : "");
}

void JnWinMDIBase::ShowProgressf(const char* pszFormat, ...)
{
    char szText[4096];
    va_list args;
    va_start(args, pszFormat);
    NLvsprintf(szText, pszFormat, args);
    va_end(args);
    // Cuts a long text to what the pane takes; for a shorter one this lies beyond its own
    // terminator and changes nothing.
    szText[kMaxCaption] = '\0';
    SetMDIStatusText(*szText ? szText : RyResText(kTxtWorking));
    if (GetPointer() != &m_busy) ChangePointer(&m_busy);
}

// Id 0 clears the hint, and ids from kFirstSystemCommand up leave the current one alone. Recent
// files have no fixed text, so theirs is built from the file's name.
void JnWinMDIBase::ShowMenuDesc(int iId)
{
    if (!m_pStatus || iId >= kFirstSystemCommand) return;
    std::string strHint;
    if (iId >= kFirstRecentFile && iId <= kLastRecentFile) {
        const char* pszFile = JnGetLastFile(iId - kFirstRecentFile);
        strHint = Stringf(RyResText(kTxtOpensLocalModel), pszFile ? pszFile : "");
    } else if (iId != 0) {
        strHint = RyResText(iId);
        // The resource may carry further text after a line break; only the part before it is the
        // hint. Without a break the whole text is kept.
        strHint = strHint.substr(0, strHint.find('\n'));
    }
    m_pStatus->DisplayMenuHintText(strHint.c_str());
}

void JnWinMDIBase::MenuSel(unsigned uItem, LONG)
{
    if ((uItem >> 16) & 0x10)
        ShowMenuDesc(0);
    else
        ShowMenuDesc(static_cast<int>(uItem & 0xFFFF));
}

void JnWinMDIBase::MenuSelect(MenuSelectEvt& evt)
{
    // Packs the flags above the item as MenuSel expects: flags 0x10 and item 3 become 0x100003.
    // The mask keeps a negative id from spilling into the flags.
    MenuSel((static_cast<unsigned>(evt.GetFlags()) << 16) | (static_cast<unsigned>(evt.GetItemID()) & 0xFFFF), 0);
}

void JnWinMDIBase::ShowHelp(unsigned long dwContext, const char* pszName)
{
    if (dwContext == 0) return;
    // Without a browser the user is told where the page is, to open it by hand.
    if (!m_help.Show(dwContext, pszName) && *m_help.GetHelpFile())
        RyGetModalService()->MessageBox(Stringf(RyResText(kMsgHelpPageNotShown), m_help.PageFor(dwContext).c_str()),
                                        RyResText(kTxtHelpCaption), MB_ICONINFORMATION | MB_OK, this);
}

void JnWinMDIBase::WinHelp(DWORD dwData, UINT uCommand)
{
    // With no help file named the request is dropped silently, before the pointer is touched.
    if (!*m_help.GetHelpFile()) return;
    Pointer* pOld = ChangePointer(&m_busy);
    SendMessage(WM_CANCELMODE);
    if (uCommand == kJnHelpFinder) {
        // Without a browser the user is told where the page is, to open it by hand.
        if (!m_help.ShowContents())
            RyGetModalService()->MessageBox(Stringf(RyResText(kMsgHelpPageNotShown), m_help.PageFor(0).c_str()),
                                            RyResText(kTxtHelpCaption), MB_ICONINFORMATION | MB_OK, this);
    } else
        m_help.Show(dwData, "dialog");
    ChangePointer(pOld);
}

void JnWinMDIBase::HelpRequest(HelpRequestEvt& evt)
{
    unsigned long dwTopic = JnEditorHelpTopic(evt.GetItemID());
    if (dwTopic)
        ShowHelp(dwTopic, evt.GetRequestType() ? "contents" : "dialog");
    else
        WinHelp(0, kJnHelpFinder);
}

// Returns the frame to rest after a command: it undoes the busy pointer and progress text that
// ShowProgressf set, and repaints the bars queued by SetIdleRepaint.
void JnWinMDIBase::OnIdle()
{
    if (RyErrStore* pStore = ErrStore()) pStore->GoneIdle();
    if (GetPointer() != &m_arrow) ChangePointer(&m_arrow);
    // Palettes at their first, default place follow the frame's size (a first start sizes
    // the frame after the model's browser is made).
    const Dimension size = GetSize();
    if (size.Width() != m_iFollowedWidth || size.Height() != m_iFollowedHeight) {
        m_iFollowedWidth = size.Width();
        m_iFollowedHeight = size.Height();
        // Walks a copy, so that a palette may change the frame's list while it follows.
        for (JnWinPalette* p : std::vector<JnWinPalette*>(rkGetPaletteWins())) p->FollowFrame();
    }
    // While a tip is showing, the status text and the bars are left alone; the queued bars stay
    // queued for a later idle pass.
    if (!QToolTip::isVisible()) {
        SetMDIStatusText(nullptr);
        IdleRepaintToolbars();
    }
}

// A nonzero result means that the active editor has used the key. Editors that do not ask for
// dialog keys, or have no window yet, are passed over.
int JnWinMDIBase::PreTranslateMessage(MSG* pMsg)
{
    JnWinMDIChild* pChild = m_pActiveChild;
    return pChild && pChild->fProcessDialogKeys() && pChild->Handle() && pChild->PreTranslateInput(pMsg);
}

LRESULT JnWinMDIBase::Dispatch(Event& evt)
{
    if (evt.Message() == kJnIdleMessage || evt.Message() == WM_CANCELMODE) OnIdle();
    // The first test keeps message 0 from matching while the drag message has no number.
    if (WM_DND_Dragging && evt.Message() == WM_DND_Dragging) return m_fDragging;
    // A command without a control comes from a menu or a shortcut key; the busy state shown here
    // lasts until the next idle pass.
    if (auto* pCommand = dynamic_cast<MenuCommandEvt*>(&evt); pCommand && !pCommand->GetControl())
        ShowProgressf("%s", "");
    // A button of an editor's bar goes to the active editor first; what the editor does not
    // handle comes back here and goes on to the frame.
    static int s_fRouting = 0;
    if (auto* pCommand = dynamic_cast<MenuCommandEvt*>(&evt);
        pCommand && pCommand->GetControl() && m_pActiveChild && !s_fRouting)
        for (const auto& pBar : m_toolBars) {
            const int iId = pBar->GetID();
            if (static_cast<HWND>(pBar->Bar()) != pCommand->GetControl() || iId == kCmdBarMain ||
                iId == kCmdBarObject || iId == kCmdBarTools || iId == kCmdBarAddIns)
                continue;
            // Set while the editor has the command. Without it, a command the editor hands back
            // would match the same bar and be sent to the editor again without end.
            s_fRouting = 1;
            const LRESULT lResult = m_pActiveChild->Dispatch(evt);
            s_fRouting = 0;
            return lResult;
        }
    return RyShellWindow::Dispatch(evt);
}

void JnWinMDIBase::ReSize(ReSizeEvt& evt)
{
    if (isMinimized())
        if (RyErrStore* pStore = ErrStore()) pStore->MinimizeWindow();
    RyShellWindow::ReSize(evt);
}

void JnWinMDIBase::Close(Event& evt)
{
    // The bar layout is read from the living bars, so CloseToolBars saves it before destroying
    // them; the frame's position is likewise stored before the base class closes the window.
    CloseToolBars();
    JnWinUnTool(this, 1);
    StoreMDIPos();
    RyShellWindow::Close(evt);
}

void JnWinMDIBase::StoreMDIPos() { StoreWindowPosition(this, RyResText(kTxtShellSection), RyResText(kTxtPositionKey)); }

// Applies the saved placement without showing the frame and returns how Construct should show it.
// Any saved state other than maximized, minimized included, comes back as normal.
UINT JnWinMDIBase::RestoreMDIPos()
{
    char szText[256];
    GetDefault(RyResText(kTxtShellSection), RyResText(kTxtPositionKey), "", szText);
    WINDOWPLACEMENT wp;
    if (!*szText) {
        // A first start: the frame fills most of the screen, so that it has room for the
        // browser and an editor beside each other.
        const Rectangle work = RyScreenWorkArea(Point());
        // On a work area of 1920 by 1040 at 0,0 this gives 1728 by 936, centred at 96,52.
        const int w = work.Width() * kFirstStartPercent / 100;
        const int h = work.Height() * kFirstStartPercent / 100;
        const int x = work.Left() + (work.Width() - w) / 2;
        const int y = work.Top() + (work.Height() - h) / 2;
        RyPlacementFromText(kDefaultPosition, wp);
        wp.rcNormalPosition = RECT{x, y, x + w, y + h};
    } else if (!RyPlacementFromText(szText, wp) && !RyPlacementFromText(kDefaultPosition, wp)) {
        return SW_SHOWNORMAL;
    }
    UINT uState = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    RECT& rc = wp.rcNormalPosition;
    if (rc.top > GetSystemMetrics(SM_CYSCREEN)) MoveTop(rc, 40);
    if (rc.left > GetSystemMetrics(SM_CXSCREEN)) MoveLeft(rc, 40);
    // A placement saved on a larger screen, or on one no longer there, comes back onto
    // this one whole.
    const Rectangle fitted = RyFitOnScreen(Rectangle(rc));
    rc = RECT{fitted.Left(), fitted.Top(), fitted.Right(), fitted.Bottom()};
    wp.ptMinPosition = POINT{-1, -1};
    wp.showCmd = SW_HIDE;
    // The stored length field is that of the older record (22); the placement is applied
    // whatever it holds.
    wp.length = WINDOWPLACEMENT().length;
    SetPlacement(wp);
    return uState;
}

void JnWinMDIBase::RefreshDiagrams()
{
    RePaint();
    for (JnWinMDIChild* pChild : m_childWindows) pChild->RePaintDiag();
}

void JnWinMDIBase::RegisterMDIChild(JnWinMDIChild* pChild)
{
    if (pChild) m_childWindows.push_back(pChild);
}

// Also clears the active pointer, which would otherwise outlive the window. The closed list is
// untouched; ForgetMDIChild clears that too.
void JnWinMDIBase::UnRegisterMDIChild(JnWinMDIChild* pChild)
{
    m_childWindows.erase(std::remove(m_childWindows.begin(), m_childWindows.end(), pChild), m_childWindows.end());
    if (m_pActiveChild == pChild) m_pActiveChild = nullptr;
}

void JnWinMDIBase::ForgetMDIChild(JnWinMDIChild* pChild)
{
    UnRegisterMDIChild(pChild);
    // Without this, CleanUpWindows would later delete a window that is already gone.
    m_closedWindows.erase(std::remove(m_closedWindows.begin(), m_closedWindows.end(), pChild), m_closedWindows.end());
}

void JnWinMDIBase::SetActiveMDIChild(JnWinMDIChild* pChild, int fActive)
{
    if (!pChild) return;
    // The editor's bars are switched before the active pointer changes. Deactivation clears that
    // pointer only if it still names this child, so when B is activated before A's deactivation
    // arrives, B stays active.
    pChild->ActivateBars(fActive);
    if (fActive)
        m_pActiveChild = pChild;
    else if (m_pActiveChild == pChild)
        m_pActiveChild = nullptr;
    if (m_pActiveChild)
        SetMDIChildStatusText(m_pActiveChild->pszGetStatusText());
    else if (m_childWindows.empty())
        SetMDIChildStatusText("");
}

// Closing only queues the window, so that it is not destroyed while its own code may still be
// running; CleanUpWindows deletes it later. Each window is queued once, since a second entry would
// be deleted twice.
void JnWinMDIBase::CloseMDIChild(JnWinMDIChild* pChild)
{
    if (!pChild) return;
    if (std::find(m_closedWindows.begin(), m_closedWindows.end(), pChild) == m_closedWindows.end())
        m_closedWindows.push_back(pChild);
    SetActiveMDIChild(pChild, 0);
}

void JnWinMDIBase::CleanUpWindows()
{
    CleanUpPalettes();
    std::vector<JnWinMDIChild*> closed;
    // Takes the list over first, so that a destructor calling ForgetMDIChild changes the member
    // and not the list being walked.
    closed.swap(m_closedWindows);
    for (JnWinMDIChild* pChild : closed) delete pChild;
}

// The loop below ends only because a child's destructor takes the child off m_childWindows; any
// new kind of child must keep to that.
void JnWinMDIBase::DeleteChildWindows()
{
    CleanUpWindows();
    while (!m_childWindows.empty()) delete m_childWindows.back();
}

// A null object matches any window of the kind. Closed windows are skipped, as they only await
// deletion.
Window* JnWinMDIBase::poFindWindowByObj(JnObj* pObj, int iKind)
{
    for (JnWinMDIChild* pChild : m_childWindows)
        if (!pChild->fIsClosed() && (!pObj || pChild->pkGetObject() == pObj) && pChild->iGetId() == iKind)
            return pChild;
    return nullptr;
}

void JnWinMDIBase::GetOpenObjs(JnContainer<JnObj>& list)
{
    for (JnWinMDIChild* pChild : m_childWindows)
        if (JnObj* pObj = pChild->pkGetObject()) list.Add(pObj);
}

int JnWinMDIBase::HasAnythingToSave()
{
    // Outside an auto-save run the answer is 0, even when a child has changes.
    if (!m_fAutoSaveRunning) return 0;
    return std::any_of(m_childWindows.begin(), m_childWindows.end(),
                       [](JnWinMDIChild* pChild) { return pChild->fNeedToSave() != 0; });
}

// The timer calls a plain function, so the frame is looked up at each tick; a tick without a frame
// does nothing.
int ProcessAutoSaveTimer()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->AutoSave();
    return 1;
}
