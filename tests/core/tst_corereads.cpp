/*
 * Checks three cached reads built on ReadCache: settings, the company logo and parties with
 * unsettled balances. A scripted server answers each one, and a clock injected into the cache lets
 * the tests move time by assignment. Counting server requests shows when a read reuses a cached
 * value and when it fetches again.
 */
#include "core/corereads.h"
#include "core/saving/readcache.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

// The shared reads over the real client and a loopback server: their keys, freshness and records.
class TestCoreReads : public QObject
{
    Q_OBJECT

private slots:
    void settingsStayFreshForAMinute();
    void logoIsReadOncePerStoredLogo();
    void unsettledPartiesFollowTheRole_data();
    void unsettledPartiesFollowTheRole();
};

void TestCoreReads::settingsStayFreshForAMinute()
{
    test::ScriptedServer server;
    server.on("GET",
              "/settings",
              test::CannedAnswer(200, R"({"businessName":"Adom Gold","idleLockMinutes":20})"));
    test::TestClient rig(server.baseUrl(), {});
    ReadCache cache;
    qint64 now = 0;
    // The cache reads the local variable as its clock, so changing it moves time without sleeping.
    cache.setClock([&now] { return now; });
    QObject page;

    const Read<Settings> first = corereads::settings(cache, rig.api, &page);
    QTRY_VERIFY(first.value().has_value());
    QCOMPARE(first.value()->businessName, u"Adom Gold"_s);
    QCOMPARE(first.value()->idleLockMinutes, 20);

    // Settings stay fresh through 59 999 ms and turn stale at exactly 60 000 ms, which triggers
    // the second GET.
    now = 59'999;
    const Read<Settings> stillFresh = corereads::settings(cache, rig.api, &page);
    QVERIFY(!stillFresh->isFetching());
    now = 60'000;
    const Read<Settings> stale = corereads::settings(cache, rig.api, &page);
    QVERIFY(stale->isFetching());
    QTRY_VERIFY(!stale->isFetching());
    QCOMPARE(server.count("GET", "/settings"), 2);
}

void TestCoreReads::logoIsReadOncePerStoredLogo()
{
    test::ScriptedServer server;
    server.on("GET",
              "/settings/logo",
              test::CannedAnswer(200, R"({"dataUrl":"data:image/png;base64,AAAA"})"));
    test::TestClient rig(server.baseUrl(), {});
    ReadCache cache;
    qint64 now = 0;
    cache.setClock([&now] { return now; });
    QObject page;

    // An empty stored-logo key gives a disabled read that never fetches.
    const Read<CompanyLogo> none = corereads::logo(cache, rig.api, QString(), &page);
    QVERIFY(!none->isEnabled());
    QVERIFY(!none->isFetching());

    const Read<CompanyLogo> stored = corereads::logo(cache, rig.api, u"2026-03-01"_s, &page);
    QTRY_VERIFY(stored.value().has_value());
    QCOMPARE(stored.value()->dataUrl, u"data:image/png;base64,AAAA"_s);
    // The logo read is keyed by the stored-logo value, so even a year later the same key is
    // answered from the cache, with one GET in total.
    now = 365LL * 24 * 3600 * 1000;
    const Read<CompanyLogo> yearLater = corereads::logo(cache, rig.api, u"2026-03-01"_s, &page);
    QVERIFY(!yearLater->isFetching());
    QCOMPARE(server.count("GET", "/settings/logo"), 1);
}

void TestCoreReads::unsettledPartiesFollowTheRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QByteArray>("target");
    // Administrators and viewers ask for every party with a balance. Staff add dealtWithByMe=true
    // to see only the parties they dealt with.
    const QByteArray everyone = "/parties?withBalanceOnly=true&pageSize=500";
    QTest::addRow("administrator: everyone") << Role::Admin << everyone;
    QTest::addRow("viewer: everyone") << Role::Viewer << everyone;
    QTest::addRow("staff: those they dealt with")
        << Role::Staff << everyone + "&dealtWithByMe=true";
}

void TestCoreReads::unsettledPartiesFollowTheRole()
{
    QFETCH(Role, role);
    QFETCH(QByteArray, target);
    test::ScriptedServer server;
    server.on("GET",
              "/parties",
              test::CannedAnswer(200,
                                 R"({"items":[{"id":3,"name":"Kofi","balancePesewas":2500},)"
                                 R"({"id":4,"name":"Ama","balancePesewas":-100}],"total":2})"));
    test::TestClient rig(server.baseUrl(), {});
    ReadCache cache;
    QObject page;

    const Read<UnsettledPage> unsettled = corereads::unsettledParties(cache, rig.api, role, &page);
    QTRY_VERIFY(unsettled.value().has_value());
    QCOMPARE(unsettled.value()->items.size(), 2);
    // A negative balance comes through unchanged as a signed pesewas count.
    QCOMPARE(unsettled.value()->items.at(1).balancePesewas, -100);
    QCOMPARE(server.requests().size(), 1);
    // The whole target is compared as bytes, so the order of query parameters matters.
    QCOMPARE(server.requests().first().target, target);
}

QTEST_GUILESS_MAIN(TestCoreReads)
#include "tst_corereads.moc"
