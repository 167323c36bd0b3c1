#pragma once

#include <QString>

namespace tamrik {

class Clock;
class Database;

// Failed sign-ins within a 15-minute window: 10 for one identifier or 50 from one address
// block further attempts until the window has passed.
class SignInThrottle
{
public:
    static constexpr qint64 kWindowMs = 15 * 60 * 1000;
    static constexpr int kPerIdentifier = 10;
    static constexpr int kPerAddress = 50;

    SignInThrottle(Database &db, const Clock &clock);

    // Throws 429 too_many_attempts when either limit has been reached.
    void check(const QString &identifier, const QString &address);
    void recordFailure(const QString &identifier, const QString &address);
    void forget(const QString &identifier);

private:
    static QString key(const QString &identifier);

    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik
