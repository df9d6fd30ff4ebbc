// Date and time texts of a fixed instant.
#include "platform/ryutil/ryctime.h"

#include "testsupport/scopedenv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

// Checks the date and time texts a RyCTime gives for a count of seconds since 1970. The first two
// tests set TZ through a ScopedEnv before they make the time object, so the expected texts do not
// depend on the zone of the machine. The last test checks the default constructor against the
// clock.
TEST(CTime, TextsOfAFixedInstant)
{
    ScopedEnv tz("TZ", "UTC");
    struct Case {
        int32_t lSeconds;
        const char* pszShort;
        const char* pszLong;
        const char* pszTime;
        const char* pszTimeNoSeconds;
    };
    const Case cases[] = {
        {1254355199, "2009-09-30", "Wednesday, 30 September 2009", "23:59:59", "23:59"},
        {0, "1970-01-01", "Thursday, 1 January 1970", "00:00:00", "00:00"},
        {2147483647, "2038-01-19", "Tuesday, 19 January 2038", "03:14:07", "03:14"},
        {-1, "1969-12-31", "Wednesday, 31 December 1969", "23:59:59", "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lSeconds);
        RyCTime t(c.lSeconds);
        EXPECT_STREQ(t.GetShortDate(), c.pszShort);
        EXPECT_STREQ(t.GetLongDate(), c.pszLong);
        EXPECT_STREQ(t.GetTime(), c.pszTime);
        EXPECT_STREQ(t.GetTime(0), c.pszTimeNoSeconds);
    }
}

TEST(CTime, TheTextsCanBeUsedSideBySideInTheLocalZone)
{
    ScopedEnv tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // 1254355199 is 23:59:59 UTC on 30 September; two hours of summer time carry it into 1
    // October.
    RyCTime t(1254355199); // 01:59:59 the next day in summer time
    char buf[64];
    // Both texts are arguments of one call, so neither getter may overwrite the other's result.
    std::snprintf(buf, sizeof buf, "%s %s", t.GetShortDate(), t.GetTime(0));
    EXPECT_STREQ(buf, "2009-10-01 01:59");
}

TEST(CTime, NowIsTheCurrentSecond)
{
    // The clock is read before and after, so a second that ticks over in between does not fail the
    // test.
    int32_t lBefore = static_cast<int32_t>(std::time(nullptr));
    RyCTime now;
    int32_t lAfter = static_cast<int32_t>(std::time(nullptr));
    EXPECT_GE(now.GetSeconds(), lBefore);
    EXPECT_LE(now.GetSeconds(), lAfter);
}
