/*
 * Counts failed sign-ins in the sign_in_failures table over a sliding window, keyed by the
 * lowercased identifier and by the address. check reads up to three counts and throws before a
 * sign-in is tried; recordFailure prunes rows that left the window and adds one; forget drops one
 * address's rows for one identifier after a success.
 */
#include "server/auth/signinthrottle.h"

#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/store/database.h"

namespace tamrik::server {

SignInThrottle::SignInThrottle(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

QString SignInThrottle::key(const QString &identifier)
{
    return identifier.trimmed().toLower();
}

// The where text is spliced into the SQL, so callers pass fixed fragments with ? placeholders; the
// window bound goes last. With now at 1,000,000 ms the bound is 100,000 ms, and only rows after it
// count.
qint64 SignInThrottle::failures(const QString &where, const QVariantList &values) const
{
    return m_db
        .scalar(
            QStringLiteral("SELECT COUNT(*) FROM sign_in_failures WHERE %1 AND at > ?").arg(where),
            QVariantList(values) << m_clock.nowMs() - kWindowMs)
        .toLongLong();
}

void SignInThrottle::check(const QString &identifier, const QString &address)
{
    // An account with no recent failures needs no further checks, so the other two queries are
    // skipped.
    const qint64 onAccount = failures(QStringLiteral("identifier = ?"), {key(identifier)});
    if (onAccount == 0)
        return;
    const qint64 fromHere
        = failures(QStringLiteral("identifier = ? AND address = ?"), {key(identifier), address});
    const qint64 fromAddress = failures(QStringLiteral("address = ?"), {address});
    // Ten failures on an account block only addresses that failed on it themselves; fifty from an
    // address block it on any account with a failure. Example: onAccount 12, fromHere 0,
    // fromAddress 3 passes.
    if ((onAccount >= kPerIdentifier && fromHere > 0) || fromAddress >= kPerAddress)
        throw HttpError::tooManyAttempts();
}

void SignInThrottle::recordFailure(const QString &identifier, const QString &address)
{
    const qint64 now = m_clock.nowMs();
    m_db.transaction([&] {
        // Old rows are pruned on each failure inside the same transaction as the insert.
        m_db.exec(QStringLiteral("DELETE FROM sign_in_failures WHERE at <= ?"), {now - kWindowMs});
        m_db.exec(QStringLiteral(
                      "INSERT INTO sign_in_failures (identifier, address, at) VALUES (?, ?, ?)"),
                  {key(identifier), address, now});
    });
}

void SignInThrottle::forget(const QString &identifier, const QString &address)
{
    m_db.exec(QStringLiteral("DELETE FROM sign_in_failures WHERE identifier = ? AND address = ?"),
              {key(identifier), address});
}

} // namespace tamrik::server
