// The reporting operations: format a message by id, build it, hand it to the store.
#include "winbase/error/errreport.h"

#include "winbase/controls/jnadbaseblock.h"
#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"
#include "resources/ids/winbase.h"

#include <cstdlib>
#include <string>

namespace {
// Turns a message id and its arguments into a text and hands it to the error store. The variadic
// forms only gather their arguments for fJnReportV or fJnReportCaptionV, which format into a local
// buffer; fErrorBuf then parses an uncaptioned text into a RyErrMessage and raises it. Texts from
// the build manager arrive formatted and skip that path. The store is fetched anew in each
// operation and may be absent, so its pointer is tested before use.
constexpr int kTextLen = 4096;
constexpr int kFailedBuildMsg = 12225; // the build manager's report of a failed build

RyErrObjectAccess* ObjectAccess()
{
    RyErrStore* pStore = ErrStore();
    return pStore ? pStore->pkGetObjectAccess() : nullptr;
}

// "_12" becomes "-12" and gives -12; a text that does not start with a number gives 0.
int32_t SurrogateText(std::string str)
{
    for (char& c : str)
        if (c == '_') c = '-';
    return static_cast<int32_t>(std::strtol(str.c_str(), nullptr, 10));
}

// A build manager text that names a list entry as "(S<type> S<object> S<list>)", where
// "_" stands for "-", gives that entry its build status.
void UpdateBuildStatus(const char* pszText, int iMsgId)
{
    RyErrObjectAccess* pAccess = ObjectAccess();
    if (!pAccess || !pAccess->fUpdatingFromGenAndBuild()) return;
    std::string str = pszText;
    size_t iOpen = str.find("(S");
    if (iOpen == std::string::npos) return;
    size_t iSecond = str.find(" S", iOpen + 2);
    // A failed search hands npos on to the next step, so the one test of iClose below covers all
    // three searches.
    size_t iThird = iSecond == std::string::npos ? iSecond : str.find(" S", iSecond + 2);
    size_t iClose = iThird == std::string::npos ? iThird : str.find(')', iThird + 2);
    if (iClose == std::string::npos) return;
    // For "(S5 S_12 S7)" the three pieces are "5", "_12" and "7", which give type 5, object -12
    // and list 7.
    int32_t iTypeId = SurrogateText(str.substr(iOpen + 2, iSecond - iOpen - 2));
    int32_t surObj = SurrogateText(str.substr(iSecond + 2, iThird - iSecond - 2));
    int32_t surList = SurrogateText(str.substr(iThird + 2, iClose - iThird - 2));
    // Only kFailedBuildMsg gives the failed status; any other id marks the entry as built.
    pAccess->SetBuildStatus(iTypeId, surObj, surList,
                            RyResText(iMsgId == kFailedBuildMsg ? kTxtFailedBuildStatus : kTxtBuiltStatus));
}
} // namespace

int fErrorBuf(int iMsgId, int eMode, const char* pszText, JnObj* pObj, JnADBaseBlock* pBlock)
{
    int32_t surFunction = 0, surBlock = 0;
    if (pBlock) {
        RyErrObjectAccess* pAccess = ObjectAccess();
        if (pBlock->rkParentFunc() && pAccess) surFunction = pAccess->surGetFunction(pBlock->rkParentFunc());
        surBlock = pBlock->rsurLocalSur();
        // Decided by the first letter of the text before it is parsed, so the block is marked even
        // when no message can be built from it.
        if (pszText && pszText[0] == 'E') pBlock->SetInError();
    }
    RyErrMessage msg;
    // This also fails without a store, since the message asks the store whether its object is
    // valid.
    if (!msg.fSetFromText(iMsgId, pszText, pObj, surFunction, surBlock)) return 0;
    if (RyErrStore* pStore = ErrStore())
        pStore->RaiseMessage(&msg, static_cast<RyErrDisplayWindowMode>(eMode), 1, 1, 1);
    return msg.fIsWarningOrInformation();
}

int fJnReportV(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int eMode, va_list args)
{
    // The format is read where the resource chain keeps it, not through the shared buffer,
    // so that an argument which is itself a resource text keeps its value.
    const char* pszFormat = RyFindResString(iMsgId);
    char szText[kTextLen] = {};
    // With no format the text stays empty; fSetFromText refuses an empty text, so the call answers
    // 0.
    if (pszFormat) NLvsprintf(szText, pszFormat, args);
    return fErrorBuf(iMsgId, eMode, szText, pObj, pBlock);
}

