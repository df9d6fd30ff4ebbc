// The generation status window and the free functions that generators call.
#include "program/genui/jngenstatwin.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/helpgen/jngentopic.h"
#include "program/genui/jnwingettoptype.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rypump.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/generate.h"
#include "resources/ids/ui/generate.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
// Shows the progress of a run in one window that generators reach through a table of free
// functions. OpenGenStatus creates the window and disables the palettes; the counting functions
// update its fields and let pending messages run, which is when a press of Cancel is taken.
// FinishGenStatus turns Cancel into OK, and OKed then gives the palettes back. The closed window
// object stays until the next opening or CloseGenStatus deletes it. A later step can take up a
// finished window with ResumeGenStatus and must end with FinishResumedGenStatus. The object total
// and the resumed step's cancel function live outside the window.
JnGenStatWin* g_pGenStatWin = nullptr;
// The object total shown after the object count; shared by every window.
int g_iObjectTotal = 0;
// Called by Cancel while a resumed step runs.
void (*g_pfnResumedCancel)() = nullptr;
// The help topic for which the next opening chooses a topic type.
JnObj* g_pTopicToChoose = nullptr;
// Set only by an opening that asks for the type, and kept after the window closes until the next
// such opening.
JnTopicType* g_pChosenTopicType = nullptr;

// Counts are shown on screen every that many lines, at most once a second.
constexpr int32_t kLineRefreshStep = 256;
constexpr DWORD kLineRefreshMs = 1000;
// Pending messages run for at most that many milliseconds at each refresh.
constexpr int kPumpMs = 100;

RyClock& StatusClock() { return pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock(); }

// Without an error store both counts are 0, so the differences from the bases are 0 as well.
int32_t ErrorCount()
{
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    return pStore ? pStore->lGetError() : 0;
}

int32_t WarningCount()
{
    RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr;
    return pStore ? pStore->lGetWarning() : 0;
}

void SetControlText(JnGenStatWin* pWin, int iId, const char* pszText)
{
    if (Control* pControl = pWin->GetControl(iId)) pControl->SetText(pszText ? pszText : "");
}

// The longest number, -2147483648, takes 11 characters and the ending zero, so 16 are enough.
void SetControlNumber(JnGenStatWin* pWin, int iId, int32_t lValue)
{
    char szText[16];
    std::snprintf(szText, sizeof szText, "%d", static_cast<int>(lValue));
    SetControlText(pWin, iId, szText);
}

void ShowControl(JnGenStatWin* pWin, int iId, int fShow)
{
    Control* pControl = pWin->GetControl(iId);
    if (!pControl) return;
    if (fShow)
        pControl->Show();
    else
        pControl->Hide();
}

} // namespace

// ---- the window ----

JnGenStatWin::JnGenStatWin(Window* pParent) : JnWinDialog(pParent, kDlgGenStatus, 0)
{
    m_lErrorBase = ErrorCount();
    m_lWarningBase = WarningCount();
    m_lLastRefresh = static_cast<int32_t>(StatusClock().dwGetTickCount());
}

JnGenStatWin::~JnGenStatWin()
{
    // A window deleted while its run still holds the frame gives it back.
    if (m_fActive)
        if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) pCallbacks->JNEnablePalettes();
}

void JnGenStatWin::ShowLineCounts()
{
    SetControlNumber(this, kCtlGenStatusLines, m_lLineCount);
    SetControlNumber(this, kCtlGenStatusTotalLines, m_lTotalLineCount);
}

void JnGenStatWin::ShowObjectCount()
{
    char szText[64];
    NLsprintf(szText, pszJnGetResStr(kTxtGenStatusObjectsOf), static_cast<long>(m_iObjectCount), g_iObjectTotal);
    SetControlText(this, kCtlGenStatusObjects, szText);
}

