// The progress box of a group model lock request that waits for the locks of other
// programs: the cancel dialog of the window base, up once the wait has lasted a second, its
// bar the part of the wait's limit gone; Cancel or Escape ends the wait.
#pragma once

#include "repository/grpmdl/jngrpmdl.h"

#include <memory>

class RyCancelDialogCtrl;

class JnWinLockWait : public JnLockWaitUI {
public:
    JnWinLockWait();
    ~JnWinLockWait() override;
    int fWaiting(const char* pszText, int iPercent) override;
    void Done() override;
    // The controller of the wait under way; null between waits.
    RyCancelDialogCtrl* pkGetCtrl() const { return m_pCtrl.get(); }

private:
    std::unique_ptr<RyCancelDialogCtrl> m_pCtrl;
};
