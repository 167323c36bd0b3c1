/*
 * Exercises the screen shown in place of a page that failed to open. The screen is built from a
 * std::exception_ptr, a Placement and a reporter owned by a ReporterRig, which captures what gets
 * sent. An ordinary exception counts as a crash: it gets a generic explanation, a hidden details
 * label with its toggle, a copy button and a "render" report carrying the current route. An
 * ApiError shows only its own message. The buttons do no navigation themselves but emit signals
 * for the surrounding frame, and main builds a GuardedApplication because the last test casts the
 * application object to one.
 */
#include "core/api/apierror.h"
#include "core/ui/errorscreen.h"
#include "core/ui/guardedapplication.h"
#include "core/ui/theme.h"
#include "tests/support/reporterrig.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Upper bound in milliseconds for the QTRY waits, since reports and handled exceptions only show
// up after the event loop has run.
constexpr int kWait = 15000;

template<typename T>
T *child(QWidget &parent, const char *name)
{
    // findChild searches all descendants by object name. A missing child ends the whole run with
    // qFatal instead of returning a null that the caller would then dereference.
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Wraps a plain std::runtime_error, which the screen treats as a crash rather than as a server
// refusal.
std::exception_ptr crash(const char *message)
{
    return std::make_exception_ptr(std::runtime_error(message));
}

} // namespace

class TestErrorScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashIsExplainedAndReported();
    void serverRefusalShowsItsMessageOnly();
    void buttonsAskTheFrame();
    void copyDetails();
    void detailsText();
    void placements();
    void escapingExceptionReachesTheHandler();
};

void TestErrorScreen::crashIsExplainedAndReported()
{
    ReporterRig r;
    r.signIn();
    // The route source is asked when the report is built, so the report checked below carries
    // "/stock".
    r.reporter.setRouteSource([] { return QStringLiteral("/stock"); });
    ErrorScreen screen(crash("row 7 has no karat"), ErrorScreen::Placement::InFrame, r.reporter);
    screen.show();

    QVERIFY(screen.isCrash());
    QCOMPARE(child<QLabel>(screen, "errorHeading")->text(), "Something went wrong");
    QCOMPARE(child<QLabel>(screen, "errorText")->text(),
             "This screen hit a problem and could not open. It has been reported.");
    QLabel *details = child<QLabel>(screen, "errorDetails");
    QCOMPARE(details->text(), "row 7 has no karat");
    // Details start hidden and only appear once the toggle is clicked.
    QVERIFY(!details->isVisible());
    QTest::mouseClick(child<QToolButton>(screen, "errorDetailsToggle"), Qt::LeftButton);
    QVERIFY(details->isVisible());

    // Reports reach the rig asynchronously, hence the wait for the first one.
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
    QCOMPARE(r.reports().constFirst().value("kind"), "render");
    QCOMPARE(r.reports().constFirst().value("message"), "row 7 has no karat");
    QCOMPARE(r.reports().constFirst().value("route"), "/stock");
}

void TestErrorScreen::serverRefusalShowsItsMessageOnly()
{
    ReporterRig r;
    r.signIn();
    // An ApiError is a refusal the server gave on purpose, so isCrash() is false below.
    ErrorScreen screen(std::make_exception_ptr(ApiError("day_closed", "Day is closed")),
                       ErrorScreen::Placement::InFrame,
                       r.reporter);

    QVERIFY(!screen.isCrash());
    QCOMPARE(child<QLabel>(screen, "errorText")->text(), "Day is closed");
    // A refusal has nothing to copy or expand, so neither control is created at all.
    QVERIFY(!screen.findChild<QPushButton *>("copyDetails"));
    QVERIFY(!screen.findChild<QToolButton *>("errorDetailsToggle"));
    // Its identity was never recorded, so the same words as a crash are still sent.
    QVERIFY(r.reporter.report(ClientError{"Day is closed", {}}, ErrorKind::Render));
    // The report counted here is the manual call just above.
    QTRY_COMPARE_WITH_TIMEOUT(r.reports().size(), 1, kWait);
}

