/*
 * Exercises the client error reporter through a rig that supplies a session, a capturing server
 * and a readable diagnostic log. Most tests report errors, poll until the captured JSON bodies
 * arrive, and then check what was sent, what was held back and what reached the log. report()
 * returns whether an error will be sent. It refuses duplicates of an identity, anything past
 * twenty identities, anything before sign-in and server refusal errors. The data-driven describe
 * cases pin how any thrown value becomes a message, and the last test checks that the log file
 * rolls over.
 */
#include "core/api/apierror.h"
#include "core/errors/backgroundfailures.h"
#include "core/errors/clienterror.h"
#include "core/errors/clienterrorreporter.h"
#include "core/errors/diagnosticlog.h"
#include "tests/support/reporterrig.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Upper bound in milliseconds for every asynchronous wait, so a slow run fails after fifteen
// seconds instead of hanging.
constexpr int kWait = 15000;

// A thrown value that derives from no exception class, used to reach the fallback that names the
// type.
struct ThrownThing
{};

// An exception whose what() is empty, so the describer cannot use it and must fall back to the
// type name.
class SilentError : public std::exception
{
public:
    const char *what() const noexcept override { return ""; }
};

// Packs any value as though it had been thrown, which lets report() and describeError() be fed
// plain strings, JSON values and unrelated types as well as exceptions.
template<typename E>
std::exception_ptr thrown(E error)
{
    return std::make_exception_ptr(std::move(error));
}

} // namespace

class TestClientErrorReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportContents();
    void sameErrorIsSentOnce();
    void twentyIdentitiesAtMost();
    void nothingIsSentWithoutSession();
    void longMessageIsCutButIdentityIsWhole();
    void serverRefusalsAreNotReported();
    void refusedReportIsNotRefreshed();
    void closingWaitsForReportsOnTheirWay();
    void failedBackgroundWork();
    void describe_data();
    void describe();
    void logRollsOver();
};

// Each body field must match the report exactly, except userAgent, which only has to be non-empty
// and at most 300 characters.
void TestClientErrorReporter::reportContents()
{
    ReporterRig r;
    r.signIn();
    r.reporter.setRouteSource([] { return QStringLiteral("/customers?new=1"); });

    QVERIFY(r.reporter.report(ClientError{"boom", "Error: boom\n    at drawRow\n    at paint"},
                              ErrorKind::Render));
    // Sending is asynchronous, so the test polls the captured bodies rather than reading them
    // straight after report().
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
    const QJsonObject body = r.reports().constFirst();
    QCOMPARE(body.value("message"), "boom");
    QCOMPARE(body.value("stack"), "Error: boom\n    at drawRow\n    at paint");
    QCOMPARE(body.value("route"), "/customers?new=1");
    QCOMPARE(body.value("kind"), "render");
    QCOMPARE(body.value("appVersion"), "1.0.7");
    QVERIFY(!body.value("userAgent").toString().isEmpty());
    QVERIFY(body.value("userAgent").toString().size() <= 300);

    // The bearer token and device id come from the signed-in session, not from the error.
    const CapturedRequest sent = r.server.requests().constFirst();
    QCOMPARE(sent.header("authorization"), "Bearer access-7");
    QCOMPARE(sent.header("content-type"), "application/json");
    QCOMPARE(sent.header("x-device-id"), "dev-9");
    // The log entry is the kind in brackets, the message, then the stack, and the token must never
    // appear in the log.
    QVERIFY(r.logText().contains("[render] boom\nError: boom\n    at drawRow"));
    QVERIFY(!r.logText().contains("access-7"));

    // With no route source the route falls back to "/", and an empty stack is left out of the body
    // rather than sent as an empty field.
    r.reporter.setRouteSource({});
    QVERIFY(r.reporter.report(ClientError{"other", {}}, ErrorKind::Uncaught));
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 2, kWait);
    QCOMPARE(r.reports().at(1).value("route"), "/");
    QVERIFY(!r.reports().at(1).contains("stack"));
}

