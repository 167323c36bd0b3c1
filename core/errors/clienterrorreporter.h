#pragma once

#include "core/errors/clienterror.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>

namespace tamrik {

class DiagnosticLog;
class HttpTransport;
class Session;

// Logs every failure of the client itself and sends a short report of it to the server: each
// distinct failure once per run, at most kMaxIdentities in all, and only while someone is
// signed in. Server refusals (ApiError) are neither logged nor reported here.
class ClientErrorReporter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientErrorReporter)

public:
    static constexpr int kMaxIdentities = 20;
    static constexpr qsizetype kMessageLimit = 1000;
    static constexpr qsizetype kStackLimit = 8000;
    static constexpr qsizetype kUserAgentLimit = 300;

    ClientErrorReporter(HttpTransport &transport,
                        Session &session,
                        DiagnosticLog &log,
                        QObject *parent = nullptr);

    // The version the host reported at start; "unknown" until then.
    const QString &appVersion() const { return m_appVersion; }
    void setAppVersion(const QString &version) { m_appVersion = version; }
    // The current location (path and query); "/" when the source gives none.
    QString currentRoute() const;
    void setRouteSource(std::function<QString()> source) { m_routeSource = std::move(source); }
    QString userAgent() const;

    // True when a report went out.
    bool report(const ClientError &error, ErrorKind kind);
    // ApiErrors are ignored: they are the server's refusals, not faults of the client.
    bool report(const std::exception_ptr &error, ErrorKind kind);

    // Keeps the program alive up to maxMs for reports still on their way (used while closing).
    void finishPending(int maxMs);

Q_SIGNALS:
    void allSent();

private:
    HttpTransport &m_transport;
    Session &m_session;
    DiagnosticLog &m_log;
    QString m_appVersion = QStringLiteral("unknown");
    std::function<QString()> m_routeSource;
    QSet<QString> m_identities;
    int m_pending = 0;
};

} // namespace tamrik
