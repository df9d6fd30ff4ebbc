// The window base level of the callback chain: the reporting operations.
#include "winbase/main/rywinbasecallbacks.h"

#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"

#include <cstdarg>

RyWinBaseDllCallbacks::RyWinBaseDllCallbacks() = default;
RyWinBaseDllCallbacks::RyWinBaseDllCallbacks(const RyWinBaseDllCallbacks& other) = default;
RyWinBaseDllCallbacks& RyWinBaseDllCallbacks::operator=(const RyWinBaseDllCallbacks& other) = default;
RyWinBaseDllCallbacks::~RyWinBaseDllCallbacks() = default;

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

int RyWinBaseDllCallbacks::GetLastErrorId() { return ErrStore() ? ErrStore()->GetLastErrorId() : 0; }

RyWinBaseDllCallbacks* pkWinBaseCallbacks()
{
    return pk_APP ? dynamic_cast<RyWinBaseDllCallbacks*>(pk_APP->pkCallbacks) : nullptr;
}
