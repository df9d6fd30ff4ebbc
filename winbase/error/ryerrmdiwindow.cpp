// The message log window and the message details dialog.
#include "winbase/error/ryerrmdiwindow.h"

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errobjects.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/error/jnpageoptions.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/msglog.h"
#include "resources/ids/winbase-grid.h"
#include "resources/ids/winbase.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// The source name of internal consistency failures.
constexpr const char* kSource = "Src\\Error\\Errdets";
constexpr int kGridId = 700;
constexpr int kWidth = 640;
constexpr int kHeight = 320;
// The same number opens each "Bar0" text in this file, and Init compares the stored entry with it.
// If it changes, those texts must change too, or the stored entry is rejected at every start.
constexpr int kBarId = 59647;
constexpr int kCmdSysClose = 61536;
constexpr int kHelpContext = 1612;
constexpr const char* kBarStateSection = "Message Log Bar State Info";
// Pane 0 has no indicator id and takes free text: the message counts or a menu description. The
// other three show the keyboard lock states. The constructor passes the count 4 separately, so a
// new pane needs both places changed.
const unsigned kPanes[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

const char* Section() { return RyResText(kTxtMessageLogSection); }

int iReadWrite(int iKey, int iDefault)
{
    // The value just read is written back, so the key exists in the profile after the first run
    // even if the user never touched the option.
    int iValue = GetDefault(Section(), RyResText(iKey), iDefault);
    SetDefault(Section(), RyResText(iKey), iValue);
    return iValue;
}

// The type words "Warning", "Error", "System Error" and "Information" follow one another in
// the order of the message types.
const char* TypeWord(unsigned uType) { return RyResText(kTxtWarningType + static_cast<int>(uType & 3)); }

// A message read from the store, owned; the end marker is no message.
std::unique_ptr<RyErrMessage> Owned(RyErrMessage* pMsg)
{
    // The end marker is an address to compare with, not an allocated message, so it must not reach
    // the unique_ptr, which would delete it. Callers get null both for the marker and for a null
    // record and need one test.
    return std::unique_ptr<RyErrMessage>(pMsg == RY_ERR_END_OF_FILE ? nullptr : pMsg);
}

// A line number as the grid's user data: never null.
void* LineData(int32_t lLine) { return reinterpret_cast<void*>(static_cast<intptr_t>(lLine) + 1); }
} // namespace

// iMenuId selects the menu as well as the accelerator table. The window has no store until Init is
// called, so the methods that can run before then test m_pStore first.
RyErrMDIWindow::RyErrMDIWindow(int iMenuId, int)
    : RyTopAppWindow(nullptr), m_menu(ResID(iMenuId)), m_popup(ResID(kMenuMessageLogPopup)),
      m_emptyIcon(ResID(kIconMessageLogEmpty)), m_fullIcon(ResID(kIconMessageLogFull)), m_accel(ResID(iMenuId))
{
    // Each flag is reduced to 0 or 1, so a stored 5 becomes 1. A type without an entry is shown.
    // Toggle changes the flags later, and the destructor writes them back once more.
    m_fWarning = GetDefault(Section(), RyResText(kTxtWarningKey), 1) ? 1 : 0;
    m_fError = GetDefault(Section(), RyResText(kTxtErrorKey), 1) ? 1 : 0;
    m_fSystem = GetDefault(Section(), RyResText(kTxtSystemKey), 1) ? 1 : 0;
    m_fInformation = GetDefault(Section(), RyResText(kTxtInformationKey), 1) ? 1 : 0;
    m_pGrid = std::make_unique<RyBuffGrid>(this, RyResText(kTxtMessageLogGrid), kGridId, 0);
    RyBuffGrid::Register(m_pGrid.get());
    m_pToolBar = std::make_unique<ToolBar>(this, kBarId, ResID(kBarMessageLog));
    m_pStatus = std::make_unique<JnWinStatusBar>(this, 0, kPanes, 4);
    ChangeMenu(&m_menu);
    ChangeAccel(&m_accel);
    Window::ChangeIcon(&m_emptyIcon);
    // The place it is made at, where the default position leaves it.
    ChangeSize(Dimension(kWidth, kHeight));
    ChangeFont(AppFont);
    ChangeBackground(poJNGetSysBrush(15));
    if (JnWinMDIBase* pFrame = MainFrame()) EnableHelp(pFrame->Help());
}

RyErrMDIWindow::~RyErrMDIWindow()
{
    // The store is told to forget the log window only while it still points at this one; a
    // different window registered there stays registered.
    if (m_pStore && m_pStore->pkGetLogWindow() == this) m_pStore->ForgetLogWindow();
    RyBuffGrid::Register(nullptr);
    DisableHelp();
    // The bar's visibility has to be saved before m_pToolBar is reset below. The text must keep
    // the form Init parses: bar id first, then 1 or 0 for visible.
    SetDefault(kBarStateSection, "Bar0",
               m_pToolBar && m_pToolBar->isVisible() ? "59647, 1, 0, 0, 0" : "59647, 0, 0, 0, 0");
    m_pGrid.reset();
    m_pToolBar.reset();
    m_pStatus.reset();
    SaveTypeFilter();
}

