// The window timer on a Qt timer.
#include "platform/rygui/rytimer.h"

#include <QTimer>

// The timer runs on the user-interface thread, where every window lives.
RyTimer::RyTimer(Window*, Callback pfnCallback, int iMinutes)
    : m_pTimer(std::make_unique<QTimer>()), m_pfnCallback(pfnCallback)
{
    QObject::connect(m_pTimer.get(), &QTimer::timeout, [this] { Fire(); });
    SetInterval(iMinutes);
}

RyTimer::~RyTimer() = default;

void RyTimer::SetInterval(int iMinutes)
{
    m_iMinutes = iMinutes;
    m_fForced = 0;
    m_pTimer->stop();
    if (iMinutes > 0) m_pTimer->start(std::chrono::minutes(iMinutes));
}

int RyTimer::isRunning() const { return m_pTimer->isActive(); }

void RyTimer::SetForceTimerToFire()
{
    if (m_iMinutes <= 0) return;
    m_fForced = 1;
    m_pTimer->start(std::chrono::minutes(1));
}

void RyTimer::Fire()
{
    // A forced firing is once: the interval follows again.
    if (m_fForced) SetInterval(m_iMinutes);
    if (!m_pfnCallback || !m_pfnCallback()) m_pTimer->stop();
}
