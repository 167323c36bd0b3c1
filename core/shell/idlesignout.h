#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

#include "core/monotonicclock.h"

namespace tamrik {

// Counts the time since the last pointer press, key press or scroll while the frame is open and
// raises expired() once the company's idle limit has passed. Installed as an event filter on the
// application, it sees every such event in the window.
class IdleSignOut final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IdleSignOut)

public:
    explicit IdleSignOut(MonotonicClock clock = steadyClock(), QObject *parent = nullptr);

    // The settings' idleLockMinutes: 0 (or less) stops the count, any other change restarts it.
    void setLimitMinutes(int minutes);
    int limitMinutes() const { return m_limitMinutes; }

    // The frame opened or went away.
    void start();
    void stop();

    void restart();
    bool isCounting() const;
    std::optional<std::chrono::milliseconds> remaining() const;

    // Runs when the timer fires, and may be called after the clock jumped: raises expired() once
    // the limit has passed and then stops until the next start().
    void checkDeadline();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void expired();

private:
    void schedule();

    MonotonicClock m_clock;
    QTimer m_timer;
    int m_limitMinutes = 0;
    bool m_active = false;
    std::chrono::milliseconds m_deadline{0};
};

} // namespace tamrik
