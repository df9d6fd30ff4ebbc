// The window base's test application and callback object.
#include "testsupport/winbasetest.h"

#include "testsupport/testcallbacks_impl.h"
#include "testsupport/testreset.h"

#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"

#include <cstdio>

namespace {
// The window base's process-wide state goes back to its start after every test.
const bool g_fResetRegistered = [] {
    TarnRegisterReset([] {
        RySetErrObjectAccess(nullptr);
        RySetErrStoreHost(nullptr);
    });
    return true;
}();
} // namespace

void WinBaseRecordingCallbacks::SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    genStatusCounts.emplace_back(iErrors, iWarnings);
}

int WinBaseRecordingCallbacks::PositionAD(JnADFunction*, JnObj*, LONG) { return calls.emplace_back("PositionAD"), 0; }

template class TestCallbacksOn<RyWinBaseDllCallbacks>;

WinBaseTestApplication::WinBaseTestApplication()
{
    (void)g_fResetRegistered;
    pkCallbacks = &m_winBaseCallbacks;
}

WinBaseTestApplication::~WinBaseTestApplication() { pkCallbacks = &callbacks(); }