// Writes all four flags together, whichever one changed, so the profile matches the window's state
// as a whole.
void RyErrMDIWindow::SaveTypeFilter()
{
    SetDefault(Section(), RyResText(kTxtWarningKey), m_fWarning);
    SetDefault(Section(), RyResText(kTxtErrorKey), m_fError);
    SetDefault(Section(), RyResText(kTxtSystemKey), m_fSystem);
    SetDefault(Section(), RyResText(kTxtInformationKey), m_fInformation);
}

// Second stage of construction, run once the store is known. The tool bar is shown or hidden
// before SetupSelections, because that method reads the bar's visibility for its check mark.
void RyErrMDIWindow::Init(RyErrStore* pStore)
{
    m_pStore = pStore;
    if (m_pStore) m_pStore->SetWindowDeleted(0);
    m_pStatus->ChangeFont(AppFont);
    m_pToolBar->SetTitle(RyResText(kTxtMessageLogBarCaption));
    // The bar state keeps the frame layout's entry of the one bar: id, visible, floating,
    // side and row.
    char sz[64];
    GetDefault(kBarStateSection, "Bar0", "59647, 1, 0, 0, 0", sz);
    int iId = 0, fVisible = 1;
    // Two numbers are taken from the entry: "59647, 0, 0, 0, 0" gives iId 59647 and fVisible 0, so
    // the bar is hidden. An unreadable entry or one for another bar id is replaced by the default,
    // and the bar is shown.
    if (std::sscanf(sz, "%d, %d", &iId, &fVisible) != 2 || iId != kBarId) {
        SetDefault(kBarStateSection, "Bar0", "59647, 1, 0, 0, 0");
        fVisible = 1;
    }
    if (fVisible)
        m_pToolBar->Show();
    else
        m_pToolBar->Hide();
    SetupSelections();
    SetCaption(RyResText(kTxtMessageLogCaption));
    // The length must hold a full row from AddToDisplay, which is 894 characters: six padded
    // columns of 399, 14, 434, 14, 14 and 14 plus five tabs. Widening a column there means
    // checking this figure.
    m_pGrid->SetBufferRecordLength(900);
    m_pGrid->AttachBuffer();
    FitGrid();
    SetMsgLogStatusText(nullptr);
    // The 7 takes the place of the show command stored with the position. Show passes -1 instead,
    // which lets the stored command through.
    RestoreWindowPosition(Section(), RyResText(kTxtLogPositionKey), 7);
    m_fRetainFocus = iReadWrite(kTxtFocusKey, 1);
    m_fAuditTrail = iReadWrite(kTxtAuditTrail, 0);
}

void RyErrMDIWindow::FitGrid()
{
    m_pGrid->SetParentTopMargin(0);
    m_pGrid->SetParentBottomMargin(0);
    m_pGrid->FitToParent();
}

void RyErrMDIWindow::ReSize(ReSizeEvt& evt)
{
    RyTopAppWindow::ReSize(evt);
    // The grid is null until the constructor makes it and again once the destructor has reset it,
    // so a resize at either time must pass it by.
    if (m_pGrid) FitGrid();
}

// ---- the store's view ----

void RyErrMDIWindow::Show(int iState, int fForce)
{
    // The icon, the list and the counts are refreshed on every call. Whether the window also comes
    // forward is decided separately by the test below.
    ChangeIcon(m_pStore && m_pStore->lGetTotalMessages() > 0);
    QWidget* pTop = Handle();
    int fForeground = pTop && pTop->isActiveWindow();
    // fForce brings the window up even when the focus-after-error option is off, as it is in quiet
    // mode. A window that is already active is left where it is, so its position is not reset
    // under the user.
    if ((fForce || GetDefault(Section(), RyResText(kTxtFocusAfterError), 1)) && !fForeground) {
        if (iState == 0) RestoreWindowPosition(Section(), RyResText(kTxtLogPositionKey), -1);
        if (!isVisible()) Window::Show();
        if (GetDefault(Section(), RyResText(kTxtAlwaysOnTop), 0)) CheckFocus(1);
    }
    m_pGrid->Update();
    ReLoad(ErrRefresh);
    SetMsgLogStatusText(nullptr);
}

void RyErrMDIWindow::Enable(int fEnable)
{
    if (fEnable)
        Window::Enable();
    else
        Window::Disable();
}

// A type that is none of the three named ones falls under the information flag, so an unexpected
// value is still governed by a filter.
int RyErrMDIWindow::fGetTypeFilter(unsigned uType)
{
    switch (uType) {
    case RY_ERR_WARNING: return m_fWarning;
    case RY_ERR_ERROR: return m_fError;
    case RY_ERR_SYSTEM: return m_fSystem;
    default: return m_fInformation;
    }
}

