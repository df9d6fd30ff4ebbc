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
    m_pTimer->stop();
    if (iMinutes > 0) m_pTimer->start(std::chrono::minutes(iMinutes));
}

int RyTimer::isRunning() const { return m_pTimer->isActive(); }

void RyTimer::Fire()
{
    if (!m_pfnCallback || !m_pfnCallback()) m_pTimer->stop();
}
