/*
 * Turns one HttpCall into one network exchange and always answers with an HttpReply future. send
 * builds the request from the base URL and path, sets headers, starts the request, then shares a
 * promise and a timed-out flag between an optional deadline timer and the finished handler. The
 * handler sorts the end into TimedOut, Answered or the default Unreachable.
 */
#include "core/api/httptransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace tamrik {

HttpTransport::HttpTransport(QString baseUrl, QObject *parent)
    : QObject(parent)
{
    setBaseUrl(std::move(baseUrl));
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void HttpTransport::setBaseUrl(QString baseUrl)
{
    m_baseUrl = std::move(baseUrl);
    while (m_baseUrl.endsWith(u'/'))
        m_baseUrl.chop(1);
}

QFuture<HttpReply> HttpTransport::send(const HttpCall &call)
{
    QNetworkRequest request(QUrl(m_baseUrl + call.path));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Extra headers go first: setRawHeader replaces a header of the same name, so content-type,
    // the device headers and authorization set below win over them.
    for (const auto &[name, value] : call.extraHeaders)
        request.setRawHeader(name, value);
    request.setRawHeader("content-type", "application/json");
    for (const auto &[name, value] : deviceHeaders(m_device))
        request.setRawHeader(name, value);
    if (!call.accessToken.isEmpty())
        request.setRawHeader("authorization", "Bearer " + call.accessToken.toUtf8());

    // With a body, the data overload sends it; without one, the method is sent alone.
    QNetworkReply *reply = call.body ? m_network.sendCustomRequest(request, call.method, *call.body)
                                     : m_network.sendCustomRequest(request, call.method);

    // QPromise cannot be copied, so a shared pointer keeps it alive inside the handler until
    // finished.
    auto promise = std::make_shared<QPromise<HttpReply>>();
    promise->start();
    auto timedOut = std::make_shared<bool>(false);
    if (call.timeoutMs > 0) {
        // A deadline, not an idle limit: a server that trickles bytes is cut off too.
        auto *deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
            *timedOut = true;
            // Aborting ends the reply, and its finished handler then sees the flag.
            reply->abort();
        });
        deadline->start(call.timeoutMs);
    }
    connect(reply, &QNetworkReply::finished, this, [reply, promise, timedOut] {
        // Deletion is deferred, as the reply is still read below.
        reply->deleteLater();
        HttpReply result;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The deadline is checked first, so an aborted reply counts as TimedOut even if headers
        // had come in; no status at all (refused, DNS, TLS) leaves Unreachable.
        if (*timedOut) {
            result.outcome = HttpReply::Outcome::TimedOut;
        } else if (status.isValid()) {
            // Any status counts, 4xx, 5xx and unfollowed 3xx included.
            result.outcome = HttpReply::Outcome::Answered;
            result.status = status.toInt();
            result.body = reply->readAll();
        }
        promise->addResult(result);
        promise->finish();
    });
    return promise->future();
}

} // namespace tamrik

#include "moc_httptransport.cpp"