// Nonzero means the message is to be listed. The message-id filter comes first and wins: a warning
// whose id is in the filter gives 0 even with m_fWarning set. With the id filter switched off, the
// type flag alone decides.
int RyErrMDIWindow::fFilterMessage(RyErrMessage* pMsg)
{
    if (!pMsg) return 0;
    if (m_pStore && m_pStore->GetFilterMsgIds() && m_pStore->fExistsInFilter(pMsg)) return 0;
    return fGetTypeFilter(pMsg->uGetType());
}

void RyErrMDIWindow::ChangeIcon(int fHasMessages)
{
    Window::ChangeIcon(fHasMessages ? &m_fullIcon : &m_emptyIcon);
    // A minimised window is painted again so that the new icon shows at once.
    if (isMinimized()) RePaint();
}

// Null or empty text brings back the counts, which is how callers clear a temporary message. The
// application's store is preferred to the window's own; with neither, the pane is left blank.
void RyErrMDIWindow::SetMsgLogStatusText(const char* pszText)
{
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    if (!pStore) pStore = m_pStore;
    RyString strCounts;
    // The arguments must follow the order of the format text in the resources: total, errors,
    // warnings, information, system.
    if (pStore)
        strCounts.Format(RyResText(kTxtMessageCounts), static_cast<long>(pStore->lGetTotalMessages()),
                         static_cast<long>(pStore->lGetError()), static_cast<long>(pStore->lGetWarning()),
                         static_cast<long>(pStore->lGetInformation()), static_cast<long>(pStore->lGetSystem()));
    m_pStatus->SetFieldText(0, pszText && *pszText ? pszText : strCounts.c_str());
}

void RyErrMDIWindow::MinimizeNoActivate() { Minimize(); }

// Two separate actions: with fTop the window is made topmost, provided the profile option is on;
// without it the window drops below the others, whatever the option says.
void RyErrMDIWindow::CheckFocus(int fTop)
{
    QWidget* pTop = Handle();
    if (!pTop) return;
    if (fTop) {
        if (GetDefault(Section(), RyResText(kTxtAlwaysOnTop), 0)) {
            pTop->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            // Qt hides a visible widget when its window flags change, so it has to be shown again.
            // A window that was hidden stays hidden.
            if (isVisible()) pTop->show();
        }
    } else {
        pTop->lower();
    }
}

void RyErrMDIWindow::HelpOnMessage()
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    // Help on a particular message needs exactly one selected line whose record can still be read.
    // With none, several or an unreadable record the general topic is opened.
    std::vector<int32_t> lines = SelectedLines();
    if (lines.size() == 1 && m_pStore) {
        std::unique_ptr<RyErrMessage> pMsg = Owned(m_pStore->GetRec(lines[0]));
        if (pMsg) {
            pFrame->ShowHelp(static_cast<unsigned long>(pMsg->iGetMsgNum()), "msg");
            return;
        }
    }
    pFrame->ShowHelp(kHelpContext, RyResText(kTxtHelpContentsTopic));
}

// ---- listing ----

void RyErrMDIWindow::AddToDisplay(RyErrMessage* pMsg, int fFilter, int, int fRedrawOff)
{
    // fFilter 0 means the caller has already applied the filter, as ReLoad does; nonzero applies
    // it here.
    if (!pMsg || (fFilter && !fFilterMessage(pMsg))) return;
    char szRow[1100];
    // The width pads a short column and the precision cuts a long one, so a 500-character text
    // keeps its first 434 characters and every row has the same length. With five tabs and the
    // terminator that is 895 bytes, which fits szRow.
    std::snprintf(szRow, sizeof szRow, "%-399.399s\t%-14.14s\t%-434.434s\t%-14.14s\t%-14.14s\t%-14.14s",
                  pMsg->pszGetObjName(), TypeWord(pMsg->uGetType()), pMsg->pszGetText(), pMsg->pszGetIdText(),
                  pMsg->pszGetDate(), pMsg->pszGetTime());
    // The row remembers the store's position at this moment, and SelectedLines later hands it to
    // GetRec as the line. The call must therefore follow directly on reading pMsg, before the
    // store moves to another record.
    m_pGrid->AddToBuffer(LineData(m_pStore ? m_pStore->lGetPosition() : 0), szRow);
    // A nonzero fRedrawOff updates the grid after this one row. ReLoad passes 0 and updates once
    // after its loop, which spares a redraw for each message.
    if (fRedrawOff) m_pGrid->Message(GM_UPDATE, 0, 0);
}

void RyErrMDIWindow::AddToDisplay(int32_t lLine, int fFilter, int i, int fRedrawOff)
{
    if (!m_pStore) return;
    // GetRec also serves to place the store on lLine, which the other overload then records with
    // the row. The message is freed on return, since the grid takes the formatted text.
    std::unique_ptr<RyErrMessage> pMsg = Owned(m_pStore->GetRec(lLine));
    if (!pMsg) return;
    AddToDisplay(pMsg.get(), fFilter, i, fRedrawOff);
}

