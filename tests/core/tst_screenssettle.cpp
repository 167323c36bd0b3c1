#include "core/frame/screenssettle.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "tests/support/routerclient.h"
#include "tests/support/standinroutes.h"

using namespace tamrik;

namespace {

RouteTable placeholderTable()
{
    RouteTable table;
    tamrik::test::registerStandInRoutes(table);
    return table;
}

// The base class is built before this member, so the router and cache the settler takes already
// exist.
struct Client : test::RouterClient
{
    explicit Client(std::optional<Role> role)
        : RouterClient(role, placeholderTable())
        , settle(router, cache)
    {}

    ScreensSettle settle;
};

} // namespace

class TestScreensSettle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInScreenIsReadyAtOnce();
    void frameWaitsForItsReads();
};

void TestScreensSettle::signInScreenIsReadyAtOnce()
{
    // No role, so the router is expected to land on sign-in.
    Client client(std::nullopt);
    QSignalSpy settled(&client.settle, &ScreensSettle::settled);
    client.router.start(client.context, Location(QStringLiteral("/")));
    QCOMPARE(client.router.view(), Router::View::SignIn);
    // Counted with no wait: the sign-in view settles during start itself.
    QCOMPARE(settled.count(), 1);
}

void TestScreensSettle::frameWaitsForItsReads()
{
    Client client(Role::Admin);
    QSignalSpy settled(&client.settle, &ScreensSettle::settled);
    QWidget screen;
    // The query below is parented to this shown widget.
    screen.show();
    QPromise<QJsonValue> answer;
    // Started but not finished, so the watched read stays in flight until the test answers it.
    answer.start();
    client.cache.watch(
        {"overview"}, [&answer] { return answer.future(); }, {}, &screen);
    // The read counts as in flight before the router starts.
    QCOMPARE(client.cache.readsInFlight(), 1);

    client.router.start(client.context, Location(QStringLiteral("/")));
    QCOMPARE(client.router.view(), Router::View::Frame);
    // Held for a good while past the quiet time: nothing may be announced with a read in flight.
    QVERIFY(!settled.wait(3 * ScreensSettle::kQuiet.count()));

    answer.addResult(QJsonValue(1));
    answer.finish();
    // Answering the only read lets the quiet time pass and the signal fire exactly once.
    QVERIFY(settled.wait());
    QCOMPARE(settled.count(), 1);
}

QTEST_MAIN(TestScreensSettle)
#include "tst_screenssettle.moc"
