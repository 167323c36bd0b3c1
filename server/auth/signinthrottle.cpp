#include "server/auth/signinthrottle.h"

#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/store/database.h"

namespace tamrik {

SignInThrottle::SignInThrottle(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

QString SignInThrottle::key(const QString &identifier)
{
    return identifier.trimmed().toLower();
}

void SignInThrottle::check(const QString &identifier, const QString &address)
{
    const qint64 since = m_clock.nowMs() - kWindowMs;
    const qint64 byIdentifier
        = m_db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM sign_in_failures WHERE identifier = ? AND at > ?"),
                      {key(identifier), since})
              .toLongLong();
    const qint64 byAddress
        = m_db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM sign_in_failures WHERE address = ? AND at > ?"),
                      {address, since})
              .toLongLong();
    if (byIdentifier >= kPerIdentifier || byAddress >= kPerAddress)
        throw HttpError::tooManyAttempts();
}

void SignInThrottle::recordFailure(const QString &identifier, const QString &address)
{
    const qint64 now = m_clock.nowMs();
    m_db.transaction([&] {
        m_db.exec(QStringLiteral("DELETE FROM sign_in_failures WHERE at <= ?"), {now - kWindowMs});
        m_db.exec(QStringLiteral(
                      "INSERT INTO sign_in_failures (identifier, address, at) VALUES (?, ?, ?)"),
                  {key(identifier), address, now});
    });
}

void SignInThrottle::forget(const QString &identifier)
{
    m_db.exec(QStringLiteral("DELETE FROM sign_in_failures WHERE identifier = ?"),
              {key(identifier)});
}

} // namespace tamrik