void RyErrMDIWindow::ReLoad(int eOut)
{
    // Saving and printing return early and leave the displayed list alone. Any other value of eOut
    // falls through to rebuilding it from the store.
    if (eOut == ErrSave) {
        JnWinYesNoDialog question(this, 0, RyResText(kTxtSaveSelectionCaption), RyResText(kTxtSaveSelectionQuestion),
                                  "", 1);
        // The dialog has three outcomes: yes passes 1 to SaveToFile, no passes 0, and cancel
        // leaves without writing.
        if (question.SaidCancel() || !m_pStore) return;
        m_pStore->SaveToFile(question.SaidYes() ? 1 : 0);
        return;
    }
    if (eOut == ErrPrint) {
        // The default is 1, so unless the option was changed the report holds all messages,
        // including those hidden in the window.
        const int fIgnoreFilters = GetDefault(Section(), RyResText(kTxtIgnoreFiltersKey), 1);
        JnWinMDIBase* pFrame = MainFrame();
        RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr,
                      RyPrinter::MessageLog, pFrame);
        if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtMessageLogReport)) || !m_pStore) return;
        // The headings are built from the same profile keys, in the same order, as the columns in
        // PrintMessage. A column added or moved in one place must be added or moved in the other,
        // or headings and texts no longer line up.
        RyString strHeadings = RyString(RyResText(kTxtTypeHeading)) + "\t";
        if (GetDefault(Section(), RyResText(kTxtIncludeIdKey), 1))
            strHeadings += RyString(RyResText(kTxtIdHeading)) + "\t";
        if (GetDefault(Section(), RyResText(kTxtIncludeDateKey), 1))
            strHeadings += RyString(RyResText(kTxtDateHeading)) + "\t";
        if (GetDefault(Section(), RyResText(kTxtIncludeTimeKey), 1))
            strHeadings += RyString(RyResText(kTxtTimeHeading)) + "\t";
        strHeadings += RyResText(GetDefault(Section(), RyResText(kTxtIncludeSourceKey), 1) ? kTxtSourceAndMessageHeading
                                                                                           : kTxtMessageHeading);
        job.SetHeadFlags(RyPrinter::kBold | RyPrinter::kUnderline | RyPrinter::kExpandTabs);
        char szTabs[64];
        GetDefault(Section(), RyResText(kTxtTabsKey), RyResText(kTxtDefaultTabs), szTabs);
        SetDefault(Section(), RyResText(kTxtTabsKey), szTabs);
        int tabs[4];
        // The blanks in the pattern match any amount of space, so "30,55,80,95" and "30 , 55 , 80
        // , 95" read alike. Fewer than four numbers selects the built-in stops; these serve this
        // job and are not stored.
        if (std::sscanf(szTabs, "%d , %d , %d , %d", &tabs[0], &tabs[1], &tabs[2], &tabs[3]) != 4) {
            const int kDefault[4] = {30, 55, 80, 95};
            std::copy(kDefault, kDefault + 4, tabs);
        }
        job.SetTabs(tabs, 4, RyPrinter::Millimetres);
        job.SetHeadings(strHeadings);
        job.SetTextFlags(RyPrinter::kExpandTabs);
        // The walk runs from the last message back to the first. The store keeps the place itself,
        // so each message can be freed at the end of its pass, before GetPrevious is called. A
        // null record is skipped and does not end the loop.
        for (RyErrMessage* pMsg = m_pStore->GetLast(); pMsg != RY_ERR_END_OF_FILE; pMsg = m_pStore->GetPrevious()) {
            std::unique_ptr<RyErrMessage> owned = Owned(pMsg);
            if (pMsg && (fIgnoreFilters || fFilterMessage(pMsg))) PrintMessage(pMsg, &job);
        }
        m_pStore->EndIO();
        return;
    }
    // The check marks of the options.
    m_menu.CheckItem(kCmdLogRetainFocus, m_fRetainFocus);
    m_menu.CheckItem(kCmdLogAuditTrail, m_fAuditTrail);
    // Quiet mode has no key of its own: it is the opposite of the focus-after-error option, hence
    // the negation.
    m_menu.CheckItem(kCmdLogQuietMode, !GetDefault(Section(), RyResText(kTxtFocusAfterError), 1));
    int fOnTop = GetDefault(Section(), RyResText(kTxtAlwaysOnTop), 0);
    SetDefault(Section(), RyResText(kTxtAlwaysOnTop), fOnTop);
    m_menu.CheckItem(kCmdLogAlwaysOnTop, fOnTop);

    // Qt keeps override cursors on a stack, so this call needs the matching restore below. A
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pGrid->ClearBuffer();
    if (m_pStore) {
        const int32_t lTotal = m_pStore->lGetTotalMessages();
        int32_t lCount = 0;
        for (RyErrMessage* pMsg = m_pStore->GetLast(); pMsg != RY_ERR_END_OF_FILE; pMsg = m_pStore->GetPrevious()) {
            std::unique_ptr<RyErrMessage> owned = Owned(pMsg);
            ++lCount;
            // The test guards the division when the store reports no messages. The percentage is
            // rounded down: message 3 of 8 gives 300 / 8 = 37.
            if (lTotal > 0)
                if (JnWinMDIBase* pFrame = MainFrame())
                    pFrame->ShowProgressf(RyResText(kTxtLoadingMessages), static_cast<int>(lCount * 100 / lTotal));
            // The filter has been applied here, so AddToDisplay is told not to repeat it, and not
            // to redraw for each row.
            if (pMsg && fFilterMessage(pMsg)) AddToDisplay(pMsg, 0, 0, 0);
        }
        m_pStore->EndIO();
    }
    m_pGrid->Update();
    QApplication::restoreOverrideCursor();
    SetMsgLogStatusText(nullptr);
}

