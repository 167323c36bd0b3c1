/*
 * Holds the server address the client uses: the constructor applies a stored choice still allowed
 * by the address rule, and change first checks a new address with a separate probe transport,
 * keeping it only when a TAMRIK server answers there.
 */
#include "core/api/serveraddress.h"

#include "core/api/apibaseurl.h"
#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/api/httptransport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>

namespace tamrik {

namespace {

// An already finished future carrying the error, so a refused address fails through the same path
// as a failed probe.
QFuture<void> refused(const ApiError &error)
{
    QPromise<void> promise;
    promise.start();
    promise.setException(error);
    promise.finish();
    return promise.future();
}

} // namespace

ServerAddress::ServerAddress(QSettings &settings,
                             QString builtIn,
                             HttpTransport &transport,
                             QObject *parent)
    : QObject(parent)
    , m_preferences(settings)
    , m_builtIn(allowedApiBaseUrl(builtIn).value_or(builtIn))
    , m_transport(transport)
{
    // A stored address the rule no longer allows is ignored, and the transport keeps its address.
    if (const std::optional<QString> stored = m_preferences.server()) {
        if (const std::optional<QString> allowed = allowedApiBaseUrl(*stored))
            m_transport.setBaseUrl(*allowed);
    }
}

QString ServerAddress::current() const
{
    return m_transport.baseUrl();
}

QFuture<void> ServerAddress::change(const QString &address)
{
    const std::optional<QString> allowed = allowedApiBaseUrl(address);
    if (!allowed) {
        const QString message = QString::fromUtf16(kRefusedAddress);
        return refused(ApiError(
            QStringLiteral("validation"), message, {{QStringLiteral("address"), message}}));
    }
    // A separate transport leaves the live one untouched until the answer is in; it copies the
    // device identity, so the probe sends the same device headers.
    auto *probe = new HttpTransport(*allowed, this);
    probe->setDeviceIdentity(m_transport.deviceIdentity());
    HttpCall call;
    call.path = QStringLiteral("/auth/me");
    call.timeoutMs = kCheckTimeoutMs;
    const QFuture<HttpReply> reply = probe->send(call);
    return continueOn(this, reply, [this, probe, address = *allowed](QFuture<HttpReply> answer) {
        probe->deleteLater();
        if (!isServerAnswer(answer.result()))
            throw ApiError(QStringLiteral("network"), QString::fromUtf16(kNoAnswer));
        // Keeps the normalized address, not the text as typed.
        keep(address);
    });
}

bool ServerAddress::isServerAnswer(const HttpReply &reply)
{
    if (reply.outcome != HttpReply::Outcome::Answered)
        return false;
    QJsonParseError error;
    const QJsonDocument body = QJsonDocument::fromJson(reply.body, &error);
    if (error.error != QJsonParseError::NoError || !body.isObject())
        return false;
    // A 401 counts only with a string "code" in a JSON object body: an HTML page or a 404 JSON
    // object is rejected.
    if (reply.status == 200)
        return true;
    return reply.status == 401 && body.object().value(QStringLiteral("code")).isString();
}

void ServerAddress::keep(const QString &address)
{
    // Choosing the built-in address stores an empty string instead of it.
    m_preferences.storeServer(address == m_builtIn ? QString() : address);
    m_transport.setBaseUrl(address);
    emit changed(address);
}

} // namespace tamrik

#include "moc_serveraddress.cpp"