// The store's counts go on across runs, so the window shows the difference from its bases: with 5
// errors at the start and 7 now, it shows 2.
void JnGenStatWin::ShowErrorCounts()
{
    SetControlNumber(this, kCtlGenStatusErrors, ErrorCount() - m_lErrorBase);
    SetControlNumber(this, kCtlGenStatusWarnings, WarningCount() - m_lWarningBase);
}

// A press of Cancel reaches OKed while these messages run; a generator that makes no refreshing
// call for a long time does not see it.
void JnGenStatWin::Refresh()
{
    ShowErrorCounts();
    PumpMsgs(kPumpMs);
}

void JnGenStatWin::OKed()
{
    if (!m_fFinished) {
        // Nothing stops here by itself: the generator has to ask fGenStatusCancelled, and a
        // resumed step is told through its own function.
        m_fCancelPressed = 1;
        if (g_pfnResumedCancel) g_pfnResumedCancel();
        return;
    }
    // Cleared before the palettes are enabled, so that QueryClose lets the window go and the
    // destructor does not enable them a second time.
    m_fActive = 0;
    // The frame is enabled with the palettes' last pair, never under a disabling of another.
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) pCallbacks->JNEnablePalettes();
    if (m_lErrorBase != 0 || m_lWarningBase != 0) ShowLog();
    EndDlg(IDOK);
}

void JnGenStatWin::Cancelled() { OKed(); }

// The wait pointer ends with the run or as soon as Cancel is pressed, which shows that the press
// was taken.
void JnGenStatWin::MouseMove(MouseEvt&) { ChangePointer(!m_fFinished && !m_fCancelPressed ? &m_wait : &m_arrow); }

// Refuses to close while the run holds the frame; only OKed on a finished window clears m_fActive.
long JnGenStatWin::QueryClose(Event&) { return !m_fActive; }

// ---- the free functions ----

JnGenStatWin* pkGetGenStatWin() { return g_pGenStatWin; }

namespace statwin {

JnTopicType* pkGetGenStatusTopicType() { return g_pChosenTopicType; }

void OpenGenStatus(const char* pszCaption, const char* pszStatus)
{
    // A window closed with OK still exists as an object; it is deleted here so that a new run
    // starts with fresh counts and bases.
    if (g_pGenStatWin && !g_pGenStatWin->m_fActive) CloseGenStatus();
    // Asked before the test for an open window, so a topic opened within a run that goes on still
    // gets its own choice.
    if (g_pTopicToChoose) {
        fChooseTopicType();
        g_pChosenTopicType = pkGetChosenTopicType();
    }
    // An opening within a run keeps the window with its counts, caption and texts; the arguments
    // are then ignored.
    if (g_pGenStatWin) return;

    // A new window begins a run: the file names taken by the last one are free again.
    JnGnrNewRun();
    g_pfnResumedCancel = nullptr;
    JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr;
    // A total given by SetGenStatusObjectTotal before the opening is kept; without one the run
    // counts as a single object.
    if (g_iObjectTotal == 0) g_iObjectTotal = 1;
    auto* pWin = new JnGenStatWin(pFrame);
    // Set before the texts, because SetGenStatusButtonText below finds the window through this
    // pointer.
    g_pGenStatWin = pWin;
    if (pszCaption) pWin->SetCaption(pszCaption);
    SetControlText(pWin, kCtlGenStatusText, pszStatus ? pszStatus : pszJnGetResStr(kTxtGenStatusGenerating));
    SetControlText(pWin, kCtlGenStatusObject, "");
    SetControlText(pWin, kCtlGenStatusFile, "");
    pWin->ShowLineCounts();
    SetControlText(pWin, kCtlGenStatusWarnings, "0");
    SetControlText(pWin, kCtlGenStatusErrors, "0");
    char szText[64];
    NLsprintf(szText, pszJnGetResStr(kTxtGenStatusNoObjectsOf), g_iObjectTotal);
    SetControlText(pWin, kCtlGenStatusObjects, szText);
    ShowControl(pWin, kCtlGenStatusLinesLabel, 1);
    ShowControl(pWin, kCtlGenStatusTotalLinesLabel, 1);
    ShowControl(pWin, kCtlGenStatusFilesLabel, 0);
    ShowControl(pWin, kCtlGenStatusTotalFilesLabel, 0);
    CentreOnScreen(pWin);
    SetGenStatusButtonText(pszJnGetResStr(kTxtGenStatusCancel));
    // Palettes, the main frame and its menus stay disabled until OK closes the finished
    // window, so that no command changes the model under the generator.
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (pCallbacks) pCallbacks->JNDisablePalettes();
    pWin->Enable();
    pWin->Show();
    if (Control* pButton = pWin->GetControl(IDOK)) {
        pButton->Show();
        pButton->SetFocus();
    }
    // A batch build takes no input in the window; FinishGenStatus enables it again.
    if (pCallbacks && pCallbacks->fIsBatchBuild()) pWin->Disable();
    pWin->Update();
}

void OpenGenStatusForObject(JnObj* pObj)
{
    if (pObj && pk_TYPE_Topic && pObj->pkGetObjType() == pk_TYPE_Topic) g_pTopicToChoose = pObj;
    OpenGenStatus(nullptr, nullptr);
    // Cleared at once, so that later openings without a topic do not ask for a type.
    g_pTopicToChoose = nullptr;
    NextGenStatusObject(pObj);
}

// Starts the line count again for the new object while the total of lines goes on. With a null
// object, or one whose name cannot be had, the name field is empty.
void NextGenStatusObject(JnObj* pObj)
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    ++pWin->m_iObjectCount;
    pWin->m_lLineCount = 0;
    SetControlNumber(pWin, kCtlGenStatusLines, 0);
    pWin->ShowObjectCount();
    char szName[JnObj::kNameBufLen] = "";
    if (pObj && !pObj->pszGetFullName(szName, sizeof szName)) szName[0] = '\0';
    SetControlText(pWin, kCtlGenStatusObject, szName);
    pWin->Refresh();
}