void RyErrMDIWindow::PrintMessage(RyErrMessage* pMsg, RyPrinter* pJob)
{
    // One printed row: the type, then the columns chosen in the options, then the text. With all
    // options on that makes five columns, which the four tab stops set in ReLoad separate.
    if (!pMsg || !pJob) return;
    JnContainer<RyString> columns;
    columns.AddToTail(new RyString(TypeWord(pMsg->uGetType())));
    if (GetDefault(Section(), RyResText(kTxtIncludeIdKey), 1)) columns.AddToTail(new RyString(pMsg->pszGetIdText()));
    if (GetDefault(Section(), RyResText(kTxtIncludeDateKey), 1)) columns.AddToTail(new RyString(pMsg->pszGetDate()));
    if (GetDefault(Section(), RyResText(kTxtIncludeTimeKey), 1)) columns.AddToTail(new RyString(pMsg->pszGetTime()));
    // Source and text share the last column, each with its own prefix. Without the source the text
    // stands alone, matching the shorter heading chosen in ReLoad.
    if (GetDefault(Section(), RyResText(kTxtIncludeSourceKey), 1))
        columns.AddToTail(new RyString(RyString(RyResText(kTxtSourcePrefix)) + pMsg->pszGetObjName() + "  " +
                                       RyResText(kTxtMessagePrefix) + pMsg->pszGetText()));
    else
        columns.AddToTail(new RyString(pMsg->pszGetText()));
    pJob->PrintWithColWrap(&columns, 0);
    // The printer receives the container by pointer, so its strings have to stay in place until
    // the row has been printed.
    columns.FlushData();
}

// ---- filters ----

void RyErrMDIWindow::Toggle(int& fFlag)
{
    // fFlag refers to one of the four filter members, so the change must be made before the save
    // and the reload, which both read the members. The menu's check marks follow in MenuInit.
    fFlag = !fFlag;
    SaveTypeFilter();
    ReLoad(ErrRefresh);
}

void RyErrMDIWindow::SetWarning() { Toggle(m_fWarning); }
void RyErrMDIWindow::SetError() { Toggle(m_fError); }
void RyErrMDIWindow::SetSystem() { Toggle(m_fSystem); }
void RyErrMDIWindow::SetInformation() { Toggle(m_fInformation); }

void RyErrMDIWindow::SetMessageId()
{
    if (!m_pStore) return;
    // Unlike the type flags, this switch lives in the store, which also saves it; the window keeps
    // no copy.
    m_pStore->SetFilterMsgIds(!m_pStore->GetFilterMsgIds());
    m_pStore->SaveFilterMsgIds();
    ReLoad(ErrRefresh);
}

// ---- commands ----

std::vector<int32_t> RyErrMDIWindow::SelectedLines() const
{
    std::vector<int32_t> lines;
    QTableView* pView = m_pGrid->Grid()->View();
    std::vector<int> rows;
    if (pView && pView->selectionModel())
        for (const QModelIndex& index : pView->selectionModel()->selectedRows()) rows.push_back(index.row());
    // With no whole row selected, the row holding the cursor counts as the selection, so commands
    // work after simply moving to a line.
    if (rows.empty() && pView && pView->currentIndex().isValid()) rows.push_back(pView->currentIndex().row());
    // Qt does not promise selected rows in order from top to bottom. Sorting makes the lines
    // follow the display, and lines[0] is the topmost one.
    std::sort(rows.begin(), rows.end());
    unsigned char record[kJnGridMaxRecord] = {};
    for (int iRow : rows) {
        if (!m_pGrid->rkGetFile().fRead(iRow, record, 0)) continue;
        void* pData = m_pGrid->pkUserData(RyGetLE32(record));
        if (pData) lines.push_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(pData) - 1));
    }
    return lines;
}

