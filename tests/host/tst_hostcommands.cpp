/*
 * Tests HostCommands against a scripted hardware probe. Command names must match exactly, and
 * device_name answers from the environment before invoke returns. device_hardware runs the probe
 * off the calling thread, so two calls can overlap. Results come back as QFuture values, and a
 * failed command carries a HostCommandError.
 */
#include "host/hardwareprobe.h"
#include "host/hostcommanderror.h"
#include "host/hostcommands.h"
#include "host/keychainstore.h"

#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace tamrik;

namespace {
// Answers a fixed line and remembers the threads it was called on. Each call waits at the gate
// until the test opens it, so calls can be seen running side by side.
class ScriptedProbe final : public HardwareProbe
{
public:
    // Called at the same time from worker threads, so the thread list is guarded. Releasing
    // entered tells the test this call has started, and gate holds the call until the test
    // releases it.
    QByteArray rawOutput() override
    {
        {
            QMutexLocker lock(&mutex);
            threads << QThread::currentThread();
        }
        entered.release();
        gate.acquire();
        return output;
    }

    QByteArray output;
    QSemaphore entered;
    QSemaphore gate;
    QMutex mutex;
    QList<QThread *> threads;
};
} // namespace

class TestHostCommands : public QObject
{
    Q_OBJECT

private slots:
    void unknownCommandsFail_data();
    void unknownCommandsFail();
    void deviceNameAnswersAtOnce();
    void deviceHardwareRunsOnWorkers();

private:
    // Needed only to build HostCommands; none of these tests save or load through it.
    KeychainStore m_store{QStringLiteral("com.tamrik.app.test-unused")};
    ScriptedProbe m_probe;
};

void TestHostCommands::unknownCommandsFail_data()
{
    QTest::addColumn<QString>("command");
    QTest::addRow("other name") << "session_delete";
    QTest::addRow("wrong case") << "SESSION_LOAD";
    // Names are matched exactly, so a different case or a trailing space each make a command
    // unknown.
    QTest::addRow("trailing space") << "device_hardware ";
    QTest::addRow("empty") << "";
}

void TestHostCommands::unknownCommandsFail()
{
    QFETCH(QString, command);
    HostCommands commands(m_store, m_probe);
    QFuture<QJsonValue> result = commands.invoke(command);
    // The error travels inside the future, so waiting on it rethrows HostCommandError.
    QVERIFY_THROWS_EXCEPTION(HostCommandError, result.waitForFinished());
}

void TestHostCommands::deviceNameAnswersAtOnce()
{
    // device_name is expected to echo this variable; it is removed afterward so later tests see
    // the environment as it was.
    qputenv("COMPUTERNAME", "COUNTER-2");
    HostCommands commands(m_store, m_probe);
    QFuture<QJsonValue> result = commands.invoke(QStringLiteral("device_name"));
    // The future is finished before any event loop has run, so the name is produced synchronously.
    QVERIFY(result.isFinished());
    QCOMPARE(result.result(), QJsonValue("COUNTER-2"));
    qunsetenv("COMPUTERNAME");
}

void TestHostCommands::deviceHardwareRunsOnWorkers()
{
    m_probe.output = "PF3ABC12|00-1A-2B-3C-4D-5E\r\n";
    HostCommands commands(m_store, m_probe);
    QFuture<QJsonValue> first = commands.invoke(QStringLiteral("device_hardware"));
    QFuture<QJsonValue> second = commands.invoke(QStringLiteral("device_hardware"));

    // Both probes are running while this thread goes on.
    QVERIFY(m_probe.entered.tryAcquire(2, 5000));
    // Both probes are blocked at the gate, so the first result cannot be ready yet; releasing two
    // permits lets both return.
    QVERIFY(!first.isFinished());
    m_probe.gate.release(2);

    const QJsonValue expected(QJsonObject{{"serial", "PF3ABC12"}, {"mac", "00:1a:2b:3c:4d:5e"}});
    QCOMPARE(first.result(), expected);
    QCOMPARE(second.result(), expected);
    QCOMPARE(m_probe.threads.size(), 2);
    // Two recorded threads, neither of them the test's own, show that each call ran on a worker.
    QVERIFY(!m_probe.threads.contains(QThread::currentThread()));
}

QTEST_GUILESS_MAIN(TestHostCommands)
#include "tst_hostcommands.moc"