void CountGenStatusLine()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    ++pWin->m_lLineCount;
    ++pWin->m_lTotalLineCount;
    if (pWin->m_lLineCount % kLineRefreshStep != 0) return;
    const DWORD dwNow = StatusClock().dwGetTickCount();
    // The unsigned difference stays right when the tick count starts again at 0: from 0xFFFFFF00
    // to 0x400 it is 0x500, or 1280 ms, which is over the limit of 1000.
    if (dwNow - static_cast<DWORD>(pWin->m_lLastRefresh) <= kLineRefreshMs) return;
    pWin->m_lLastRefresh = static_cast<int32_t>(dwNow);
    pWin->ShowLineCounts();
    pWin->Refresh();
}

// Adds a whole block at once and shows it without the limits of CountGenStatusLine, so it is meant
// for few calls with larger counts.
void AddGenStatusCount(int n)
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->m_lLineCount += n;
    pWin->m_lTotalLineCount += n;
    pWin->ShowLineCounts();
    pWin->Refresh();
}

// Unlike NextGenStatusObject, leaves the line count and the object's name as they are.
void CountGenStatusObject()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    ++pWin->m_iObjectCount;
    pWin->ShowObjectCount();
    pWin->Refresh();
}

void ResetGenStatusLines()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->m_lLineCount = 0;
    pWin->ShowLineCounts();
    pWin->Refresh();
}

void ResetGenStatusTotalLines()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->m_lTotalLineCount = 0;
    pWin->ShowLineCounts();
    pWin->Refresh();
}

void ResetGenStatusObjects()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->m_iObjectCount = 0;
    pWin->ShowObjectCount();
    pWin->Refresh();
}

// Works without a window too, so the total can be set before the opening. An open window shows it
// only when the object count is next written.
int SetGenStatusObjectTotal(int n)
{
    g_iObjectTotal = n;
    return n;
}

