// The window base level of the library callback chain: it reports messages through the
// error store for every library, and appends two operations that only the application and
// the action diagram library can carry out. The panel library's level derives from it.
#pragma once

#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rytypes.h"

class RyWinBaseDllCallbacks : public RyRepositoryDllCallbacks {
public:
    RyWinBaseDllCallbacks();
    RyWinBaseDllCallbacks(const RyWinBaseDllCallbacks& other);
    RyWinBaseDllCallbacks& operator=(const RyWinBaseDllCallbacks& other);
    ~RyWinBaseDllCallbacks() override;

    // As the free functions of the same names.
    int RaiseError(int iMsgId, int iDisplayMode, ...) override;
    int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) override;
    int ErrorLog(int iMsgId, ...) override;
    int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) override;
    // The error store's last error id; 0 without a store.
    int GetLastErrorId() override;

    // The error and warning counts of the store, for the generation status.
    virtual void SetGenStatusErrorCounts(int iErrors, int iWarnings) = 0;
    // Opens the action diagram of a function at a block; non-zero when it did.
    virtual int PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock) = 0;
};

// The callback object of the running application at this level, or null when it is none.
RyWinBaseDllCallbacks* pkWinBaseCallbacks();
