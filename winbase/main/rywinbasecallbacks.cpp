// The window base level of the callback chain, and the widget class names.
#include "winbase/main/rywinbasecallbacks.h"

#include "winbase/main/ryshellbuild.h"

#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "repository/utils/jnapplication.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"

#include <algorithm>
#include <cstdarg>
#include <string>

namespace {
// The widget library's class prefix, kept by RyInitializeWidgets.
std::string g_strWidgetPrefix = "V60032";
} // namespace

RyWinBaseDllCallbacks::RyWinBaseDllCallbacks() = default;
RyWinBaseDllCallbacks::RyWinBaseDllCallbacks(const RyWinBaseDllCallbacks& other) = default;
RyWinBaseDllCallbacks& RyWinBaseDllCallbacks::operator=(const RyWinBaseDllCallbacks& other) = default;
RyWinBaseDllCallbacks::~RyWinBaseDllCallbacks() = default;

// Collects the variable arguments and hands them to fJnReportV as a va_list, because a variadic
// call can't pass its own "..." on. iDisplayMode must stay the last named parameter, since
// va_start is anchored to it. The two nulls stand for the object and block that this form doesn't
// take; RaiseErrorEx supplies them.
int RyWinBaseDllCallbacks::RaiseError(int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = fJnReportV(nullptr, nullptr, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RyWinBaseDllCallbacks::RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = fJnReportV(pObj, pBlock, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

// Reports through the same routine as RaiseError, with display mode 0 because the caller has no
// mode to give. Here va_start is anchored to iMsgId, the last named parameter.
int RyWinBaseDllCallbacks::ErrorLog(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = fJnReportV(nullptr, nullptr, iMsgId, 0, args);
    va_end(args);
    return iResult;
}

int RyWinBaseDllCallbacks::fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = fJnReportV(pObj, pBlock, iMsgId, 0, args);
    va_end(args);
    return iResult;
}

int RyWinBaseDllCallbacks::RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = fJnReportCaptionV(pszCaption, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RyWinBaseDllCallbacks::GetLastErrorId() { return ErrStore() ? ErrStore()->GetLastErrorId() : 0; }

Font* RyWinBaseDllCallbacks::GetAppFont() { return AppFont; }

void RyWinBaseDllCallbacks::DeactivateDialog(Window* pDialog)
{
    JnWinMDIBase* pFrame = MainFrame();
    // The record is cleared only when it names this very dialog, so a dialog that goes away late
    // can't wipe the record of another one that has become active since.
    if (pFrame && pFrame->hGetActiveDialog() == pDialog) pFrame->SetActiveDialog(nullptr);
}

// The leading :: picks the free function. Without it the name would find this member and the call
// would recurse without end.
void RyWinBaseDllCallbacks::JNEnablePalettes() { ::JNEnablePalettes(); }

void RyWinBaseDllCallbacks::JNDisablePalettes() { ::JNDisablePalettes(); }

void RyWinBaseDllCallbacks::ShowProgressf(char* pszText)
{
    // The text travels as the argument of "%s", so a percent sign in it is shown as it stands. A
    // null text becomes an empty one before it reaches the formatter.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowProgressf("%s", pszText ? pszText : "");
}

void RyWinBaseDllCallbacks::SetMDIChildStatusText(char* pszText)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetMDIChildStatusText(pszText);
}

int RyWinBaseDllCallbacks::fIsGrpMdlEditorActive()
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return 0;
    const auto& children = pFrame->rkGetChildWindows();
    // A closed child can still be in the frame's list until the frame deletes it, so closed
    // windows are passed over before the kind of window is asked about.
    return std::any_of(children.begin(), children.end(),
                       [](JnWinMDIChild* pChild) { return !pChild->fIsClosed() && pChild->fIsMutuallyExclusive(); });
}

int RyWinBaseDllCallbacks::fCloseLocalMDL(int iArg)
{
    JnWinMDIBase* pFrame = MainFrame();
    // Without a main frame the answer is 0, the same value the frame itself may give, so a caller
    // can't tell the two apart.
    return pFrame ? pFrame->fCloseLocalMDL(iArg) : 0;
}

void RyWinBaseDllCallbacks::OpenLocalMDL(const char* pszPath)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->OpenLocalMDL(pszPath);
}

int RyWinBaseDllCallbacks::SaveLocalMDL(int iArg1, int iArg2)
{
    JnWinMDIBase* pFrame = MainFrame();
    return pFrame ? pFrame->SaveLocalMDL(iArg1, iArg2) : 0;
}

int RyWinBaseDllCallbacks::AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window* pParent)
{
    JnWinYesNoDialog question(pParent ? pParent : MainFrame(), fStop, pszCaption, pszText, pszText2, 1);
    // No and Cancel both come back as 0; a caller that must tell them apart can't use this
    // operation.
    return question.SaidYes();
}

int RyWinBaseDllCallbacks::IsCancelRequested(RyCancelDialogCtrl* pCtrl)
{
    return pCtrl ? pCtrl->IsCancelRequested() : 0;
}

const char* GetWidgetsClassName(WidClassType eKind)
{
    // The order must match WidClassType, because the enum value is the index: WID_EDIT_SS is 5 and
    // picks "Edit_SS". A new kind needs its suffix at the same position.
    static const char* const kSuffixes[] = {"Grid", "Butt", "Stat", "Comb", "Edit", "Edit_SS",
                                            "List", "Spin", "Drop", "Tabs", "Tool"};
    // One static string per suffix keeps the returned pointer usable after the call. A later call
    // for the same kind assigns that string again, while other kinds don't disturb it.
    static std::string names[std::size(kSuffixes)];
    int i = static_cast<int>(eKind);
    // The value is tested as a signed int, so -1 is caught as well as 11, the first value past
    // WID_TOOL.
    if (i < 0 || i >= static_cast<int>(std::size(kSuffixes))) return "";
    names[i] = g_strWidgetPrefix + kSuffixes[i];
    return names[i].c_str();
}

void RyInitializeWidgets() { g_strWidgetPrefix = "V60032"; }

RyWinBaseDllCallbacks* pkWinBaseCallbacks()
{
    // The result is null in three cases: no application, no callback object, or an object of a
    // lower level of the chain. Callers have to test it.
    return pk_APP ? dynamic_cast<RyWinBaseDllCallbacks*>(pk_APP->pkCallbacks) : nullptr;
}

int RyWinBaseDllCallbacks::RyShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                                        const char* pszLogFile, bool fWait)
{
    // The window lives on as an editor window; the frame deletes it once it is closed.
    auto* pWindow = new ::RyShellBuild(pszProgram ? pszProgram : "", pszArguments ? pszArguments : "",
                                       pszDirectory ? pszDirectory : "", pszLogFile ? pszLogFile : "", fWait);
    // Only the start counts here: a build that ran and ended with a non-zero exit code isn't told
    // apart from a good one.
    return pWindow->GetBuildProcessStatus() != BuildFailed ? 1 : 0;
}