void SetGenStatusFile(const char* pszFile)
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    // CountGenStatusLine writes the number only now and then, so the exact count is brought up to
    // date when the file changes.
    SetControlNumber(pWin, kCtlGenStatusLines, pWin->m_lLineCount);
    pWin->ShowObjectCount();
    SetControlText(pWin, kCtlGenStatusFile, pszFile);
    pWin->Refresh();
}

// Does not let messages run, so a press of Cancel is not taken in this call.
void SetGenStatusText(const char* pszText)
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->ShowLineCounts();
    SetControlText(pWin, kCtlGenStatusText, pszText);
}

void SetGenStatusCaption(const char* pszCaption)
{
    if (g_pGenStatWin) g_pGenStatWin->SetCaption(pszCaption ? pszCaption : "");
}

void SetGenStatusButtonText(const char* pszText)
{
    if (g_pGenStatWin) SetControlText(g_pGenStatWin, IDOK, pszText);
}

// Only the labels change. The same two counters are used on, so from here the callers' counts are
// read as files.
void ShowGenStatusFileCounts()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    ShowControl(pWin, kCtlGenStatusLinesLabel, 0);
    ShowControl(pWin, kCtlGenStatusTotalLinesLabel, 0);
    ShowControl(pWin, kCtlGenStatusFilesLabel, 1);
    ShowControl(pWin, kCtlGenStatusTotalFilesLabel, 1);
}

// Moves the point from which errors and warnings are counted; the numbers on the window follow at
// the next ShowErrorCounts. Returns the warnings given, or 0 without an active window.
int SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin || !pWin->m_fActive) return 0;
    pWin->m_lErrorBase = iErrors;
    pWin->m_lWarningBase = iWarnings;
    return iWarnings;
}

int fGenStatusCancelled() { return g_pGenStatWin && g_pGenStatWin->m_fCancelPressed; }

// Ends the run but leaves the window open for the user. It also clears the cancel flag, so a
// caller that needs to know of a cancel must ask fGenStatusCancelled before this call.
void FinishGenStatus()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin) return;
    pWin->ShowLineCounts();
    pWin->m_fFinished = 1;
    SetGenStatusButtonText(pszJnGetResStr(kTxtGenStatusOK));
    // A run that counted no line at all is shown as interrupted, even when nobody pressed Cancel.
    if (pWin->m_fCancelPressed || pWin->m_lTotalLineCount == 0) {
        SetControlText(pWin, kCtlGenStatusText, pszJnGetResStr(kTxtGenStatusInterrupted));
        SetControlText(pWin, kCtlGenStatusFile, "");
    } else {
        // Only errors since the base decide; a run with warnings alone is a success.
        SetControlText(pWin, kCtlGenStatusText,
                       pszJnGetResStr(ErrorCount() == pWin->m_lErrorBase ? kTxtGenStatusSuccess
                                                                         : kTxtGenStatusCompletedWithErrors));
    }
    pWin->Enable();
    pWin->ShowErrorCounts();
    // Cleared after the test above has used it, so that a resumed step does not begin as
    // cancelled.
    pWin->m_fCancelPressed = 0;
    g_iObjectTotal = 0;
    if (Control* pButton = pWin->GetControl(IDOK)) pButton->SetFocus();
}

// Turns the finished window back into a running one, and may be called again with the same
// function to show progress. The function must not be null, since FinishResumedGenStatus knows a
// resumed step by it.
void ResumeGenStatus(const char* pszText, int iDone, int iTotal, void (*pfnCancel)())
{
    JnGenStatWin* pWin = g_pGenStatWin;
    // Only a finished window, or the one this step took up already: never a run's own.
    if (!pWin || !pWin->m_fActive || (!pWin->m_fFinished && g_pfnResumedCancel != pfnCancel)) return;
    g_pfnResumedCancel = pfnCancel;
    pWin->m_fFinished = 0;
    pWin->m_iObjectCount = iDone;
    g_iObjectTotal = iTotal;
    SetControlText(pWin, kCtlGenStatusText, pszText);
    SetControlText(pWin, kCtlGenStatusObject, "");
    SetControlText(pWin, kCtlGenStatusFile, "");
    SetGenStatusButtonText(pszJnGetResStr(kTxtGenStatusCancel));
    pWin->ShowObjectCount();
    pWin->ShowErrorCounts();
}

