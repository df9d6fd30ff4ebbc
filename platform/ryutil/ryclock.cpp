// The system's clock.
#include "platform/ryutil/ryclock.h"

#include <chrono>
#include <thread>

// Ticks come from the steady clock and seconds from the system clock, so resetting the machine's
// time does not disturb tick differences.
RyClock::~RyClock() = default;

DWORD RyClock::dwGetTickCount() const
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count restarts after about 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int32_t RyClock::lGetSeconds() const
{
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

void RyClock::Sleep(DWORD dwMilliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds)); }

RyClock& RySystemClock()
{
    static RyClock clock;
    return clock;
}
