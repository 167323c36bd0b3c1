/*
 * Drives HandOver first through a fake window set that logs each step with the manual clock's
 * time, then through the real main and splash windows. Each HandOver is built on a window set, a
 * ScreensReady flag and the clock, and started; after that, the tests move time only by advancing
 * the clock. Each run ends far past the last expected step, so the whole log can be compared. The
 * expected logs pin the order hide, fade, show, close and the delays between those steps, and the
 * finished signal must fire exactly once.
 */
#include "host/handover.h"
#include "host/hostwindows.h"
#include "host/mainwindow.h"
#include "host/screensready.h"
#include "host/splashwindow.h"
#include "tests/support/manualclock.h"

#include <QSignalSpy>
#include <QTest>

using namespace tamrik;

namespace {
// What the hand-over did and when, as "step@ms".
class RecordingWindows final : public HandOverWindows
{
public:
    // Holds a reference, so the clock must outlive this recorder; each entry is stamped with the
    // clock's elapsed time at the moment the call arrives.
    explicit RecordingWindows(const Clock &clock)
        : m_clock(clock)
    {}

    void hideMain() override { record(QStringLiteral("hide")); }
    void startSplashFade() override { record(QStringLiteral("fade")); }
    // The fade-in duration is part of the entry, so "show450" also checks that 450 ms is passed to
    // the main window.
    void showMain(int durationMs) override { record(QStringLiteral("show%1").arg(durationMs)); }
    void closeSplash() override { record(QStringLiteral("close")); }

    QStringList steps;

private:
    void record(const QString &step)
    {
        steps << QStringLiteral("%1@%2").arg(step).arg(m_clock.elapsedMs());
    }

    const Clock &m_clock;
};

// Counts the times a widget is shown.
class ShowCounter final : public QObject
{
public:
    int shows = 0;

protected:
    // Every event goes on to the base filter, which lets it through unchanged; only Show events
    // are counted, so one hide followed by one show still counts 1.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void orderAndTimings_data();
    void orderAndTimings();
    void startsOnce();
    void realWindows();
};

// The expected logs follow one rule. The fade comes at the later of 1800 ms and readiness plus 32
// ms, with readiness counting as 15000 ms when it comes later or never. The show comes 650 ms
// after the fade, and the close 450 ms after that. Example: ready at 1780 gives the fade at 1812,
// the show at 2462 and the close at 2912.
void TestHandOver::orderAndTimings_data()
{
    QTest::addColumn<int>("readyAtMs");
    QTest::addColumn<QStringList>("steps");

    // -1: the screens never become ready.
    QTest::addRow("fast start keeps the splash 1800 ms from start")
        << 300 << QStringList({"hide@0", "fade@1800", "show450@2450", "close@2900"});
    QTest::addRow("ready when the hand-over starts")
        << 0 << QStringList({"hide@0", "fade@1800", "show450@2450", "close@2900"});
    QTest::addRow("ready after the floor waits two frames only")
        << 5000 << QStringList({"hide@0", "fade@5032", "show450@5682", "close@6132"});
    QTest::addRow("ready just before the floor")
        << 1780 << QStringList({"hide@0", "fade@1812", "show450@2462", "close@2912"});
    QTest::addRow("no ready signal: shown after 15 s")
        << -1 << QStringList({"hide@0", "fade@15032", "show450@15682", "close@16132"});
    QTest::addRow("ready after the cap changes nothing")
        << 15500 << QStringList({"hide@0", "fade@15032", "show450@15682", "close@16132"});
}

void TestHandOver::orderAndTimings()
{
    QFETCH(int, readyAtMs);
    QFETCH(QStringList, steps);

    ManualClock clock;
    RecordingWindows windows(clock);
    ScreensReady ready;
    HandOver handOver(windows, ready, clock);
    QSignalSpy finished(&handOver, &HandOver::finished);

    // Zero means ready before start, so start() has to notice a flag that is already raised rather
    // than wait for a new signal.
    if (readyAtMs == 0)
        ready.raise();
    handOver.start();
    // A negative value skips this branch, so for -1 only the 15000 ms cap can end the wait.
    if (readyAtMs > 0) {
        clock.advance(readyAtMs);
        ready.raise();
        // A second raise is ignored.
        ready.raise();
    }
    // This is well past the latest expected step (16132 ms), so every step has happened before the
    // comparison.
    clock.advance(60000);

    QCOMPARE(windows.steps, steps);
    // Neither a duplicate raise nor a raise after the cap may produce a second finished.
    QCOMPARE(finished.count(), 1);
}

void TestHandOver::startsOnce()
{
    ManualClock clock;
    RecordingWindows windows(clock);
    ScreensReady ready;
    HandOver handOver(windows, ready, clock);
    handOver.start();
    // The second start must be ignored, so each step appears in the log only once.
    handOver.start();
    // Raised at 0 ms after the start, so the 1800 ms floor sets the fade.
    ready.raise();
    clock.advance(60000);
    QCOMPARE(windows.steps, QStringList({"hide@0", "fade@1800", "show450@2450", "close@2900"}));
}

// The same sequence on the real windows: the main window appears once, fades in and the splash
// goes last.
void TestHandOver::realWindows()
{
    ManualClock clock;
    MainWindow mainWindow;
    SplashWindow splash(false);
    splash.show();
    ShowCounter counter;
    mainWindow.installEventFilter(&counter);
    ScreensReady ready;
    HostWindows windows(mainWindow, splash);
    HandOver handOver(windows, ready, clock);

    handOver.start();
    // Ready at 300 ms, so by the rule above the fade starts at 1800, the main window shows at 2450
    // and the splash closes at 2900.
    clock.advance(300);
    ready.raise();
    // The clock is now at 1799 ms, one short of the fade.
    clock.advance(1499);
    QVERIFY(!mainWindow.isVisible());
    QVERIFY(splash.isVisible());
    QCOMPARE(splash.pageOpacity(), 1.0);

    clock.advance(1);
    // The splash opacity changes through the event loop, so this waits for it instead of checking
    // at once.
    QTRY_VERIFY(splash.pageOpacity() < 1.0);
    QVERIFY(!mainWindow.isVisible());

    // Now at 2450 ms: the main window is shown maximized and is still fading in while the splash
    // stays up.
    clock.advance(650);
    QVERIFY(mainWindow.isVisible());
    QVERIFY(mainWindow.windowOpacity() < 1.0);
    QVERIFY(mainWindow.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(splash.isVisible());
    QTRY_COMPARE(mainWindow.windowOpacity(), 1.0);

    // At 2900 ms the splash is gone, and the show count proves that the main window was shown
    // exactly once across the whole hand-over.
    clock.advance(450);
    QVERIFY(!splash.isVisible());
    QVERIFY(mainWindow.isVisible());
    QCOMPARE(counter.shows, 1);
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
