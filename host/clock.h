#pragma once

#include <QElapsedTimer>

#include <functional>

class QObject;

namespace tamrik {

// Time as the hand-over sees it; tests substitute a clock they advance by hand.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since the clock started.
    virtual qint64 elapsedMs() const = 0;
    // Runs action after ms, unless context has been destroyed by then.
    virtual void callAfter(qint64 ms, QObject *context, std::function<void()> action) = 0;
};

// Wall time, started when constructed.
class SystemClock final : public Clock
{
public:
    SystemClock();

    qint64 elapsedMs() const override;
    void callAfter(qint64 ms, QObject *context, std::function<void()> action) override;

private:
    QElapsedTimer m_timer;
};

} // namespace tamrik
