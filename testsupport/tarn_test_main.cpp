// main of every test program: GoogleTest, with process-wide state reset after each test.
#include "testsupport/testreset.h"

#include <gtest/gtest.h>

// Leaks of outside libraries that are no fault of ours: fontconfig keeps its caches for
// the life of the process (the window tests draw text). Read only by the leak checker.
// The ODBC driver manager and its drivers keep what they allocate for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libodbc.so\nleak:libodbcinst.so\nleak:libsqlite3odbc\nleak:psqlodbc\n";
}

namespace {
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { TarnResetProcessState(); }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    // The first test starts from the same state as every later one.
    TarnResetProcessState();
    return RUN_ALL_TESTS();
}
