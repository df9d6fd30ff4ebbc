// A point in time, in seconds since 1970 (32 bits), and its date and time texts.
//
// The texts have fixed forms in the local time zone, whatever the environment's locale,
// so that logs and listings read the same everywhere: short date "2009-09-30", long date
// "Wednesday, 30 September 2009", time "15:04:05" or, without seconds, "15:04".
#pragma once

#include <cstdint>

class RyCTime {
public:
    // Now.
    RyCTime();
    explicit RyCTime(int32_t lSeconds) : m_lTime(lSeconds) {}

    int32_t GetSeconds() const { return m_lTime; }

    // Each text lies in a buffer of its own in the object, valid until the same call is
    // made again on it, so that a date and a time can be used side by side.
    const char* GetShortDate() const;
    const char* GetLongDate() const;
    const char* GetTime(int fSeconds = 1) const;

private:
    int32_t m_lTime;
    mutable char m_szShortDate[32] = {};
    mutable char m_szLongDate[64] = {};
    mutable char m_szTime[32] = {};
};
