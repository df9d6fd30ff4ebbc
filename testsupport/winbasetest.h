// The test application at the window base level: a callback object whose reporting
// operations go through the error store, with the operations the application completes
// answered as in the repository's tests.
#pragma once

#include "testsupport/testapp.h"
#include "testsupport/testcallbacks.h"

#include "winbase/main/rywinbasecallbacks.h"

#include <string>
#include <utility>
#include <vector>

class WinBaseRecordingCallbacks : public TestCallbacksOn<RyWinBaseDllCallbacks> {
public:
    // The error and warning counts told to the application, in order.
    std::vector<std::pair<int, int>> genStatusCounts;

    void SetGenStatusErrorCounts(int iErrors, int iWarnings) override;
    int PositionAD(JnADFunction*, JnObj*, LONG) override;
};

extern template class TestCallbacksOn<RyWinBaseDllCallbacks>;

// The test application with the window base's callback object in place of the
// repository's recording one.
class WinBaseTestApplication : public TestApplication {
public:
    WinBaseTestApplication();
    ~WinBaseTestApplication() override;
    WinBaseRecordingCallbacks& winBaseCallbacks() { return m_winBaseCallbacks; }

private:
    WinBaseRecordingCallbacks m_winBaseCallbacks;
};
