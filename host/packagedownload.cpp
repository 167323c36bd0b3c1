/*
 * Fetches a whole HTTP(S) body into memory and returns it as a future. The address is checked
 * first, and a refused address gives an already-failed future. drain appends each arrival to a
 * shared buffer and reports progress only while the status is 200. The finished handler rejects
 * errors and non-200 statuses, otherwise drains the rest and resolves with the body.
 */
#include "host/packagedownload.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>

#include <memory>
#include <stdexcept>

namespace tamrik {

namespace {

// Silence on the line this long fails the transfer.
constexpr int kTransferTimeoutMs = 30'000;

} // namespace

bool isSafeUpdateUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QHostAddress address(url.host());
    return url.host() == QLatin1String("localhost") || (!address.isNull() && address.isLoopback());
}

QFuture<QByteArray>
downloadBody(QNetworkAccessManager &network, const QUrl &url, DownloadListener listener)
{
    auto promise = std::make_shared<QPromise<QByteArray>>();
    promise->start();
    QFuture<QByteArray> future = promise->future();
    // The refusal happens before any request is made, and the future returned is already finished
    // with the error.
    if (!isSafeUpdateUrl(url)) {
        promise->setException(std::make_exception_ptr(
            std::runtime_error("refused an address that is neither https nor loopback: "
                               + url.toString().toStdString())));
        promise->finish();
        return future;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    // Redirects that would downgrade from https to http are not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    // The body buffer and the started flag are shared between the readyRead and finished handlers.
    auto body = std::make_shared<QByteArray>();
    auto started = std::make_shared<bool>(false);
    // Reads what has arrived; the listener hears only of a package being served.
    const auto drain = [reply, listener, body, started] {
        const QByteArray chunk = reply->readAll();
        body->append(chunk);
        // Bytes are still collected for a non-200 reply, but the listener stays silent and the
        // finished handler rejects it.
        if (!listener || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
            return;
        if (!*started) {
            *started = true;
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            // Started is sent once, before the first progress event, with the length only when the
            // server sent Content-Length.
            listener(DownloadEvent::started(length.isValid() ? std::optional(length.toLongLong())
                                                             : std::nullopt));
        }
        if (!chunk.isEmpty())
            listener(DownloadEvent::progress(chunk.size()));
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, drain);
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, listener, body, drain, promise] {
            // deleteLater defers deletion, so the reply stays usable for the rest of this handler.
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status != 200) {
                const QString why = reply->error() != QNetworkReply::NoError
                                        ? reply->errorString()
                                        : QStringLiteral("status %1").arg(status);
                promise->setException(std::make_exception_ptr(
                    std::runtime_error("download of " + reply->url().toString().toStdString()
                                       + " failed: " + why.toStdString())));
                promise->finish();
                return;
            }
            // Reads whatever arrived without a readyRead, so the body is complete before it is
            // handed over.
            drain();
            if (listener)
                listener(DownloadEvent::finished());
            promise->addResult(*body);
            promise->finish();
        });
    return future;
}

} // namespace tamrik
