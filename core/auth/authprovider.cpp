/*
 * Tracks the signed-in user and keeps the stored session, the read cache and the changed signal in
 * step with it. start, login, adoptSession and logout each wait on a server future via continueOn,
 * then set the user. All except start go through setUser, which empties the cache first.
 */
#include "core/auth/authprovider.h"

#include "core/api/apiclient.h"
#include "core/api/continueon.h"
#include "core/saving/readcache.h"
#include "core/session/session.h"
#include "core/session/sessionrecord.h"

namespace tamrik {

namespace {

// A future already finished with a value, for paths that send no request.
template<typename T>
QFuture<T> readyFuture(T value)
{
    QPromise<T> promise;
    promise.start();
    promise.addResult(std::move(value));
    promise.finish();
    return promise.future();
}

} // namespace

AuthProvider::AuthProvider(ApiClient &api, Session &session, ReadCache &cache, QObject *parent)
    : AuthState(parent)
    , m_api(api)
    , m_session(session)
    , m_cache(cache)
{}

std::optional<Role> AuthProvider::currentRole() const
{
    if (!m_user)
        return std::nullopt;
    return roleFromCode(m_user->value(QStringLiteral("role")).toString());
}

QFuture<AuthProvider::User> AuthProvider::askServer()
{
    // With no stored session, nothing is sent and nobody is signed in.
    if (!m_session.currentSession())
        return readyFuture<User>(std::nullopt);
    return continueOn(this, m_api.auth().currentUser(), [this](QFuture<QJsonValue> answer) -> User {
        try {
            // result() rethrows a failure stored in the future, so the catch turns errors into
            // nobody too.
            const QJsonValue user = answer.result();
            if (user.isObject())
                return user.toObject();
        } catch (...) {
        }
        // Whatever went wrong, the stored session is no use: the user signs in again.
        m_session.clearSession();
        return std::nullopt;
    });
}

QFuture<void> AuthProvider::start()
{
    return continueOn(this, askServer(), [this](QFuture<User> found) {
        // Sets the user directly, so start leaves the cache as it is.
        m_user = found.result();
        m_loading = false;
        Q_EMIT changed();
    });
}

QFuture<QJsonObject> AuthProvider::login(const QString &identifier, const QString &password)
{
    return continueOn(
        this, m_api.auth().login(identifier, password), [this](QFuture<QJsonValue> answer) {
            const QJsonObject body = answer.result().toObject();
            // The session is saved before setUser, so listeners to changed find it stored.
            m_session.saveSession(sessionFromTokens(body));
            const QJsonObject user = body.value(QStringLiteral("user")).toObject();
            setUser(user);
            return user;
        });
}

QFuture<AuthProvider::User> AuthProvider::adoptSession()
{
    return continueOn(this, askServer(), [this](QFuture<User> found) {
        const User user = found.result();
        setUser(user);
        return user;
    });
}

QFuture<void> AuthProvider::logout()
{
    // Read before clearing, since the refresh token is needed for the server call.
    const std::optional<SessionRecord> current = m_session.currentSession();
    m_session.clearSession();
    QFuture<QJsonValue> told = current && !current->refreshToken.isEmpty()
                                   ? m_api.auth().logout(current->refreshToken)
                                   : readyFuture(QJsonValue());
    // The answer is never read, so a failed server call still ends with nobody signed in.
    return continueOn(this, told, [this](const QFuture<QJsonValue> &) { setUser(std::nullopt); });
}

void AuthProvider::setUser(const User &user)
{
    // The cache is emptied before changed, so no listener reads the previous user's data.
    m_cache.clear();
    m_user = user;
    m_loading = false;
    Q_EMIT changed();
}

} // namespace tamrik

#include "moc_authprovider.cpp"
