#pragma once

#include <QFuture>
#include <QJsonObject>

#include <optional>

#include "core/auth/authstate.h"

namespace tamrik {

class ApiClient;
class ReadCache;
class Session;

// Who is signed in, for the whole client: asked of the server at start, changed by signing in
// and out. Every change of user empties the read cache, so nothing read for one user is shown to
// another.
class AuthProvider final : public AuthState
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthProvider)

public:
    using User = std::optional<QJsonObject>;

    AuthProvider(ApiClient &api, Session &session, ReadCache &cache, QObject *parent = nullptr);

    bool isLoading() const override { return m_loading; }
    std::optional<Role> currentRole() const override;
    // The signed-in user record (id, role, fullName, username, …), none when signed out.
    const User &user() const { return m_user; }

    // The start-up question, run once after the session has loaded: GET /auth/me when a valid
    // session is stored; any failure clears the session and counts as nobody.
    QFuture<void> start();
    // Signs in; gives the user record, or fails with the server's ApiError and changes nothing.
    QFuture<QJsonObject> login(const QString &identifier, const QString &password);
    // Asks who belongs to the session now stored and takes that user (or none).
    QFuture<User> adoptSession();
    // Clears the session at once, tells the server (failures ignored), then nobody is signed in.
    QFuture<void> logout();

private:
    QFuture<User> askServer();
    void setUser(const User &user);

    ApiClient &m_api;
    Session &m_session;
    ReadCache &m_cache;
    User m_user;
    bool m_loading = true;
};

} // namespace tamrik
