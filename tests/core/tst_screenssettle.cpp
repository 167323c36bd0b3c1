#include "core/frame/screenssettle.h"

#include <QPromise>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/appcontext.h"
#include "core/router/placeholderroutes.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "tests/support/fakeauthstate.h"

using namespace tamrik;

namespace {

struct Client
{
    explicit Client(std::optional<Role> role)
        : settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
        , auth(role)
        , shell(settings)
        , router(routes(), auth)
        , context{.router = router,
                  .auth = auth,
                  .shell = shell,
                  .appearance = appearance,
                  .cache = &cache}
        , settle(router, cache)
    {}

    static RouteTable routes()
    {
        RouteTable table;
        registerPlaceholderRoutes(table);
        return table;
    }

    QTemporaryDir dir;
    QSettings settings;
    FakeAuthState auth;
    Shell shell;
    Appearance appearance;
    Router router;
    ReadCache cache;
    AppContext context;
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
    Client client(std::nullopt);
    QSignalSpy settled(&client.settle, &ScreensSettle::settled);
    client.router.start(client.context, Location(QStringLiteral("/")));
    QCOMPARE(client.router.view(), Router::View::SignIn);
    QCOMPARE(settled.count(), 1);
}

void TestScreensSettle::frameWaitsForItsReads()
{
    Client client(Role::Admin);
    QSignalSpy settled(&client.settle, &ScreensSettle::settled);
    QWidget screen;
    screen.show();
    QPromise<QJsonValue> answer;
    answer.start();
    client.cache.watch(
        {"overview"}, [&answer] { return answer.future(); }, {}, &screen);
    QCOMPARE(client.cache.readsInFlight(), 1);

    client.router.start(client.context, Location(QStringLiteral("/")));
    QCOMPARE(client.router.view(), Router::View::Frame);
    // Held for a good while past the quiet time: nothing may be announced with a read in flight.
    QVERIFY(!settled.wait(3 * ScreensSettle::kQuiet.count()));

    answer.addResult(QJsonValue(1));
    answer.finish();
    QVERIFY(settled.wait());
    QCOMPARE(settled.count(), 1);
}

QTEST_MAIN(TestScreensSettle)
#include "tst_screenssettle.moc"
