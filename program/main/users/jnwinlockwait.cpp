// The progress box of a waiting group model lock request.
#include "program/main/users/jnwinlockwait.h"

#include "winbase/dialogs/rycanceldialog.h"

namespace {
// Whole seconds a wait lasts before its box comes up.
constexpr int kBoxDelay = 0;
} // namespace

JnWinLockWait::JnWinLockWait() = default;

JnWinLockWait::~JnWinLockWait() = default;

int JnWinLockWait::fWaiting(const char* pszText, int iPercent)
{
    if (!m_pCtrl) m_pCtrl = std::make_unique<RyCancelDialogCtrl>(kBoxDelay);
    m_pCtrl->SetProcessingText(pszText);
    if (!m_pCtrl->CheckCancelDialog(iPercent)) return 0;
    return m_pCtrl->GetCancelDialog() ? !m_pCtrl->GetCancelDialog()->IsCancelRequested() : 1;
}

void JnWinLockWait::Done() { m_pCtrl.reset(); }
