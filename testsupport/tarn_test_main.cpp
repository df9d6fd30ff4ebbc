// main of every test program: GoogleTest, with process-wide state reset after each test.
#include "testsupport/testreset.h"

#include <gtest/gtest.h>

namespace {
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { TarnResetProcessState(); }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    // The first test starts from the same state as every later one.
    TarnResetProcessState();
    return RUN_ALL_TESTS();
}
