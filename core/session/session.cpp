/*
 * Holds the signed-in session in memory, mirrors it to the host store through the session_load,
 * session_save and session_clear commands, and emits changed() on each change. refreshSession
 * trades a refresh token for new tokens over HTTP. Concurrent callers with the same token share
 * one request through RunningRefresh. adoptRefreshAnswer decides from the reply whether to save
 * the session, clear it or leave it as it was.
 */
#include "core/session/session.h"

#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/api/jsonbody.h"

#include <QJsonDocument>
#include <QPromise>

namespace tamrik {

struct Session::RunningRefresh
{
    // The refresh token this request spends; later callers passing the same token join waiters.
    QString token;
    QList<std::shared_ptr<QPromise<bool>>> waiters;
};

namespace {

QFuture<bool> readyAnswer(bool answer)
{
    return QtFuture::makeReadyFuture(answer);
}

} // namespace

Session::Session(HostCommandRunner host, HttpTransport &transport, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_transport(transport)
{}

QFuture<void> Session::loadSession()
{
    return continueOn(
        this, m_host(QStringLiteral("session_load"), {}), [this](QFuture<QJsonValue> answer) {
            std::optional<SessionRecord> stored;
            try {
                const QJsonValue value = answer.result();
                if (value.isString())
                    stored = sessionFromJsonText(value.toString());
            } catch (...) {
                // A store that cannot be read counts as no session.
            }
            // A stored session that fails isValid is ignored, and the current one stays as it is.
            if (stored && isValid(*stored)) {
                m_current = stored;
                Q_EMIT changed();
            }
        });
}

std::optional<SessionRecord> Session::currentSession()
{
    // A session that is no longer valid is dropped when read, and changed() announces the drop.
    if (m_current && !isValid(*m_current)) {
        m_current.reset();
        Q_EMIT changed();
    }
    return m_current;
}

void Session::saveSession(const SessionRecord &session)
{
    m_current = session;
    // The host command's answer is not awaited; m_current and changed() take effect at once.
    m_host(QStringLiteral("session_save"), {{QStringLiteral("value"), toJsonText(session)}});
    Q_EMIT changed();
}

void Session::clearSession()
{
    m_current.reset();
    m_host(QStringLiteral("session_clear"), {});
    Q_EMIT changed();
}

void Session::adoptTokens(const QString &accessToken, const QString &refreshToken)
{
    saveSession(SessionRecord{accessToken, refreshToken, std::nullopt});
}

QFuture<bool> Session::refreshSession(const QString &refreshToken)
{
    const std::optional<SessionRecord> current = currentSession();
    // A token the current session has already replaced gets true without a request; with no
    // session at all the answer is false.
    if (!current || current->refreshToken != refreshToken)
        return readyAnswer(current.has_value());

    auto waiter = std::make_shared<QPromise<bool>>();
    waiter->start();
    QFuture<bool> answer = waiter->future();
    if (m_running && m_running->token == refreshToken) {
        m_running->waiters.append(waiter);
        return answer;
    }

    auto run = std::make_shared<RunningRefresh>();
    run->token = refreshToken;
    run->waiters.append(waiter);
    m_running = run;

    HttpCall call;
    call.method = "POST";
    call.path = QStringLiteral("/auth/refresh");
    call.body = QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), refreshToken}})
                    .toJson(QJsonDocument::Compact);
    call.timeoutMs = m_transport.defaultTimeoutMs();
    continueOn(this, m_transport.send(call), [this, run](QFuture<HttpReply> reply) {
        // Cleared only if no later run has taken its place.
        if (m_running == run)
            m_running.reset();
        const bool renewed = adoptRefreshAnswer(reply.result());
        for (const auto &waiter : std::as_const(run->waiters)) {
            waiter->addResult(renewed);
            waiter->finish();
        }
    });
    return answer;
}

bool Session::adoptRefreshAnswer(const HttpReply &reply)
{
    // A reply that never arrived, or a body that is not JSON, leaves the session as it was.
    if (reply.outcome != HttpReply::Outcome::Answered)
        return false;
    const std::optional<QJsonValue> body = readJsonBody(reply.body);
    if (!body)
        return false;
    // Only a JSON answer with a status outside 200–299 ends the session.
    if (reply.status < 200 || reply.status > 299) {
        clearSession();
        return false;
    }
    const SessionRecord renewed = sessionFromTokens(body->toObject());
    saveSession(renewed);
    // The new tokens are saved even when they fail isValid, and the caller then gets false.
    return isValid(renewed);
}

} // namespace tamrik

#include "moc_session.cpp"
