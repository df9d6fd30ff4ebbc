// A clock that a test moves by hand: the tick count starts at 0 and a sleep adds to it.
#pragma once

#include "platform/ryutil/ryclock.h"

class TestClock : public RyClock {
public:
    DWORD dwGetTickCount() const override { return dwTicks; }
    int32_t lGetSeconds() const override { return lStartSeconds + static_cast<int32_t>(dwTicks / 1000); }
    void Sleep(DWORD dwMilliseconds) override { dwTicks += dwMilliseconds; }

    DWORD dwTicks = 0;
    int32_t lStartSeconds = 1700000000;
};
