#pragma once

#include <QString>

namespace tamrik::server {

class Clock;
class Database;

// Failed sign-ins (and password checks) within a 15-minute window. An account with 10 failures
// is closed to every address that failed on it, and an address with 50 failures is closed for
// every account that has failed; a place without failures of its own keeps signing in to an
// account without failures, so an outsider's guesses cannot lock out the people they target,
// nor a shared address the shops behind it.
class SignInThrottle
{
public:
    static constexpr qint64 kWindowMs = 15 * 60 * 1000;
    static constexpr int kPerIdentifier = 10;
    static constexpr int kPerAddress = 50;

    SignInThrottle(Database &db, const Clock &clock);

    // Throws 429 too_many_attempts when the address may not try the identifier now.
    void check(const QString &identifier, const QString &address);
    void recordFailure(const QString &identifier, const QString &address);
    // After a success: the address's own failures on the identifier are forgotten.
    void forget(const QString &identifier, const QString &address);

private:
    static QString key(const QString &identifier);
    qint64 failures(const QString &where, const QVariantList &values) const;

    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik::server
