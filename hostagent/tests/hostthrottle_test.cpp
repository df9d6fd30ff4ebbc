// The throttle of failed logins on a clock the test sets: free tries, locks that double up to
// their limit, the address and the user counted apart, a success, the window, a shared file.
#include "hostagent/hostthrottle.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace {
TEST(HostThrottleTest, FailuresPastTheFreeTriesLockTheUserAndTheAddressForLongerEachTime)
{
    TempDir dir;
    int64_t llNow = 1'000'000;
    HostThrottle throttle(dir.File(".logins"), 3, [&] { return llNow; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.1"), 0) << i;
        throttle.Failed("BUILDER", "10.0.0.1");
    }
    EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.1"), 0) << "three tries are free";
    for (const int64_t llLock : {1, 2, 4, 8, 16, 32, 60, 60}) {
        throttle.Failed("BUILDER", "10.0.0.1");
        EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.1"), llLock);
        // The user from another address, another user from this one: both locked.
        EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.9"), llLock);
        EXPECT_EQ(throttle.iLocked("OTHER", "10.0.0.1"), llLock);
        llNow += llLock;
        EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.1"), 0);
    }
    throttle.Failed("BUILDER", "10.0.0.1");
    EXPECT_EQ(throttle.iLocked("OTHER", "10.0.0.2"), 0) << "another user from another address logs in at once";
    // Another process of the root sees the same counts.
    HostThrottle second(dir.File(".logins"), 3, [&] { return llNow; });
    EXPECT_EQ(second.iLocked("BUILDER", "10.0.0.7"), 60);
    second.Succeeded("BUILDER");
    EXPECT_EQ(throttle.iLocked("BUILDER", "10.0.0.7"), 0) << "a success resets the user's count";
    EXPECT_EQ(throttle.iLocked("OTHER", "10.0.0.1"), 60) << "the address stays locked";
    // Past the window every count is forgotten: a failure is a first one again.
    llNow += HostThrottle::kWindow + 61;
    throttle.Failed("OTHER", "10.0.0.1");
    EXPECT_EQ(throttle.iLocked("OTHER", "10.0.0.1"), 0);
}

TEST(HostThrottleTest, WithoutAFileTheCountsStayInTheProcess)
{
    int64_t llNow = 50;
    HostThrottle throttle("", 1, [&] { return llNow; });
    throttle.Failed("?", "stdio");
    throttle.Failed("?", "stdio");
    EXPECT_EQ(throttle.iLocked("?", "stdio"), 1);
    HostThrottle other("", 1, [&] { return llNow; });
    EXPECT_EQ(other.iLocked("?", "stdio"), 0);
}
} // namespace
