// The assertion macros: what a failure reports, and the action that follows it.
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The tests expect this text as the source of a reported failure.
const char kSource[] = "Tests\\Assert";

// The assertion in Checked must stay exactly three lines below this one; a line added or removed
// between them makes the line check fail.
constexpr int kCheckedLine = __LINE__ + 3;
int Checked(const int* p)
{
    RY_ASSERT(p != nullptr, return 0);
    return *p;
}

int CheckedAt(const int* p)
{
    // The line number is given by hand, so the report does not follow the position in the source.
    RY_ASSERT_AT(p, 152, return -1);
    return *p;
}

// Sums the positive values; each other value is reported and skipped.
int SumPositive(const std::vector<int>& values)
{
    int iSum = 0;
    for (int i : values) {
        // The continue has to reach this for loop. If the macro wrapped its action in a loop of
        // its own, the continue would end that one and the value would still be added.
        RY_ASSERT(i > 0, continue);
        iSum += i;
    }
    return iSum;
}

// Reports a missing value and goes on with 0.
int ValueOrZero(const int* p)
{
    RY_ASSERT(p);
    return p ? *p : 0;
}

// Global because the log sink is a plain function without state of its own.
std::vector<std::string> g_log;
void RecordLog(const char* psz) { g_log.push_back(psz); }
} // namespace

TEST(Assert, AHoldingConditionReportsNothingAndIsEvaluatedOnce)
{
    AssertRecorder asserts;
    int i = 7, iEvaluated = 0;
    auto fnCount = [&] { return ++iEvaluated > 0; };
    // FAIL() as the action would fail the test if a holding condition ran it, and the counter
    // would show 2 if the macro evaluated its condition twice.
    RY_ASSERT(fnCount(), FAIL());
    EXPECT_EQ(iEvaluated, 1);
    EXPECT_EQ(Checked(&i), 7);
    EXPECT_EQ(CheckedAt(&i), 7);
    EXPECT_TRUE(asserts.failures().empty());
}

TEST(Assert, AFailureReportsTheSourceTheLineAndTheConditionThenRunsTheAction)
{
    AssertRecorder asserts;
    EXPECT_EQ(Checked(nullptr), 0);
    EXPECT_EQ(CheckedAt(nullptr), -1);
    ASSERT_EQ(asserts.failures().size(), 2u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Tests\\Assert");
    EXPECT_EQ(asserts.failures()[0].strCondition, "p != nullptr");
    EXPECT_EQ(asserts.failures()[0].iLine, kCheckedLine);
    EXPECT_EQ(asserts.failures()[1].iLine, 152) << "a fixed number stays what it says";
    EXPECT_EQ(asserts.failures()[1].strCondition, "p");
}

TEST(Assert, TheActionMayContinueALoopOrBeLeftOut)
{
    AssertRecorder asserts;
    // 1, 3 and 5 add up to 9; -2 and 0 are reported, which makes two failures. The null pointer
    // further down adds the third, at index 2.
    EXPECT_EQ(SumPositive({1, -2, 3, 0, 5}), 9);
    EXPECT_EQ(asserts.failures().size(), 2u);
    int i = 4;
    EXPECT_EQ(ValueOrZero(&i), 4);
    EXPECT_EQ(ValueOrZero(nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 3u);
    EXPECT_EQ(asserts.failures()[2].strCondition, "p");
}

TEST(Assert, WithoutAHandlerAFailureGoesToTheLog)
{
    g_log.clear();
    // No AssertRecorder lives in this test, so the failure takes the default way to the log. The
    // old sink is put back before the comparison, so a mismatch cannot leave the recording one
    // installed.
    RyTextSink pfnOld = RySetLogSink(RecordLog);
    EXPECT_EQ(CheckedAt(nullptr), -1);
    RySetLogSink(pfnOld);
    EXPECT_EQ(g_log, std::vector<std::string>{"Internal error in Tests\\Assert at line 152 (p)"});
}
