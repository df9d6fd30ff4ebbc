// A repeating timer of a window: at the end of each interval, in minutes, it calls its
// callback, and it keeps running while the callback answers non-zero. An interval of 0
// never fires. A timer forced to fire fires once more after one minute, then keeps its
// interval again.
#pragma once

#include <memory>

class QTimer;
class Window;

class RyTimer {
public:
    using Callback = int (*)();
    RyTimer(Window* pWindow, Callback pfnCallback, int iMinutes);
    RyTimer(const RyTimer&) = delete;
    RyTimer& operator=(const RyTimer&) = delete;
    ~RyTimer();

    int GetInterval() const { return m_iMinutes; }
    void SetInterval(int iMinutes);
    int isRunning() const;
    // The next firing comes one minute from now (not for an interval of 0).
    void SetForceTimerToFire();
    int isForcedToFire() const { return m_fForced; }
    // What the end of an interval does: calls the callback, and stops when it answers 0.
    void Fire();

private:
    std::unique_ptr<QTimer> m_pTimer;
    Callback m_pfnCallback;
    int m_iMinutes = 0;
    int m_fForced = 0;
};
