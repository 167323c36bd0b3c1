#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tamrik::server {

// Where the server reads the time, so tests can move it forward instead of waiting.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch, UTC.
    virtual qint64 nowMs() const = 0;
};

class SystemClock final : public Clock
{
public:
    qint64 nowMs() const override;
};

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// An ISO 8601 UTC moment with milliseconds, as every answer carries moments.
QString isoMoment(qint64 ms);
// The start of a calendar date (YYYY-MM-DD) in Accra, which is UTC all year; nullopt when
// unreadable.
std::optional<qint64> dayStartMs(const QString &date);

} // namespace tamrik::server