int fJnReportCaptionV(const char* pszCaption, int iMsgId, int eMode, va_list args)
{
    const char* pszFormat = RyFindResString(iMsgId);
    char szText[kTextLen] = {};
    // Here a missing format does not stop the call: the store still notes the id and gets an empty
    // text.
    if (pszFormat) NLvsprintf(szText, pszFormat, args);
    if (RyErrStore* pStore = ErrStore())
        pStore->RaiseCaptioned(pszCaption, iMsgId, szText, static_cast<RyErrDisplayWindowMode>(eMode));
    return 0;
}

int RaiseErrorCaption(const char* pszCaption, int iMsgId, int eMode, ...)
{
    va_list args;
    va_start(args, eMode);
    int iResult = fJnReportCaptionV(pszCaption, iMsgId, eMode, args);
    va_end(args);
    return iResult;
}

int ErrorLog(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = fJnReportV(nullptr, nullptr, iMsgId, 0, args);
    va_end(args);
    return iResult;
}

int fError(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = fJnReportV(nullptr, nullptr, iMsgId, 0, args);
    va_end(args);
    return iResult;
}

int RaiseError(int iMsgId, int eMode, ...)
{
    va_list args;
    va_start(args, eMode);
    int iResult = fJnReportV(nullptr, nullptr, iMsgId, eMode, args);
    va_end(args);
    return iResult;
}

int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = fJnReportV(pObj, pBlock, iMsgId, 0, args);
    va_end(args);
    return iResult;
}

int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int eMode, ...)
{
    va_list args;
    va_start(args, eMode);
    int iResult = fJnReportV(pObj, pBlock, iMsgId, eMode, args);
    va_end(args);
    return iResult;
}

int ErrorLog(const char* pszText, int iMsgId, time_t tWhen)
{
    RyErrMessage msg;
    if (!msg.fSetFromText(iMsgId, pszText, nullptr, 0, 0)) return 0;
    // Runs only after the text has parsed, so a text that is no message leaves the entry's status
    // alone.
    UpdateBuildStatus(pszText, iMsgId);
    // fSetFromText stamps the current time, so the caller's time has to be set after it.
    msg.SetDateTime(tWhen);
    if (RyErrStore* pStore = ErrStore()) pStore->RaiseMessage(&msg, RY_ERR_LOG, 1, 1, 1);
    return msg.fIsWarningOrInformation();
}

int ErrorLogFile()
{
    RyErrStore* pStore = ErrStore();
    if (!pStore || !pk_APP->pkLocalMdl) return 0;
    std::string strModel = pk_APP->pkLocalMdl->ModelPath();
    // Only the file name's extension changes; a dot in a folder name does not count.
    size_t iSep = strModel.find_last_of("/\\");
    size_t iName = iSep == std::string::npos ? 0 : iSep + 1;
    size_t iDot = strModel.rfind('.');
    // "a.b/model" has its last dot before the name and gives "a.b/model.log"; "a.b/model.dat"
    // gives "a.b/model.log" too.
    std::string strLog =
        iDot != std::string::npos && iDot >= iName ? strModel.substr(0, iDot + 1) + "log" : strModel + ".log";
    // A model whose own extension is "log" would otherwise be overwritten by its log; "model.log"
    // gives "model.log.log".
    if (strLog == strModel) strLog += ".log";
    JnFileDesc file;
    if (file.fOpen(strLog.c_str(), "w")) pStore->WriteToFile(file, 0);
    return 0;
}

void ShowLog()
{
    RyErrStore* pStore = ErrStore();
    RyErrLogWindow* pWin = pStore ? pStore->pkGetLogWindow() : nullptr;
    if (pWin && !pWin->fIsMinimized()) pWin->Show(0, 0);
}

void JnDisableMessages()
{
    if (RyErrStore* pStore = ErrStore()) pStore->SetErrEnabled(0);
}

void JnEnableMessages()
{
    if (RyErrStore* pStore = ErrStore()) pStore->SetErrEnabled(1);
}

int JnGetMessagesStatus()
{
    RyErrStore* pStore = ErrStore();
    // Without a store the answer is the same as with recording switched off.
    return pStore ? pStore->fGetErrEnabled() : 0;
}