// Acts on the topmost selected line. A message without an object has nowhere to jump to, so the
// details are shown instead; that path covers the whole selection.
void RyErrMDIWindow::JumpToMessage()
{
    std::vector<int32_t> lines = SelectedLines();
    if (lines.empty() || !m_pStore) return;
    std::unique_ptr<RyErrMessage> pMsg = Owned(m_pStore->GetRec(lines[0]));
    if (!pMsg) return;
    if (!pMsg->surGetObj()) {
        ZoomMessage();
        return;
    }
    RyErrObjectAccess* pAccess = m_pStore->pkGetObjectAccess();
    JnObj* pObj = nullptr;
    JnADFunction* pFunction = nullptr;
    // The order matters: the owner is checked before the object is looked up, and fGetJumpTarget
    // fills pObj and pFunction for the call below. If a test fails, the command ends quietly.
    if (!m_pStore->fOwnerValid(pMsg.get()) || !pAccess ||
        !pAccess->fGetJumpTarget(pMsg->iGetObjTypeId(), pMsg->surGetObj(), pMsg->surGetFunction(), pObj, pFunction))
        return;
    RyWinBaseDllCallbacks* pCallbacks = pkWinBaseCallbacks();
    if (!pCallbacks) return;
    // Messages are held off while the editor is positioned. All early returns lie above this line,
    // so the enabling call below is reached; a return added in between would break the pair.
    JnDisableMessages();
    int fPositioned = pCallbacks->PositionAD(pFunction, pObj, pMsg->surGetBlock());
    // After a successful jump the log comes back to the front if the user wants it to keep the
    // focus. The force argument makes this work in quiet mode too.
    if (m_fRetainFocus && fPositioned) Show(0, 1);
    JnEnableMessages();
}

void RyErrMDIWindow::ZoomMessage()
{
    if (!m_pStore) return;
    // The details open for one line after another. Each message is owned by its pass of the loop
    // and outlives the dialog, which keeps a bare pointer to it.
    for (int32_t lLine : SelectedLines()) {
        std::unique_ptr<RyErrMessage> pMsg = Owned(m_pStore->GetRec(lLine));
        if (pMsg) ErrorDetails details(this, pMsg.get());
    }
}

void RyErrMDIWindow::DeleteMessage()
{
    if (!m_pStore) return;
    // The lines are all collected before the first deletion. The grid still carries the old line
    // numbers until the reload below, so nothing may read the selection in between.
    for (int32_t lLine : SelectedLines()) m_pStore->DeleteMessage(lLine);
    ReLoad(ErrRefresh);
}

void RyErrMDIWindow::PrintView()
{
    JnMLDetails details(static_cast<Window*>(this));
    // The print branch of ReLoad reads its options from the profile, so the options dialog has to
    // be finished first. Cancelling it prints nothing.
    if (details.Result() != IDCANCEL) ReLoad(ErrPrint);
}

// ---- the window ----

void RyErrMDIWindow::SetupSelections()
{
    m_menu.CheckItem(kCmdLogWarning, m_fWarning);
    m_menu.CheckItem(kCmdLogError, m_fError);
    m_menu.CheckItem(kCmdLogSystem, m_fSystem);
    m_menu.CheckItem(kCmdLogInformation, m_fInformation);
    m_menu.CheckItem(kCmdLogMessageId, m_pStore && m_pStore->GetFilterMsgIds());
    m_menu.CheckItem(kCmdLogToolbar, m_pToolBar->isVisible());
    m_menu.CheckItem(kCmdStatusBar, m_pStatus->isVisible());
    // The tool bar copies its state from the menu, so the menu items must be marked first. Both
    // then show the same filters.
    for (int iId : {kCmdLogWarning, kCmdLogError, kCmdLogSystem, kCmdLogInformation})
        m_pToolBar->CheckButton(iId, m_menu.isChecked(iId));
    m_pToolBar->CheckButton(kCmdLogMessageId, m_menu.isChecked(kCmdLogMessageId));
}

void RyErrMDIWindow::ShowMenuDesc(int iId)
{
    // Only the system close command has a description here. For other ids the pane is blanked; the
    // counts do not return, because this bypasses SetMsgLogStatusText.
    m_pStatus->SetFieldText(0, iId == kCmdSysClose ? RyResText(kTxtClosesMessageLog) : "");
}

