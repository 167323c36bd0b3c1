/*
 * Keeps a deadline on a monotonic clock and a single-shot timer aimed at it. Input events push the
 * deadline forward. When the timer fires it checks the clock again, so expired() is raised only
 * once that clock has passed the deadline. Counting needs both start() and a positive limit.
 */
#include "core/shell/idlesignout.h"

#include <QEvent>

#include <algorithm>

namespace tamrik {

using std::chrono::milliseconds;
using std::chrono::minutes;

IdleSignOut::IdleSignOut(MonotonicClock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IdleSignOut::checkDeadline);
}

void IdleSignOut::setLimitMinutes(int minutes)
{
    // Negative limits clamp to 0, which turns counting off. An unchanged limit keeps the current
    // deadline running.
    const int limit = std::max(minutes, 0);
    if (limit == m_limitMinutes)
        return;
    m_limitMinutes = limit;
    restart();
}

void IdleSignOut::start()
{
    m_active = true;
    restart();
}

void IdleSignOut::stop()
{
    m_active = false;
    m_timer.stop();
}

bool IdleSignOut::isCounting() const
{
    return m_active && m_limitMinutes > 0;
}

void IdleSignOut::restart()
{
    if (!isCounting()) {
        m_timer.stop();
        return;
    }
    // For example, a 15-minute limit set at clock 1000 ms gives a deadline of 901000 ms.
    m_deadline = m_clock() + minutes(m_limitMinutes);
    schedule();
}

std::optional<milliseconds> IdleSignOut::remaining() const
{
    if (!isCounting())
        return std::nullopt;
    // The value is clamped at zero, so a deadline already passed makes the timer fire at once.
    return std::max(m_deadline - m_clock(), milliseconds(0));
}

void IdleSignOut::schedule()
{
    m_timer.start(*remaining());
}

void IdleSignOut::checkDeadline()
{
    if (!isCounting())
        return;
    // If the timer fires while this clock is still before the deadline, it is re-aimed at the time
    // that remains instead of raising expired().
    if (m_clock() < m_deadline) {
        schedule();
        return;
    }
    // Stopping first means no second expired() can come until start() runs again.
    stop();
    Q_EMIT expired();
}

bool IdleSignOut::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        if (isCounting())
            restart();
        break;
    default:
        break;
    }
    // The event always continues to its target; this filter only watches input and never consumes
    // it.
    return QObject::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_idlesignout.cpp"
