/*
 * Keeps sign-in sessions and their token pairs, storing only SHA-256 digests of the tokens. signIn
 * writes a session row, audit entries and a first pair in one transaction. refresh spends a
 * refresh token once and revokes the session if a used one comes back. The sign-out methods set
 * revoked_at, and authenticate accepts an access token only while its session is live and its user
 * active and unarchived.
 */
#include "server/auth/sessionstore.h"

#include "server/audit/auditlog.h"
#include "server/auth/secrets.h"
#include "server/auth/userrecord.h"
#include "server/clock.h"
#include "server/http/apirequest.h"
#include "server/http/httperror.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

// The device headers, cut and filtered as the client sends them; anything else is dropped.
QString printable(const QString &value, int limit)
{
    // Keeps printable ASCII (0x20 to 0x7E) and then cuts to the limit, so "Desk\tPC" becomes
    // "DeskPC".
    QString kept;
    for (const QChar c : value) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e)
            kept += c;
    }
    return kept.left(limit);
}

QString macText(const QString &value)
{
    // Keeps hex digits, colons and hyphens, up to 40 characters.
    static const QRegularExpression other(QStringLiteral("[^0-9A-Fa-f:\\-]"));
    return QString(value).remove(other).left(40);
}

QVariant orNull(const QString &value)
{
    // An empty value is stored as SQL NULL instead of an empty string.
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

SessionStore::SessionStore(Database &db, const Clock &clock, AuditLog &audit)
    : m_db(db)
    , m_clock(clock)
    , m_audit(audit)
{}

// Makes a fresh access and refresh token pair for the session. Only their digests go into the
// tables; the plain tokens exist only in the returned JSON.
QJsonObject SessionStore::issuePair(qint64 companyId, qint64 sessionId, const UserRecord &user)
{
    const qint64 now = m_clock.nowMs();
    const QString access = newToken();
    const QString refresh = newToken();
    const qint64 refreshExpires = now + kRefreshLifetimeMs;
    m_db.exec(QStringLiteral("INSERT INTO access_tokens (token_hash, company_id, session_id, "
                             "expires_at) VALUES (?, ?, ?, ?)"),
              {digestOf(access), companyId, sessionId, now + kAccessLifetimeMs});
    m_db.exec(QStringLiteral("INSERT INTO refresh_tokens (token_hash, company_id, session_id, "
                             "expires_at) VALUES (?, ?, ?, ?)"),
              {digestOf(refresh), companyId, sessionId, refreshExpires});
    return QJsonObject{{QStringLiteral("accessToken"), access},
                       {QStringLiteral("refreshToken"), refresh},
                       {QStringLiteral("refreshExpiresAt"), isoMoment(refreshExpires)},
                       {QStringLiteral("user"), userJson(user)}};
}

QJsonObject
SessionStore::signIn(const UserRecord &user, const ApiRequest &request, const QString &how)
{
    // The device headers are filtered and cut before they reach the database or the audit text.
    const QString deviceId = printable(request.header(QStringLiteral("x-device-id")), 64);
    const QString deviceName = printable(request.header(QStringLiteral("x-device-name")), 60);
    const QString serial = printable(request.header(QStringLiteral("x-device-serial")), 100);
    const QString mac = macText(request.header(QStringLiteral("x-device-mac")));
    // The session row, its audit entries and its tokens are written in one transaction.
    return m_db.transaction([&] {
        const qint64 sessionId
            = m_db.scalar(QStringLiteral(
                              "INSERT INTO sessions (company_id, user_id, created_at, device_id, "
                              "device_name, device_serial, device_mac, address) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                          {user.companyId,
                           user.id,
                           m_clock.nowMs(),
                           orNull(deviceId),
                           orNull(deviceName),
                           orNull(serial),
                           orNull(mac),
                           request.remoteAddress})
                  .toLongLong();
        // The caller for the audit entries, carrying the session id just made.
        const Caller caller{
            user.id, user.companyId, sessionId, user.role, user.fullName, user.username};
        m_audit.append(caller,
                       QStringLiteral("signed_in"),
                       QStringLiteral("session"),
                       QString::number(sessionId),
                       QStringLiteral("%1 signed in %2").arg(user.username, how));
        // A device entry is written only when the client sent an id or a name.
        if (!deviceId.isEmpty() || !deviceName.isEmpty()) {
            QStringList parts;
            parts << (deviceName.isEmpty() ? QStringLiteral("Unnamed computer") : deviceName);
            if (!deviceId.isEmpty())
                parts << QStringLiteral("id %1").arg(deviceId);
            if (!serial.isEmpty())
                parts << QStringLiteral("serial %1").arg(serial);
            if (!mac.isEmpty())
                parts << QStringLiteral("MAC %1").arg(mac);
            // A computer that sent only its name is still a device, with no id to file it by.
            m_audit.append(caller,
                           QStringLiteral("device_used"),
                           QStringLiteral("device"),
                           deviceId.isEmpty() ? QStringLiteral("") : deviceId,
                           parts.join(QStringLiteral(", ")));
        }
        return issuePair(user.companyId, sessionId, user);
    });
}

QJsonObject SessionStore::refresh(const QString &refreshToken)
{
    // One reading of the clock serves every comparison and stamp in this call.
    const qint64 now = m_clock.nowMs();
    // A reused token revokes its sign-in; that must stick even though the request is refused.
    const auto outcome = m_db.transaction([&]() -> std::optional<QJsonObject> {
        QSqlQuery found = m_db.exec(
            QStringLiteral("SELECT r.session_id, r.expires_at, r.used_at, s.revoked_at, s.user_id, "
                           "s.company_id FROM refresh_tokens r JOIN sessions s ON s.id = "
                           "r.session_id WHERE r.token_hash = ?"),
            {digestOf(refreshToken)});
        if (!found.next())
            return std::nullopt;
        const SqlRow token(found);
        const qint64 sessionId = token.value("session_id").toLongLong();
        const qint64 expiresAt = token.value("expires_at").toLongLong();
        const bool used = !token.isNull("used_at");
        const bool revoked = !token.isNull("revoked_at");
        const qint64 userId = token.value("user_id").toLongLong();
        const qint64 companyId = token.value("company_id").toLongLong();
        // Revoked or expired tokens are refused with no change. A token whose expires_at equals
        // now is still accepted.
        if (revoked || expiresAt < now)
            return std::nullopt;
        // A second use revokes the whole session, so the pair given out on the first use stops
        // working too.
        if (used) {
            m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE id = ?"),
                      {now, sessionId});
            return std::nullopt;
        }
        const std::optional<UserRecord> user = findUser(m_db, companyId, userId);
        // Inactive or archived users get no new tokens.
        if (!user || !user->active || user->archived)
            return std::nullopt;
        // The token is marked used before the new pair is issued, inside the same transaction.
        m_db.exec(QStringLiteral("UPDATE refresh_tokens SET used_at = ? WHERE token_hash = ?"),
                  {now, digestOf(refreshToken)});
        return issuePair(companyId, sessionId, *user);
    });
    if (!outcome)
        throw HttpError::unauthorized();
    return *outcome;
}

