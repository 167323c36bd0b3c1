/*
 * Checks the idle sign-out timer against a hand-moved clock instead of real waiting. Each test
 * builds an Idle fixture whose clock lambda returns its mutable `now`. Advancing `now` and calling
 * checkDeadline then decides expiry the same way every run. Input events reach the timer because
 * it is installed as an event filter on a bare QObject. A QSignalSpy counts `expired`, so the
 * tests can see it fire once and then stay quiet until started again.
 */
#include "core/shell/idlesignout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace tamrik;
using namespace std::chrono_literals;

namespace {

// Fields are built in declaration order, so `idle` exists before the spy that connects to its
// signal; `window` is a bare QObject because the filter only needs events routed through
// something.
struct Idle
{
    // Installing the filter in the constructor body, after every field is built, routes each event
    // sent to `window` through idle's filter.
    Idle() { window.installEventFilter(&idle); }

    // Fake clock read through the lambda below; the lambda reads it on each call, so tests move
    // time by adding to it.
    std::chrono::milliseconds now{5'000};
    IdleSignOut idle{[this] {
        return now;
    }};
    QObject window;
    QSignalSpy expired{&idle, &IdleSignOut::expired};
};

// Builds one real Qt input event for a row name; any name not matched falls through to a wheel
// event, which is how the "scroll" row gets one.
std::unique_ptr<QEvent> eventOfKind(const QString &kind)
{
    if (kind == u"key press")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    if (kind == u"key release")
        return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    if (kind == u"pointer press")
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress,
                                             QPointF(4, 4),
                                             QPointF(4, 4),
                                             Qt::LeftButton,
                                             Qt::LeftButton,
                                             Qt::NoModifier);
    if (kind == u"pointer move")
        return std::make_unique<QMouseEvent>(QEvent::MouseMove,
                                             QPointF(4, 4),
                                             QPointF(4, 4),
                                             Qt::NoButton,
                                             Qt::NoButton,
                                             Qt::NoModifier);
    // An angle delta of (0, -120) is one wheel notch downward.
    return std::make_unique<QWheelEvent>(QPointF(4, 4),
                                         QPointF(4, 4),
                                         QPoint(),
                                         QPoint(0, -120),
                                         Qt::NoButton,
                                         Qt::NoModifier,
                                         Qt::NoScrollPhase,
                                         false);
}

} // namespace

class TestIdleSignOut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zeroNeverSignsOut();
    void expiresOnceAfterTheLimit();
    void activityRestartsTheCount_data();
    void activityRestartsTheCount();
    void changedLimitRestarts();
    void stoppedFrameDoesNotExpire();
};

void TestIdleSignOut::zeroNeverSignsOut()
{
    Idle idle;
    // A limit of 0 turns the timer off, so start leaves it not counting.
    idle.idle.setLimitMinutes(0);
    idle.idle.start();
    QVERIFY(!idle.idle.isCounting());
    // A whole day passes with no signal, and remaining() stays an empty optional.
    idle.now += 24h;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 0);
    QVERIFY(!idle.idle.remaining());
}

void TestIdleSignOut::expiresOnceAfterTheLimit()
{
    Idle idle;
    idle.idle.setLimitMinutes(5);
    idle.idle.start();
    // Right after start the full limit remains: 5 minutes as 300000 ms.
    QCOMPARE(idle.idle.remaining(), std::optional(std::chrono::milliseconds(5min)));

    // One millisecond short of the limit is still inside it; the next millisecond reaches it, so
    // expiry happens when elapsed equals the limit.
    idle.now += 5min - 1ms;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 0);
    idle.now += 1ms;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 1);

    // Signed out: nothing more until the frame opens again.
    idle.now += 10min;
    // Once expired the count stops, so ten more minutes add no second signal.
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 1);
    QVERIFY(!idle.idle.isCounting());
}

void TestIdleSignOut::activityRestartsTheCount_data()
{
    // Only deliberate input (key press, pointer press, scroll) restarts the count; key release and
    // pointer move must not.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("restarts");

    QTest::addRow("key press") << "key press" << true;
    QTest::addRow("pointer press") << "pointer press" << true;
    QTest::addRow("scroll") << "scroll" << true;
    QTest::addRow("key release") << "key release" << false;
    QTest::addRow("pointer move") << "pointer move" << false;
}

void TestIdleSignOut::activityRestartsTheCount()
{
    QFETCH(QString, kind);
    QFETCH(bool, restarts);

    Idle idle;
    idle.idle.setLimitMinutes(5);
    idle.idle.start();
    // The event lands 4 min after start, then 4 more pass: 8 min since start but 4 since the
    // event. A restarting event leaves 4 < 5 and nothing fires; otherwise 8 ≥ 5 fires once.
    idle.now += 4min;
    QCoreApplication::sendEvent(&idle.window, eventOfKind(kind).get());

    idle.now += 4min;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), restarts ? 0 : 1);
    if (restarts) {
        // One more minute makes 5 since the event, so it now fires.
        idle.now += 1min;
        idle.idle.checkDeadline();
        QCOMPARE(idle.expired.count(), 1);
    }
}

void TestIdleSignOut::changedLimitRestarts()
{
    Idle idle;
    idle.idle.setLimitMinutes(5);
    idle.idle.start();
    idle.now += 3min;
    // Changing the limit restarts from now: 3 min into a 5 min limit, raising it to 10 leaves the
    // full 10 min, not 7.
    idle.idle.setLimitMinutes(10);
    QCOMPARE(idle.idle.remaining(), std::optional(std::chrono::milliseconds(10min)));

    // Setting 0 mid-count stops counting, so an hour later nothing fires.
    idle.idle.setLimitMinutes(0);
    QVERIFY(!idle.idle.isCounting());
    idle.now += 1h;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 0);
}

void TestIdleSignOut::stoppedFrameDoesNotExpire()
{
    Idle idle;
    idle.idle.setLimitMinutes(1);
    idle.idle.start();
    // After stop, passing the one-minute limit twice over still gives no signal.
    idle.idle.stop();
    idle.now += 2min;
    idle.idle.checkDeadline();
    QCOMPARE(idle.expired.count(), 0);
}

QTEST_MAIN(TestIdleSignOut)
#include "tst_idlesignout.moc"
