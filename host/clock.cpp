/*
 * Measures time from construction with QElapsedTimer and schedules actions with single-shot Qt
 * timers tied to a context object.
 */
#include "host/clock.h"

#include <QTimer>

namespace tamrik {

SystemClock::SystemClock()
{
    m_timer.start();
}

qint64 SystemClock::elapsedMs() const
{
    return m_timer.elapsed();
}

void SystemClock::callAfter(qint64 ms, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(std::chrono::milliseconds(ms), context, std::move(action));
}

} // namespace tamrik