// An unknown token matches no session. An already revoked session keeps its first revoked_at.
void SessionStore::signOut(const QString &refreshToken)
{
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE revoked_at IS NULL AND id = "
                             "(SELECT session_id FROM refresh_tokens WHERE token_hash = ?)"),
              {m_clock.nowMs(), digestOf(refreshToken)});
}

void SessionStore::signOutEverywhere(qint64 companyId, qint64 userId)
{
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE revoked_at IS NULL AND "
                             "company_id = ? AND user_id = ?"),
              {m_clock.nowMs(), companyId, userId});
}

// Revokes every live session of the user except keptSessionId.
void SessionStore::signOutEverywhereElse(qint64 companyId, qint64 userId, qint64 keptSessionId)
{
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ? WHERE revoked_at IS NULL AND "
                             "company_id = ? AND user_id = ? AND id <> ?"),
              {m_clock.nowMs(), companyId, userId, keptSessionId});
}

// An empty token is refused without a query. The token must be unexpired (expires_at strictly
// after now), its session unrevoked, and its user active and not archived.
std::optional<Caller> SessionStore::authenticate(const QString &accessToken)
{
    if (accessToken.isEmpty())
        return std::nullopt;
    QSqlQuery found = m_db.exec(
        QStringLiteral("SELECT u.id AS user_id, u.company_id, s.id AS session_id, u.role, "
                       "u.full_name, u.username "
                       "FROM access_tokens a JOIN sessions s ON s.id = a.session_id "
                       "JOIN users u ON u.id = s.user_id AND u.company_id = s.company_id "
                       "WHERE a.token_hash = ? AND a.expires_at > ? AND s.revoked_at IS NULL "
                       "AND u.active = 1 AND u.archived = 0"),
        {digestOf(accessToken), m_clock.nowMs()});
    if (!found.next())
        return std::nullopt;
    const SqlRow row(found);
    return Caller{row.value("user_id").toLongLong(),
                  row.value("company_id").toLongLong(),
                  row.value("session_id").toLongLong(),
                  row.value("role").toString(),
                  row.value("full_name").toString(),
                  row.value("username").toString()};
}

} // namespace tamrik::server
