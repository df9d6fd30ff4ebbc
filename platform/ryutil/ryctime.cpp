// RyCTime over the C library's local time.
#include "platform/ryutil/ryctime.h"

#include <cstdio>
#include <ctime>

namespace {
// Each text is made on demand: a getter breaks the stored seconds down to local time, prints the
// parts into its own buffer in the object and returns that buffer. Day and month names come from
// these tables, so the locale has no say in them.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

struct tm LocalTime(int32_t lTime)
{
    time_t t = lTime;
    struct tm tmLocal = {};
    // Fills the caller's struct, so no static result of the C library is shared between calls.
    localtime_r(&t, &tmLocal);
    return tmLocal;
}
} // namespace

RyCTime::RyCTime() : m_lTime(static_cast<int32_t>(std::time(nullptr))) {}

const char* RyCTime::GetShortDate() const
{
    struct tm t = LocalTime(m_lTime);
    // tm_year counts from 1900 and tm_mon from 0: 109 and 8 print as 2009-09.
    std::snprintf(m_szShortDate, sizeof m_szShortDate, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return m_szShortDate;
}

const char* RyCTime::GetLongDate() const
{
    struct tm t = LocalTime(m_lTime);
    std::snprintf(m_szLongDate, sizeof m_szLongDate, "%s, %d %s %04d", kDays[t.tm_wday % 7], t.tm_mday,
                  kMonths[t.tm_mon % 12], t.tm_year + 1900);
    return m_szLongDate;
}

const char* RyCTime::GetTime(int fSeconds) const
{
    struct tm t = LocalTime(m_lTime);
    if (fSeconds)
        std::snprintf(m_szTime, sizeof m_szTime, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    else
        std::snprintf(m_szTime, sizeof m_szTime, "%02d:%02d", t.tm_hour, t.tm_min);
    return m_szTime;
}
