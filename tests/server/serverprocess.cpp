/*
 * Runs the real server binary as a child process on a loopback port the system picks, and learns
 * that port from the server's startup log on standard error. On destruction it asks the server to
 * stop, kills it only if it does not stop in time, and then checks its exit. A prior kill() skips
 * all of that.
 */
#include "tests/server/serverprocess.h"

#include <QRegularExpression>

#include "tests/support/serverexit.h"

namespace tamrik::test {

namespace {

// Upper bound for each wait on the process, in milliseconds.
constexpr int kWaitMs = 60'000;

} // namespace

ServerProcess::ServerProcess(const QString &databaseUrl, const QString &dataDir)
{
    m_process.setReadChannel(QProcess::StandardError); // where "Serving on" is logged
    m_process.start(qEnvironmentVariable("TAMRIK_SERVER_BINARY"),
                    {QStringLiteral("--listen"),
                     QStringLiteral("127.0.0.1:0"),
                     QStringLiteral("--database"),
                     databaseUrl,
                     QStringLiteral("--data-dir"),
                     dataDir});
    static const QRegularExpression serving(QStringLiteral("Serving on http://127.0.0.1:(\\d+)"));
    QByteArray logged;
    QRegularExpressionMatch match;
    // Reads standard error until the serving line with its port appears or the process ends. If
    // the process ends first, everything it logged goes into the fatal message.
    while (!(match = serving.match(QString::fromUtf8(logged))).hasMatch()
           && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(kWaitMs);
        logged += m_process.readAllStandardError();
    }
    if (!match.hasMatch())
        qFatal("the server did not start: %s", logged.constData());
    setPort(match.captured(1).toInt());
}

ServerProcess::~ServerProcess()
{
    if (m_killed)
        return;
    // terminate() asks the process to stop. kill() is used only if it is still running after the
    // wait.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kWaitMs))
            m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }
    requireCleanExit(m_process, m_process.readAllStandardError());
}

bool ServerProcess::kill()
{
    m_killed = true;
    m_process.kill();
    return m_process.waitForFinished(kWaitMs);
}

} // namespace tamrik::test
