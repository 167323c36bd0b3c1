/*
 * Stores one-time e-mailed secrets only as digests and redeems them. issue() writes a row that
 * expires lifetimeMs after now. consume() looks a secret up by its digest, purpose and liveness,
 * and on a match marks every unused secret of that user and purpose as used.
 */
#include "server/auth/emailcodes.h"

#include "server/auth/secrets.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server::EmailCodes {

void issue(Database &db,
           const Clock &clock,
           const UserRecord &user,
           const QString &purpose,
           const QString &secret,
           qint64 lifetimeMs)
{
    db.exec(QStringLiteral("INSERT INTO email_codes (company_id, user_id, purpose, code_hash, "
                           "expires_at) VALUES (?, ?, ?, ?, ?)"),
            {user.companyId, user.id, purpose, digestOf(secret), clock.nowMs() + lifetimeMs});
}

std::optional<qint64> consume(Database &db,
                              const Clock &clock,
                              const QString &purpose,
                              const QString &secret,
                              std::optional<qint64> userId)
{
    // A live secret has no used_at and an expires_at strictly after now. One issued at 1000 with a
    // lifetime of 600000 expires at 601000 and fails from that moment on.
    return db.transaction([&]() -> std::optional<qint64> {
        QSqlQuery found
            = db.exec(QStringLiteral(
                          "SELECT id, user_id FROM email_codes WHERE code_hash = ? AND purpose = ? "
                          "AND used_at IS NULL AND expires_at > ?"),
                      {digestOf(secret), purpose, clock.nowMs()});
        const SqlRow code(found);
        // Several users may hold secrets with the same digest, so a row owned by someone other
        // than the given user is skipped rather than ending the search.
        while (found.next()) {
            const qint64 owner = code.value("user_id").toLongLong();
            if (userId && *userId != owner)
                continue;
            // Every live secret of this purpose goes with it: one use ends them all.
            db.exec(QStringLiteral("UPDATE email_codes SET used_at = ? WHERE user_id = ? AND "
                                   "purpose = ? AND used_at IS NULL"),
                    {clock.nowMs(), owner, purpose});
            // Returning right after the UPDATE means the SELECT's results are never read again
            // once another statement has run.
            return owner;
        }
        return std::nullopt;
    });
}

} // namespace tamrik::server::EmailCodes
