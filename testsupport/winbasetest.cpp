// The window base's test application and callback object.
#include "testsupport/winbasetest.h"

#include "testsupport/testcallbacks_impl.h"

#include <cstdio>

// Keeps the reported counts for tests to read, and swaps the recording object in for the
// application's lifetime.
void WinBaseRecordingCallbacks::SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    genStatusCounts.emplace_back(iErrors, iWarnings);
}

int WinBaseRecordingCallbacks::PositionAD(JnADFunction*, JnObj*, LONG) { return calls.emplace_back("PositionAD"), 0; }

template class TestCallbacksOn<RyWinBaseDllCallbacks>;

WinBaseTestApplication::WinBaseTestApplication() { pkCallbacks = &m_winBaseCallbacks; }

// Done before the member is destroyed, so the base destructor doesn't find a dead object.
WinBaseTestApplication::~WinBaseTestApplication() { pkCallbacks = &callbacks(); }
