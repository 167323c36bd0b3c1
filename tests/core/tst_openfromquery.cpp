#include "core/lists/openfromquery.h"
#include "core/lists/routerlocation.h"

#include <QTest>

#include "core/router/router.h"
#include "tests/support/routerclient.h"
#include "tests/support/standinroutes.h"

using namespace tamrik;

namespace {

RouteTable placeholderTable()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    return routes;
}

// A signed-in manager's client: the real router and history over the placeholder screens.
struct Client : test::RouterClient
{
    Client()
        : RouterClient(Role::Manager, placeholderTable())
        , location(router)
    {}

    // Turns the router's history entries into location strings in the order the history holds
    // them; the first test shows the starting location comes first.
    QStringList history() const
    {
        QStringList texts;
        for (const HistoryEntry &entry : router.history().entries())
            texts.append(entry.location.toString());
        return texts;
    }

    // Declared in the derived class, so it is built only after RouterClient's constructor has set
    // up the router it wraps.
    RouterLocation location;
};

} // namespace

class TestOpenFromQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnceAndNotAgainOnBack();
    void opensAgainWhenAskedAgain();
    void emptyValueDoesNothing();
    void endsWithItsContext();
};

void TestOpenFromQuery::opensOnceAndNotAgainOnBack()
{
    Client client;
    client.router.start(client.context, Location(QStringLiteral("/overview")));
    client.router.navigate(QStringLiteral("/customers?new=1"));
    QObject page;
    int opened = 0;
    // The router is already at new=1, so the action runs during this call rather than on a later
    // navigation.
    openFromQuery(
        client.location, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 1);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/customers"));
    // Replaced, not added: no entry keeps new=1.
    QCOMPARE(client.history(), QStringList({"/overview", "/customers"}));

    // Going to another page and coming back through history must not reopen, because the entry
    // that held new=1 was replaced by one without it.
    client.router.navigate(QStringLiteral("/customers/4"));
    QVERIFY(client.router.back());
    QCOMPARE(client.router.location().toString(), QStringLiteral("/customers"));
    QVERIFY(client.router.forward());
    QVERIFY(client.router.back());
    QCOMPARE(opened, 1);
}

void TestOpenFromQuery::opensAgainWhenAskedAgain()
{
    Client client;
    client.router.start(client.context, Location(QStringLiteral("/customers")));
    QObject page;
    int opened = 0;
    openFromQuery(
        client.location, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 0);
    // Every navigation that carries new with a value opens again: a repeat, one alongside q, and a
    // different value. Only new is removed, so q=ama stays in the address.
    client.router.navigate(QStringLiteral("/customers?new=1"));
    QCOMPARE(opened, 1);
    client.router.navigate(QStringLiteral("/customers?new=1&q=ama"));
    QCOMPARE(opened, 2);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/customers?q=ama"));
    client.router.navigate(QStringLiteral("/customers?new=2"));
    QCOMPARE(opened, 3);
}

void TestOpenFromQuery::emptyValueDoesNothing()
{
    Client client;
    // The key new is present but empty, so nothing opens and the single history entry is neither
    // replaced nor joined by another.
    client.router.start(client.context, Location::parse(QStringLiteral("/customers?new=&q=x")));
    QObject page;
    int opened = 0;
    openFromQuery(
        client.location, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 0);
    QCOMPARE(client.history().size(), 1);
}

void TestOpenFromQuery::endsWithItsContext()
{
    Client client;
    client.router.start(client.context, Location(QStringLiteral("/customers")));
    int opened = 0;
    {
        // page is destroyed when this block ends, which ends the watch: the later new=1 neither
        // opens nor is removed from the address.
        QObject page;
        openFromQuery(
            client.location, QStringLiteral("new"), [&] { ++opened; }, &page);
    }
    client.router.navigate(QStringLiteral("/customers?new=1"));
    QCOMPARE(opened, 0);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/customers?new=1"));
}

QTEST_MAIN(TestOpenFromQuery)
#include "tst_openfromquery.moc"