void FinishResumedGenStatus(int fInterrupted, int fFailed)
{
    // Remembered before the pointer is cleared, which happens even when there is no window, so
    // that no later Cancel calls the ended step.
    const int fResumed = g_pfnResumedCancel != nullptr;
    g_pfnResumedCancel = nullptr;
    JnGenStatWin* pWin = g_pGenStatWin;
    if (!pWin || !pWin->m_fActive || !fResumed) return;
    pWin->m_fFinished = 1;
    SetGenStatusButtonText(pszJnGetResStr(kTxtGenStatusOK));
    // The window counts the whole run: a generation that failed before the build is no success.
    const int fErrors = fFailed || ErrorCount() != pWin->m_lErrorBase;
    // An interruption counts before errors, so a step that was cancelled and also failed is shown
    // as interrupted.
    SetControlText(pWin, kCtlGenStatusText,
                   pszJnGetResStr(fInterrupted || pWin->m_fCancelPressed ? kTxtGenStatusInterrupted
                                  : fErrors                              ? kTxtGenStatusCompletedWithErrors
                                                                         : kTxtGenStatusSuccess));
    pWin->ShowErrorCounts();
    pWin->m_fCancelPressed = 0;
    g_iObjectTotal = 0;
}

void CloseGenStatus()
{
    JnGenStatWin* pWin = g_pGenStatWin;
    // Both pointers are cleared before the deletion, so a status call made while the window goes
    // finds none.
    g_pGenStatWin = nullptr;
    g_pfnResumedCancel = nullptr;
    delete pWin;
}

} // namespace statwin

namespace {
// Deletes a window still open when the program ends. The program's exit closes it while the
// window layer is alive; after the application object has gone the window is left to the
// process's end, since deleting it then would reach a window system that is no longer there.
struct GenStatusCloser {
    ~GenStatusCloser()
    {
        if (QCoreApplication::instance()) CloseGenStatus();
    }
} g_genStatusCloser;
} // namespace

namespace {
JnTopicType* AskTopicType(const std::vector<JnTopicType*>& types)
{
    // The dialog has already run when its constructor returns, so the answer can be read at once.
    JnWinGetTopTypeDialog dialog(JnAppMainFrame(), types);
    return dialog.pkGetType();
}

void SetMainStatusText(const char* pszText)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(pszText);
}

// The status calls of the base go to this window from the program's start.
constexpr JnGenStatusCalls kStatusCalls = {
    &statwin::OpenGenStatus,
    &statwin::OpenGenStatusForObject,
    &statwin::NextGenStatusObject,
    &statwin::CountGenStatusLine,
    &statwin::AddGenStatusCount,
    &statwin::CountGenStatusObject,
    &statwin::ResetGenStatusLines,
    &statwin::ResetGenStatusTotalLines,
    &statwin::ResetGenStatusObjects,
    &statwin::SetGenStatusObjectTotal,
    &statwin::SetGenStatusFile,
    &statwin::SetGenStatusText,
    &statwin::SetGenStatusCaption,
    &statwin::SetGenStatusButtonText,
    &statwin::ShowGenStatusFileCounts,
    &statwin::SetGenStatusErrorCounts,
    &statwin::fGenStatusCancelled,
    &statwin::FinishGenStatus,
    &statwin::ResumeGenStatus,
    &statwin::FinishResumedGenStatus,
    &statwin::CloseGenStatus,
    &statwin::pkGetGenStatusTopicType,
    &AskTopicType,
    &RyGetLogPixelsY,
    &SetMainStatusText,
};
// Initialising this constant is what installs the table. The table is filled by position, so its
// entries must keep the order of the members of JnGenStatusCalls.
const JnGenStatusCalls* const g_pWithoutWindow = InstallGenStatusCalls(&kStatusCalls);
} // namespace
