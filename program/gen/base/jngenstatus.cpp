// The status calls of a generation run, forwarded to the calls the window side installed.
#include "program/gen/base/jngenstatus.h"

namespace {
// Forwards each status call of a generation run through one table of function pointers. Call drops
// a call that has no target, and Answer gives a fixed value instead, so generators run the same
// with or without a window. The table is shared by the whole process, and InstallGenStatusCalls is
// the one place that changes it.
const JnGenStatusCalls* g_pCalls = nullptr;

// Both the table and the single member are checked, so a table may fill in just some of its calls.
template <typename Fn, typename... Args> void Call(Fn JnGenStatusCalls::*pfn, Args... args)
{
    if (g_pCalls && g_pCalls->*pfn) (g_pCalls->*pfn)(args...);
}

// The first argument sets the return type as well as the answer given when there is no target.
template <typename R, typename Fn, typename... Args> R Answer(R without, Fn JnGenStatusCalls::*pfn, Args... args)
{
    return g_pCalls && g_pCalls->*pfn ? (g_pCalls->*pfn)(args...) : without;
}
} // namespace

const JnGenStatusCalls* InstallGenStatusCalls(const JnGenStatusCalls* pCalls)
{
    // The old table is handed back so that a caller can put it back later; installing null returns
    // all calls to their defaults.
    const JnGenStatusCalls* pOld = g_pCalls;
    g_pCalls = pCalls;
    return pOld;
}

void OpenGenStatus(const char* pszCaption, const char* pszStatus)
{
    Call(&JnGenStatusCalls::pfnOpen, pszCaption, pszStatus);
}
void OpenGenStatusForObject(JnObj* pObj) { Call(&JnGenStatusCalls::pfnOpenForObject, pObj); }
void NextGenStatusObject(JnObj* pObj) { Call(&JnGenStatusCalls::pfnNextObject, pObj); }
void CountGenStatusLine() { Call(&JnGenStatusCalls::pfnCountLine); }
void AddGenStatusCount(int n) { Call(&JnGenStatusCalls::pfnAddCount, n); }
void CountGenStatusObject() { Call(&JnGenStatusCalls::pfnCountObject); }
void ResetGenStatusLines() { Call(&JnGenStatusCalls::pfnResetLines); }
void ResetGenStatusTotalLines() { Call(&JnGenStatusCalls::pfnResetTotalLines); }
void ResetGenStatusObjects() { Call(&JnGenStatusCalls::pfnResetObjects); }
int SetGenStatusObjectTotal(int n) { return Answer(0, &JnGenStatusCalls::pfnSetObjectTotal, n); }
void SetGenStatusFile(const char* pszFile) { Call(&JnGenStatusCalls::pfnSetFile, pszFile); }
void SetGenStatusText(const char* pszText) { Call(&JnGenStatusCalls::pfnSetText, pszText); }
void SetGenStatusCaption(const char* pszCaption) { Call(&JnGenStatusCalls::pfnSetCaption, pszCaption); }
void SetGenStatusButtonText(const char* pszText) { Call(&JnGenStatusCalls::pfnSetButtonText, pszText); }
void ShowGenStatusFileCounts() { Call(&JnGenStatusCalls::pfnShowFileCounts); }
int SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    // Without a target the answer is 0, not iWarnings.
    return Answer(0, &JnGenStatusCalls::pfnSetErrorCounts, iErrors, iWarnings);
}
// 0 means not cancelled, so a run without a window is never stopped from here.
int fGenStatusCancelled() { return Answer(0, &JnGenStatusCalls::pfnCancelled); }
void FinishGenStatus() { Call(&JnGenStatusCalls::pfnFinish); }
void ResumeGenStatus(const char* pszText, int iDone, int iTotal, void (*pfnCancel)())
{
    Call(&JnGenStatusCalls::pfnResume, pszText, iDone, iTotal, pfnCancel);
}
void FinishResumedGenStatus(int fInterrupted, int fFailed)
{
    Call(&JnGenStatusCalls::pfnFinishResumed, fInterrupted, fFailed);
}
void CloseGenStatus() { Call(&JnGenStatusCalls::pfnClose); }
void SetGenMainStatusText(const char* pszText) { Call(&JnGenStatusCalls::pfnSetMainText, pszText); }
// The type is spelled out because a bare nullptr would make the return type nullptr_t.
JnTopicType* pkGetGenStatusTopicType() { return Answer<JnTopicType*>(nullptr, &JnGenStatusCalls::pfnTopicType); }
JnTopicType* pkAskGenTopicType(const std::vector<JnTopicType*>& types)
{
    // Written out because Answer takes its arguments by value and would copy the vector.
    return g_pCalls && g_pCalls->pfnAskTopicType ? g_pCalls->pfnAskTopicType(types) : nullptr;
}
int iGenLogPixelsY() { return Answer(96, &JnGenStatusCalls::pfnLogPixelsY); }
