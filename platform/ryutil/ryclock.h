// The clock that waits and delays of the user interface read: a tick count in
// milliseconds, whole seconds, and a sleep. The system's clock is the default; a test
// gives the application a clock of its own that it moves by hand.
#pragma once

#include "platform/ryutil/rytypes.h"

class RyClock {
public:
    virtual ~RyClock();
    // Milliseconds since an arbitrary start; wraps as a 32-bit count.
    virtual DWORD dwGetTickCount() const;
    // Whole seconds since 1970.
    virtual int32_t lGetSeconds() const;
    // Lets the time pass.
    virtual void Sleep(DWORD dwMilliseconds);
};

// The system's clock, shared by everything that is given no other.
RyClock& RySystemClock();