void RyErrMDIWindow::RestoreWindowPosition(const char* pszSection, const char* pszKey, int iShow)
{
    char sz[256];
    GetDefault(pszSection, pszKey, "22,0,1,-1,-1,-1,-1,40,40,600,600", sz);
    int v[11];
    // All eleven numbers must be present, or the window is left as it is. They are length, flags,
    // show command, minimised x and y, maximised x and y, then top, left, bottom and right. The
    // second is read to keep the count but replaced by 1 below.
    if (std::sscanf(sz, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                    &v[8], &v[9], &v[10]) != 11)
        return;
    WINDOWPLACEMENT wp;
    wp.length = static_cast<UINT>(v[0]);
    wp.flags = 1;
    // With the default entry, -1 takes the stored command 1, while Init's 7 overrides it.
    wp.showCmd = static_cast<UINT>(iShow != -1 ? iShow : v[2]);
    wp.ptMinPosition = {v[3], v[4]};
    wp.ptMaxPosition = {v[5], v[6]};
    // A top or left edge beyond the current screen size, for example after a change to a smaller
    // monitor, is moved to 40. An edge of 1500 on a screen 1080 high becomes 40; 900 is kept.
    wp.rcNormalPosition.top = v[7] > GetSystemMetrics(SM_CYSCREEN) ? 40 : v[7];
    wp.rcNormalPosition.left = v[8] > GetSystemMetrics(SM_CXSCREEN) ? 40 : v[8];
    wp.rcNormalPosition.bottom = v[9];
    wp.rcNormalPosition.right = v[10];
    // A length other than the placement record's (the default's 22) is refused, and the
    // window stays where it was made.
    SetPlacement(wp);
}

void RyErrMDIWindow::DoPopUp(Point point)
{
    if (Menu* pSub = m_popup.GetSubMenu(0)) {
        POINT pt{point.x(), point.y()};
        // The point arrives relative to the window, but a popup menu is placed in screen
        // coordinates.
        POINT screen = ClientToScreen(pt);
        RyGetModalService()->TrackPopupMenu(pSub, screen.x, screen.y);
    }
}

void RyErrMDIWindow::Close(Event& evt)
{
    // The position is stored before the window is hidden, so the entry describes it as the user
    // last saw it. The store then learns that the window is gone, the reverse of Init's call with
    // 0.
    StoreWindowPosition(this, Section(), RyResText(kTxtLogPositionKey));
    if (m_pStore) m_pStore->SetWindowDeleted(1);
    Window::Hide();
    RyTopAppWindow::Close(evt);
}

void RyErrMDIWindow::MenuInit(MenuInitEvt& evt)
{
    SetupSelections();
    const int fEmpty = !m_pStore || m_pStore->lGetTotalMessages() == 0;
    // Jump is switched along with the others here and narrowed further below, so on an empty log
    // it simply stays disabled.
    for (int iId : {kCmdPrint, kCmdLogJump, kCmdLogClearAll, kCmdLogDelete, kCmdLogDetails})
        m_menu.EnableItem(iId, !fEmpty);
    std::vector<int32_t> lines = SelectedLines();
    int fJump = 0;
    if (lines.size() == 1 && m_pStore && m_pStore->pkGetObjectAccess()) {
        std::unique_ptr<RyErrMessage> pMsg = Owned(m_pStore->GetRec(lines[0]));
        JnObj* pObj = nullptr;
        JnADFunction* pFunction = nullptr;
        // Applies the same tests as JumpToMessage, so the item is enabled when a jump would find
        // its target. It requires a single selected line; pObj and pFunction are filled but not
        // used here.
        fJump = pMsg && pMsg->surGetObj() && m_pStore->fOwnerValid(pMsg.get()) &&
                m_pStore->pkGetObjectAccess()->fGetJumpTarget(pMsg->iGetObjTypeId(), pMsg->surGetObj(),
                                                              pMsg->surGetFunction(), pObj, pFunction);
    }
    if (!fEmpty) m_menu.EnableItem(kCmdLogJump, fJump);
    RyTopAppWindow::MenuInit(evt);
}

