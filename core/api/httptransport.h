#pragma once

#include "core/session/deviceidentity.h"

#include <QByteArray>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <optional>

namespace tamrik {

// One HTTP exchange with the company server, as the transport saw it.
struct HttpReply
{
    enum class Outcome { Answered, TimedOut, Unreachable };

    Outcome outcome = Outcome::Unreachable;
    int status = 0;
    QByteArray body;
};

struct HttpCall
{
    QByteArray method = "GET";
    // Begins with "/"; may carry a query string.
    QString path;
    std::optional<QByteArray> body;
    // A deadline for the whole exchange; 0 waits for as long as it takes.
    int timeoutMs = 0;
    HeaderList extraHeaders;
    // Sent as "Bearer <token>" when not empty.
    QString accessToken;
};

// The one network access manager of the client. Every call carries "content-type"
// "application/json" and the device headers; redirects are never followed and nothing is retried.
class HttpTransport final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpTransport)

public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit HttpTransport(QString baseUrl, QObject *parent = nullptr);

    const QString &baseUrl() const { return m_baseUrl; }
    // Calls sent from now on go to this server; those in flight finish where they went.
    void setBaseUrl(QString baseUrl);
    // The wait of every call that names none, the token refresh included.
    int defaultTimeoutMs() const { return m_defaultTimeoutMs; }
    void setDefaultTimeoutMs(int timeoutMs) { m_defaultTimeoutMs = timeoutMs; }

    const DeviceIdentity &deviceIdentity() const { return m_device; }
    void setDeviceIdentity(const DeviceIdentity &identity) { m_device = identity; }

    // Never fails: every way an exchange can end is an HttpReply.
    QFuture<HttpReply> send(const HttpCall &call);

private:
    QString m_baseUrl;
    int m_defaultTimeoutMs = kDefaultTimeoutMs;
    DeviceIdentity m_device;
    QNetworkAccessManager m_network;
};

} // namespace tamrik