void TestClientErrorReporter::sameErrorIsSentOnce()
{
    ReporterRig r;
    r.signIn();

    QVERIFY(r.reporter.report(thrown(std::runtime_error("same")), ErrorKind::Uncaught));
    QVERIFY(!r.reporter.report(thrown(std::runtime_error("same")), ErrorKind::Uncaught));
    // The identity is kind, message and the second stack line.
    QVERIFY(r.reporter.report(thrown(std::runtime_error("same")), ErrorKind::Rejection));
    // The earlier thrown error has no stack, so its second stack line differs from "  at a" and
    // this report counts as new. The next report shares "  at a" and is refused even though its
    // stack is longer.
    QVERIFY(r.reporter.report(ClientError{"same", "Error\n  at a"}, ErrorKind::Uncaught));
    QVERIFY(!r.reporter.report(ClientError{"same", "Error\n  at a\n  at b"}, ErrorKind::Uncaught));
    // Three bodies arrive: the first uncaught report, the rejection and the report with a stack.
    // The log still counts all four uncaught reports, so refused duplicates are logged but not
    // sent.
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 3, kWait);
    QCOMPARE(r.logText().count("[uncaught] same"), 4);
}

void TestClientErrorReporter::twentyIdentitiesAtMost()
{
    ReporterRig r;
    r.signIn();
    // Twenty-five distinct messages go in; only "error 0" to "error 19" are accepted. After that
    // even a known identity is refused.
    int accepted = 0;
    for (int i = 0; i < 25; ++i)
        accepted += r.reporter.report(ClientError{QStringLiteral("error %1").arg(i), {}},
                                      ErrorKind::Uncaught);
    QCOMPARE(accepted, 20);
    QVERIFY(!r.reporter.report(ClientError{"error 0", {}}, ErrorKind::Uncaught));
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 20, kWait);
    QSet<QString> messages;
    for (const QJsonObject &body : r.reports())
        messages.insert(body.value("message").toString());
    QVERIFY(messages.contains("error 19"));
    QVERIFY(!messages.contains("error 20"));
}

void TestClientErrorReporter::nothingIsSentWithoutSession()
{
    ReporterRig r;
    // Before sign-in the error is logged but not sent. Its identity is still remembered, so the
    // same error after sign-in is refused.
    QVERIFY(!r.reporter.report(ClientError{"early", {}}, ErrorKind::Uncaught));
    QVERIFY(r.logText().contains("[uncaught] early"));

    r.signIn();
    QVERIFY(!r.reporter.report(ClientError{"early", {}}, ErrorKind::Uncaught));
    QVERIFY(r.reporter.report(ClientError{"later", {}}, ErrorKind::Uncaught));
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
    QCOMPARE(r.reports().constFirst().value("message"), "later");
}

void TestClientErrorReporter::longMessageIsCutButIdentityIsWhole()
{
    ReporterRig r;
    r.signIn();
    // Both messages are 5000 characters long and differ only in the last one. Identity uses the
    // whole message, so both are accepted, while each sent body is cut to 1000 characters and the
    // stack to 8000.
    const QString first = QString(4999, u'x') + u'1';
    const QString second = QString(4999, u'x') + u'2';
    QVERIFY(r.reporter.report(ClientError{first, QString(9000, u's')}, ErrorKind::Uncaught));
    QVERIFY(r.reporter.report(ClientError{second, {}}, ErrorKind::Uncaught));
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 2, kWait);
    int stacks = 0;
    for (const QJsonObject &body : r.reports()) {
        QCOMPARE(body.value("message").toString(), QString(1000, u'x'));
        if (body.contains("stack")) {
            QCOMPARE(body.value("stack").toString(), QString(8000, u's'));
            ++stacks;
        }
    }
    QCOMPARE(stacks, 1);
}

void TestClientErrorReporter::serverRefusalsAreNotReported()
{
    ReporterRig r;
    r.signIn();
    // A server refusal (ApiError) returns false and its text never reaches the log; a later
    // ordinary error is still sent.
    QVERIFY(!r.reporter.report(thrown(ApiError("forbidden", "Not allowed")), ErrorKind::Rejection));
    QVERIFY(r.reporter.report(thrown(std::logic_error("after")), ErrorKind::Rejection));
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
    QVERIFY(!r.logText().contains("Not allowed"));
}

void TestClientErrorReporter::refusedReportIsNotRefreshed()
{
    ReporterRig r;
    // The report is answered with 401 and a refresh would fail. The test proves the reporter makes
    // no refresh attempt, so the session stays signed in and allSent fires after the single post.
    r.server.on("POST", "/client-errors", CannedAnswer{401, R"({"code":"expired"})"});
    r.server.on("POST", "/auth/refresh", CannedAnswer{400, R"({"code":"bad"})"});
    r.signIn();
    QSignalSpy sent(&r.reporter, &ClientErrorReporter::allSent);
    QVERIFY(r.reporter.report(ClientError{"x", {}}, ErrorKind::Uncaught));
    QVERIFY(sent.wait(kWait));
    QCOMPARE(r.server.count("POST", "/client-errors"), 1);
    QCOMPARE(r.server.count("POST", "/auth/refresh"), 0);
    QVERIFY(r.session.currentSession());
}

