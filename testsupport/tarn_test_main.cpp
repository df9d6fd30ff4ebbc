// main of every test program: GoogleTest, with process-wide state reset after each test.
#include "testsupport/testreset.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Leaks of outside libraries that are no fault of ours: fontconfig keeps its caches for
// the life of the process (the window tests draw text). Read only by the leak checker.
// The ODBC driver manager and its drivers keep what they allocate for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libodbc.so\nleak:libodbcinst.so\nleak:libsqlite3odbc\nleak:psqlodbc\n";
}

// The leak checker's walk of dynamic thread-local blocks guesses each block's start in the
// heap; for the blocks of libraries the ODBC drivers load (gnutls) the guess can land in a
// neighbouring allocation, whose size then sends the walk past mapped memory, and the
// checker dies after the tests passed, depending only on how the heap lies. Those blocks are
// not walked. Read only by the sanitizers; ASAN_OPTIONS still overrides it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { TarnResetProcessState(); }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    // The programs a test starts in process never serve the user's own session bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
    // The first test starts from the same state as every later one.
    TarnResetProcessState();
    return RUN_ALL_TESTS();
}
