// The action diagram library's reports through the application's callback object, which
// records them in the error store with the object and the statement they are about.
#pragma once

#include "repository/utils/rycallbacks.h"

// 1 for a warning or information, 0 for an error (and without an application).
template <class... Args> int fADErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, Args... args)
{
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    return pCallbacks ? pCallbacks->fJnErrorLog(pObj, pBlock, iMsgId, args...) : 0;
}
