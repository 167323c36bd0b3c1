/*
 * Runs a Python SMTP test server as a child process and collects what it reports. The constructor
 * turns the options into command-line flags and blocks on stdout until a ready event gives the
 * port. The server writes one JSON object per line. readOutput parses complete lines into sign-in
 * attempts and received mails, and received and signIns call it before returning their lists.
 * TestCertificate::make runs openssl to write a self-signed key and certificate for the server.
 */
#include "tests/server/mailserverprocess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUuid>

namespace tamrik::test {

namespace {

// Timeout in milliseconds for the server to start, for each wait for its output, and for openssl
// to finish.
constexpr int kStartMs = 15'000;

} // namespace

MailServerProcess::MailServerProcess(const Options &options)
{
    QStringList arguments{QStringLiteral(TAMRIK_SMTP_SERVER_SCRIPT),
                          QStringLiteral("--port"),
                          QString::number(options.port)};
    if (!options.certFile.isEmpty())
        arguments << QStringLiteral("--cert") << options.certFile << QStringLiteral("--key")
                  << options.keyFile;
    if (options.implicitTls)
        arguments << QStringLiteral("--implicit-tls");
    if (!options.user.isEmpty())
        arguments << QStringLiteral("--user") << options.user << QStringLiteral("--password")
                  << options.password;
    // stderr goes to the test's own stderr, so only event lines arrive on stdout.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TAMRIK_SYSTEM_PYTHON), arguments);
    if (!m_process.waitForStarted(kStartMs))
        qFatal("the test SMTP server did not start: %s", qPrintable(m_process.errorString()));
    // Loops until a ready event sets m_port; 15 seconds with no output ends the test run.
    while (m_port == 0) {
        if (!m_process.waitForReadyRead(kStartMs))
            qFatal("the test SMTP server did not report that it listens");
        readOutput();
    }
}

MailServerProcess::~MailServerProcess()
{
    m_process.kill();
    m_process.waitForFinished();
}

void MailServerProcess::readOutput()
{
    m_pending += m_process.readAllStandardOutput();
    // Only complete lines are handled; a partial line stays in m_pending until a later read brings
    // its newline.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        // A line that is not a JSON object yields an empty event whose kind matches nothing, so it
        // is dropped.
        const QJsonObject event = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        const QString kind = event.value(QStringLiteral("event")).toString();
        if (kind == QStringLiteral("ready")) {
            m_port = static_cast<quint16>(event.value(QStringLiteral("port")).toInt());
        } else if (kind == QStringLiteral("auth")) {
            m_signIns << SignInAttempt{event.value(QStringLiteral("login")).toString(),
                                       event.value(QStringLiteral("ok")).toBool(),
                                       event.value(QStringLiteral("tls")).toBool()};
        } else if (kind == QStringLiteral("message")) {
            QStringList recipients;
            for (const QJsonValue &recipient : event.value(QStringLiteral("recipients")).toArray())
                recipients << recipient.toString();
            m_received << ReceivedMail{event.value(QStringLiteral("mailFrom")).toString(),
                                       recipients,
                                       event.value(QStringLiteral("tls")).toBool(),
                                       event.value(QStringLiteral("login")).toString(),
                                       event.value(QStringLiteral("data")).toString().toUtf8()};
        }
    }
}

QList<ReceivedMail> MailServerProcess::received()
{
    // Reads only output that has already arrived and does not wait, so a caller polls until the
    // expected entries show up.
    readOutput();
    return m_received;
}

QList<SignInAttempt> MailServerProcess::signIns()
{
    readOutput();
    return m_signIns;
}

quint16 MailServerProcess::freePort()
{
    // Listening on port 0 lets the system choose a free port; the probe closes on return, leaving
    // that port unused.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free loopback port");
    return probe.serverPort();
}

TestCertificate TestCertificate::make(const QString &directory, const QString &subjectAltName)
{
    // A random name lets several certificates share one directory.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    TestCertificate made{QDir(directory).filePath(name + QStringLiteral("-cert.pem")),
                         QDir(directory).filePath(name + QStringLiteral("-key.pem"))};
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Makes a self-signed P-256 key and certificate, with the key unencrypted, valid for two days.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"),
                   QStringLiteral("-x509"),
                   QStringLiteral("-newkey"),
                   QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-nodes"),
                   QStringLiteral("-days"),
                   QStringLiteral("2"),
                   QStringLiteral("-subj"),
                   QStringLiteral("/CN=TAMRIK test mail server"),
                   QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + subjectAltName,
                   QStringLiteral("-keyout"),
                   made.keyFile,
                   QStringLiteral("-out"),
                   made.certFile});
    if (!openssl.waitForFinished(kStartMs) || openssl.exitCode() != 0)
        qFatal("openssl could not make a test certificate");
    return made;
}

} // namespace tamrik::test