void RyErrMDIWindow::MenuCommand(MenuCommandEvt& evt)
{
    JnWinMDIBase* pFrame = MainFrame();
    const char* pszSection = Section();
    switch (evt.GetItemID()) {
    case kCmdLogSaveToFile:
        ReLoad(ErrSave);
        ReLoad(ErrRefresh);
        return;
    case kCmdLogLoadFromFile:
        if (m_pStore) m_pStore->LoadFromFile();
        ReLoad(ErrRefresh);
        return;
    case kCmdLogPrint: PrintView(); return;
    case kCmdLogExit:
        // Closing the widget sends the same close event as the title bar's button, so leaving by
        // the menu is not a separate way out.
        if (QWidget* pTop = Handle()) pTop->close();
        return;
    case kCmdLogClearAll:
        if (m_pStore) m_pStore->FlushMessage();
        ReLoad(ErrRefresh);
        return;
    case kCmdLogDelete: DeleteMessage(); return;
    case kCmdLogJump: JumpToMessage(); return;
    case kCmdLogDetails: ZoomMessage(); return;
    case kCmdLogRefresh: ReLoad(ErrRefresh); return;
    case kCmdLogToolbar:
        if (m_pToolBar->isVisible())
            m_pToolBar->Hide();
        else
            m_pToolBar->Show();
        SetupSelections();
        return;
    case kCmdStatusBar:
        if (m_pStatus->isVisible())
            m_pStatus->Hide();
        else
            m_pStatus->Show();
        SetupSelections();
        return;
    case kCmdLogSystem: SetSystem(); return;
    case kCmdLogError: SetError(); return;
    case kCmdLogWarning: SetWarning(); return;
    case kCmdLogInformation: SetInformation(); return;
    case kCmdLogMessageId: SetMessageId(); return;
    case kCmdLogAlwaysOnTop: {
        // The profile holds this setting, not a member, so it is read, inverted and written back
        // before the mark and the window flag follow it.
        int fOn = !GetDefault(pszSection, RyResText(kTxtAlwaysOnTop), 0);
        SetDefault(pszSection, RyResText(kTxtAlwaysOnTop), fOn);
        m_menu.CheckItem(kCmdLogAlwaysOnTop, fOn);
        if (QWidget* pTop = Handle()) {
            pTop->setWindowFlag(Qt::WindowStaysOnTopHint, fOn != 0);
            if (isVisible()) pTop->show();
        }
        return;
    }
    case kCmdLogQuietMode: {
        // The stored option is the opposite of the menu item: turning quiet mode on changes
        // focus-after-error from 1 to 0 and sets the mark.
        int fFocus = !GetDefault(pszSection, RyResText(kTxtFocusAfterError), 1);
        SetDefault(pszSection, RyResText(kTxtFocusAfterError), fFocus);
        m_menu.CheckItem(kCmdLogQuietMode, !fFocus);
        return;
    }
    case kCmdLogRetainFocus:
        m_fRetainFocus = !m_fRetainFocus;
        SetDefault(pszSection, RyResText(kTxtFocusKey), m_fRetainFocus);
        m_menu.CheckItem(kCmdLogRetainFocus, m_fRetainFocus);
        return;
    case kCmdLogAuditTrail:
        m_fAuditTrail = !m_fAuditTrail;
        SetDefault(pszSection, RyResText(kTxtAuditTrail), m_fAuditTrail);
        m_menu.CheckItem(kCmdLogAuditTrail, m_fAuditTrail);
        return;
    case kCmdHelpContents:
        if (pFrame) pFrame->WinHelp(0, kJnHelpFinder);
        return;
    case kCmdProcedures: HelpOnMessage(); return;
    case kCmdLogUsingHelp:
        if (pFrame) pFrame->ShowHelp(kHelpContext, RyResText(kTxtHelpContentsTopic));
        return;
    default:
        // The web commands form one unbroken range of ids, and RunURL gets the id itself to choose
        // the page. A new web command must lie inside the range; without a main frame the command
        // goes to the base class.
        if (pFrame && evt.GetItemID() >= kCmdWebHomePage && evt.GetItemID() <= kCmdWebUserCommunity) {
            pFrame->RunURL(static_cast<unsigned>(evt.GetItemID()));
            return;
        }
        RyTopAppWindow::MenuCommand(evt);
    }
}

void RyErrMDIWindow::HelpRequest(HelpRequestEvt&) { HelpOnMessage(); }

// ---- ErrorDetails ----

ErrorDetails::ErrorDetails(RyErrMDIWindow* pWindow, RyErrMessage* pMsg)
    : JnWinDialog(pWindow, kDlgMessageDetails), m_pWindow(pWindow), m_pMsg(pMsg),
      m_filterOut(this, kCtlFilterOutMessage)
{
    // Both pointers are kept as given and not owned, so the message must live as long as the
    // dialog.
    RY_ASSERT(pWindow && pMsg, return);
    RyErrStore* pStore = pWindow->pRyErrStGetStore();
    SetCaption((RyString(RyResText(kTxtMessageDetailsCaption)) + pMsg->pszGetIdText()).c_str());
    // These control objects are temporary handles for filling in a text. The check box is a member
    // instead, because OKed reads it after the constructor's work is done.
    FixedText(this, kCtlMessageDate).SetText(RyString(RyResText(kTxtDatePrefix)) + pMsg->pszGetDate());
    FixedText(this, kCtlMessageTime).SetText(RyString(RyResText(kTxtTimePrefix)) + pMsg->pszGetTime());
    MultiLineEdit(this, kCtlMessageText).SetText(pMsg->pszGetText());
    m_filterOut.SetChecked(pStore && pStore->fExistsInFilter(pMsg));
    // Shown last, once the texts and the check box are filled in.
    Show();
}

void ErrorDetails::OKed()
{
    // The box is applied on every OK, whether or not it was changed: ticked puts the message's id
    // in the filter, clear takes it out. Without a store the dialog just closes.
    if (RyErrStore* pStore = m_pWindow ? m_pWindow->pRyErrStGetStore() : nullptr) {
        if (m_filterOut.isChecked())
            pStore->AddToFilterMsgIds(m_pMsg);
        else
            pStore->RemoveFromFilterMsgIds(m_pMsg);
    }
    EndDlg(IDOK);
}

void ErrorDetails::Help()
{
    // The message number serves as the help context, as in HelpOnMessage, so both lead to the same
    // topic.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowHelp(static_cast<unsigned long>(m_pMsg->iGetMsgNum()), "msg");
}