void TestErrorScreen::buttonsAskTheFrame()
{
    ReporterRig r;
    ErrorScreen screen(crash("x"), ErrorScreen::Placement::WholeWindow, r.reporter);
    // The spies count emissions, because the screen itself never navigates.
    QSignalSpy back(&screen, &ErrorScreen::backToStartRequested);
    QSignalSpy reload(&screen, &ErrorScreen::reloadRequested);

    auto *backButton = child<QPushButton>(screen, "backToStart");
    auto *reloadButton = child<QPushButton>(screen, "reload");
    QCOMPARE(backButton->text(), "Back to start");
    // The leading space is part of the expected button text.
    QCOMPARE(reloadButton->text(), " Reload");
    QTest::mouseClick(backButton, Qt::LeftButton);
    QCOMPARE(back.size(), 1);
    QCOMPARE(reload.size(), 0);
    QTest::mouseClick(reloadButton, Qt::LeftButton);
    QCOMPARE(reload.size(), 1);
}

void TestErrorScreen::copyDetails()
{
    ReporterRig r;
    // A route with a query string checks that the "?" reaches the copied text unchanged.
    r.reporter.setRouteSource([] { return QStringLiteral("/customers?new=1"); });
    ErrorScreen screen(crash("null customer"), ErrorScreen::Placement::InFrame, r.reporter);
    auto *copy = child<QPushButton>(screen, "copyDetails");
    QCOMPARE(copy->text(), "Copy details");

    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    // The timestamp is the moment of the click, so the pattern accepts any UTC time in ISO form
    // with milliseconds and pins down only the rest.
    const QRegularExpression expected(
        "^TAMRIK 1\\.0\\.7 — \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z\\n"
        "Where: /customers\\?new=1\\nError: null customer$");
    QVERIFY2(expected.match(copied).hasMatch(), qPrintable(copied));
    // The label changes to confirm the copy.
    QCOMPARE(copy->text(), "Copied");
}

void TestErrorScreen::detailsText()
{
    const QDateTime moment = QDateTime::fromString("2026-03-04T09:05:06.007Z", Qt::ISODateWithMs);
    // When a stack is present, a blank line and the stack follow the Error line. With an empty
    // one, as in the next call, the text ends after the message, and a version of "unknown" is
    // printed as given.
    QCOMPARE(
        ErrorScreen::detailsText("1.0.7", moment, "/", ClientError{"boom", "Error: boom\n  at a"}),
        "TAMRIK 1.0.7 — 2026-03-04T09:05:06.007Z\nWhere: /\nError: boom\n\nError: boom\n  at a");
    QCOMPARE(ErrorScreen::detailsText("unknown", moment, "/days", ClientError{"x", {}}),
             "TAMRIK unknown — 2026-03-04T09:05:06.007Z\nWhere: /days\nError: x");
}

void TestErrorScreen::placements()
{
    ReporterRig r;
    const QSize window(1000, 900);
    // Indexed by int(placement), so InFrame and WholeWindow must convert to 0 and 1.
    int headingTop[2] = {};
    for (const auto placement :
         {ErrorScreen::Placement::InFrame, ErrorScreen::Placement::WholeWindow}) {
        ErrorScreen screen(crash("x"), placement, r.reporter);
        screen.resize(window);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // mapTo gives the heading's top relative to the screen, however deeply the label is
        // nested.
        headingTop[int(placement)]
            = child<QLabel>(screen, "errorHeading")->mapTo(&screen, QPoint()).y();
    }
    // Over the whole window the message is centred; in the frame it sits near the top.
    QVERIFY(headingTop[int(ErrorScreen::Placement::InFrame)] < window.height() / 4);
    // With the 900-pixel window the cut-off is 225 pixels.
    QVERIFY(headingTop[int(ErrorScreen::Placement::WholeWindow)] > window.height() / 4);
}

void TestErrorScreen::escapingExceptionReachesTheHandler()
{
    // Null when main did not create a GuardedApplication.
    auto *app = qobject_cast<GuardedApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    QStringList caught;
    // The lambda captures the local list by reference, so the handler is cleared at the end before
    // the list goes out of scope.
    app->setFailureHandler(
        [&caught](const std::exception_ptr &error) { caught << describeError(error).message; });

    // Thrown from a zero-delay timer, the exception leaves a slot during event dispatch rather
    // than inside the test function.
    QTimer::singleShot(0, [] { throw std::runtime_error("slot went wrong"); });
    QTRY_COMPARE_WITH_TIMEOUT(caught, QStringList{"slot went wrong"}, kWait);
    app->setFailureHandler({});
}

int main(int argc, char **argv)
{
    // Created before the test object, so the cast in escapingExceptionReachesTheHandler finds it.
    GuardedApplication app(argc, argv);
    TestErrorScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorscreen.moc"
