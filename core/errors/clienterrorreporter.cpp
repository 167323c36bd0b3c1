/*
 * Records client failures. Each one goes to the diagnostic log, and then a deduplicated,
 * size-capped JSON report is posted to /client-errors with the current access token. m_pending
 * counts reports in flight, so finishPending can wait for allSent while the program closes.
 */
#include "core/errors/clienterrorreporter.h"

#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/errors/diagnosticlog.h"
#include "core/session/session.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QTimer>

namespace tamrik {

ClientErrorReporter::ClientErrorReporter(HttpTransport &transport,
                                         Session &session,
                                         DiagnosticLog &log,
                                         QObject *parent)
    : QObject(parent)
    , m_transport(transport)
    , m_session(session)
    , m_log(log)
{}

QString ClientErrorReporter::currentRoute() const
{
    const QString route = m_routeSource ? m_routeSource() : QString();
    // Also gives "/" when no source has been set.
    return route.isEmpty() ? QStringLiteral("/") : route;
}

QString ClientErrorReporter::userAgent() const
{
    return QStringLiteral("TAMRIK/%1 Qt/%2 (%3; %4)")
        .arg(m_appVersion,
             QString::fromLatin1(qVersion()),
             QSysInfo::prettyProductName(),
             QSysInfo::currentCpuArchitecture())
        .left(kUserAgentLimit);
}

bool ClientErrorReporter::report(const std::exception_ptr &error, ErrorKind kind)
{
    // Refusals are dropped before anything is logged.
    if (isApiError(error))
        return false;
    return report(describeError(error), kind);
}

bool ClientErrorReporter::report(const ClientError &error, ErrorKind kind)
{
    const QString kindText = kindName(kind);
    QString entry = u'[' + kindText + QStringLiteral("] ") + error.message;
    if (!error.stack.isEmpty())
        entry += u'\n' + error.stack;
    m_log.write(entry);

    // The identity joins the kind, the message and the stack's second line: a stack of "Error\n at
    // f\n at g" gives " at f".
    const QString identity
        = QStringList{kindText, error.message, error.stack.section(u'\n', 1, 1)}.join(u'|');
    // Once kMaxIdentities identities are stored, no new failure is sent for the rest of the run,
    // though each one is still logged.
    if (m_identities.contains(identity) || m_identities.size() >= kMaxIdentities)
        return false;
    // The identity is stored before the session check, so a failure first seen while signed out is
    // not reported later in the run.
    m_identities.insert(identity);

    const std::optional<SessionRecord> session = m_session.currentSession();
    if (!session || session->accessToken.isEmpty())
        return false;

    QJsonObject body{{QStringLiteral("message"), error.message.left(kMessageLimit)},
                     {QStringLiteral("route"), currentRoute()},
                     {QStringLiteral("kind"), kindText},
                     {QStringLiteral("appVersion"), m_appVersion},
                     {QStringLiteral("userAgent"), userAgent()}};
    if (!error.stack.isEmpty())
        body.insert(QStringLiteral("stack"), error.stack.left(kStackLimit));

    HttpCall call;
    call.method = "POST";
    call.path = QStringLiteral("/client-errors");
    call.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    call.accessToken = session->accessToken;
    ++m_pending;
    // Each finished send lowers the count, whether it succeeded or failed, and allSent fires when
    // the last one ends.
    continueOn(this, m_transport.send(call), [this](const QFuture<HttpReply> &) {
        if (--m_pending == 0)
            Q_EMIT allSent();
    });
    return true;
}

void ClientErrorReporter::finishPending(int maxMs)
{
    // With no reports in flight there is nothing to wait for, and allSent would never come.
    if (m_pending == 0)
        return;
    QEventLoop loop;
    connect(this, &ClientErrorReporter::allSent, &loop, &QEventLoop::quit);
    // Whichever comes first, allSent or maxMs, ends the local loop.
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tamrik

#include "moc_clienterrorreporter.cpp"
