// The time logger: times a labelled operation from construction to destruction, and keeps
// the process-wide statistics counters of the query engine.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <chrono>
#include <string>

class RyTimeLogger {
public:
    // The label is formatted printf-style.
    explicit RyTimeLogger(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    RyTimeLogger(const RyTimeLogger&) = delete;
    RyTimeLogger& operator=(const RyTimeLogger&) = delete;
    // Writes "<label>: <n> ms" to the trace log when timing is on.
    ~RyTimeLogger();

    const std::string& strGetLabel() const { return m_strLabel; }

    // Timing lines are written only while this is on (off at start).
    static void SetTiming(int fOn) { s_fTiming = fOn ? 1 : 0; }
    static int fGetTiming() { return s_fTiming; }
    // Clears the statistics counters and turns timing off.
    static void Reset();

    // Query stores alive, query objects alive, and store flushes.
    static LONG s_lQryStoreCount;
    static LONG s_lNumberQryObj;
    static LONG s_lFlushCount;

private:
    static int s_fTiming;
    std::string m_strLabel;
    std::chrono::steady_clock::time_point m_tStart;
};
