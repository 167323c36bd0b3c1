#pragma once

#include "server/auth/caller.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

class AuditLog;
class Clock;
class Database;
struct ApiRequest;
struct UserRecord;

// Sign-ins ("sessions") and their tokens. A token is stored only as its SHA-256 digest. Access
// tokens live 15 minutes; a refresh token works once and is replaced by a new pair, and using an
// already used one revokes its whole sign-in.
class SessionStore
{
public:
    static constexpr qint64 kAccessLifetimeMs = 15 * 60 * 1000;
    static constexpr qint64 kRefreshLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

    SessionStore(Database &db, const Clock &clock, AuditLog &audit);

    // Starts a sign-in for the user from the computer that sent the request, logs it with the
    // device, and gives the token answer {accessToken, refreshToken, refreshExpiresAt, user}.
    QJsonObject signIn(const UserRecord &user, const ApiRequest &request, const QString &how);
    // Replaces a refresh token by a new pair; throws 401 when it is not accepted.
    QJsonObject refresh(const QString &refreshToken);
    // Ends the sign-in that a refresh token belongs to; unknown tokens are ignored.
    void signOut(const QString &refreshToken);
    // Ends every sign-in of the user.
    void signOutEverywhere(qint64 companyId, qint64 userId);
    // Ends every sign-in of the user but the one given.
    void signOutEverywhereElse(qint64 companyId, qint64 userId, qint64 keptSessionId);

    std::optional<Caller> authenticate(const QString &accessToken);

private:
    QJsonObject issuePair(qint64 companyId, qint64 sessionId, const UserRecord &user);

    Database &m_db;
    const Clock &m_clock;
    AuditLog &m_audit;
};

} // namespace tamrik::server