void TestClientErrorReporter::closingWaitsForReportsOnTheirWay()
{
    ReporterRig r;
    r.server.on("POST", "/client-errors", CannedAnswer{204, {}, 400});
    r.signIn();
    QSignalSpy sent(&r.reporter, &ClientErrorReporter::allSent);
    QVERIFY(r.reporter.report(ClientError{"while closing", {}}, ErrorKind::Uncaught));
    // finishPending must handle the report already in flight before it returns, because the spy is
    // read with no further waiting.
    r.reporter.finishPending(kWait);
    QCOMPARE(sent.size(), 1);
}

void TestClientErrorReporter::failedBackgroundWork()
{
    ReporterRig r;
    r.signIn();

    // Builds a future that fails only on a later event-loop turn, through a queued call.
    // reportFailures therefore attaches to a future that is still running. The shared pointer
    // keeps the promise alive until that call runs.
    const auto failing = [](std::exception_ptr error) {
        auto promise = std::make_shared<QPromise<int>>();
        promise->start();
        QFuture<int> future = promise->future();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [promise, error] {
                promise->setException(error);
                promise->finish();
            },
            Qt::QueuedConnection);
        return future;
    };

    QFuture<int> crashed
        = reportFailures(failing(thrown(std::runtime_error("lost pointer"))), r.reporter);
    QFuture<int> refused
        = reportFailures(failing(thrown(ApiError("closed", "Day is closed"))), r.reporter);
    // Both futures still rethrow their own exceptions to the caller. Only the non-ApiError failure
    // is reported, and it is reported with kind rejection.
    QTRY_VERIFY_WITH_TIMEOUT(crashed.isFinished() && refused.isFinished(), kWait);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, crashed.waitForFinished());
    QVERIFY_THROWS_EXCEPTION(ApiError, refused.waitForFinished());
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
    QCOMPARE(r.reports().constFirst().value("kind"), "rejection");
    QCOMPARE(r.reports().constFirst().value("message"), "lost pointer");
}

void TestClientErrorReporter::describe_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("message");

    QTest::addRow("standard exception") << thrown(std::runtime_error("disk full")) << "disk full";
    // The expected text is the type's demangled name, including its anonymous-namespace qualifier.
    QTest::addRow("empty message gives the type name")
        << thrown(SilentError()) << "(anonymous namespace)::SilentError";
    QTest::addRow("thrown text") << thrown(QStringLiteral("plain words")) << "plain words";
    QTest::addRow("thrown C text") << thrown("c words") << "c words";
    QTest::addRow("thrown JSON object")
        << thrown(QJsonValue(QJsonObject{{"a", 1}})) << QString(R"({"a":1})");
    // A compact JSON array holding a 600-character string starts with the two characters [" and is
    // cut to 500 characters, leaving 498 letters.
    QTest::addRow("thrown long JSON text cut to 500")
        << thrown(QJsonValue(QJsonArray{QString(600, u'j')}))
        << (QStringLiteral("[\"") + QString(498, u'j'));
    QTest::addRow("anything else gives its type")
        << thrown(ThrownThing{}) << "(anonymous namespace)::ThrownThing";
}

void TestClientErrorReporter::describe()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, message);
    QCOMPARE(describeError(error).message, message);
}

void TestClientErrorReporter::logRollsOver()
{
    QTemporaryDir folder;
    DiagnosticLog log(folder.filePath("tamrik.log"));
    // Twenty entries of 64K characters each force several rollovers. Both files must stay within
    // kMaxBytes, and no .4 file may appear, which bounds how many rolled files are kept.
    const QString entry(64 * 1024, u'e');
    for (int i = 0; i < 20; ++i)
        log.write(entry);
    QVERIFY(QFile::exists(folder.filePath("tamrik.log.1")));
    QVERIFY(QFileInfo(folder.filePath("tamrik.log")).size() <= DiagnosticLog::kMaxBytes);
    QVERIFY(QFileInfo(folder.filePath("tamrik.log.1")).size() <= DiagnosticLog::kMaxBytes);
    QVERIFY(!QFile::exists(folder.filePath("tamrik.log.4")));
}

// Registers exception_ptr with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::exception_ptr)

QTEST_GUILESS_MAIN(TestClientErrorReporter)
#include "tst_clienterrorreporter.moc"
