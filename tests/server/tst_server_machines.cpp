/*
 * Runs two server processes against one PostgreSQL database and checks that sessions, once-only
 * purchases, totals, sign-in throttling and nightly copies are decided by the shared database
 * rather than by either process. initTestCase builds a harness that owns the database, then starts
 * two ServerProcess instances on its URL, each with its own temporary data directory. Each test
 * then sends requests to a() and b() in turn, or uses a std::latch so two threads release the same
 * request together. The nightly test builds its own harness and two BackupStore objects over
 * separate Database connections that share the harness clock.
 */
#include "server/backups/backupstore.h"
#include "server/store/database.h"
#include "tests/server/serverharness.h"
#include "tests/server/serverprocess.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTest>
#include <QUuid>

#include <latch>
#include <memory>
#include <thread>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Two tamrik-server processes on one PostgreSQL database, with requests spread over both, keep
// one set of books: sessions, once-only purchases, totals and sign-in throttling hold across
// them, and the nightly copy is taken once.
class TestServerMachines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sessionMadeOnOneWorksOnBoth();
    void purchaseSentToBothIsRecordedOnce();
    void totalsAgreeAfterWritesOnBoth();
    void signInFailuresOnBothCountTogether();
    void nightlyCopyIsTakenOnce();

private:
    // Tokens from /auth/login: the access token goes with get and post calls, and the refresh
    // token goes in refresh and logout bodies.
    struct Tokens
    {
        QString access;
        QString refresh;
    };

    // These accessors dereference the owning pointers, so they are valid only after initTestCase
    // has created them.
    ServerHarness &h() { return *m_harness; }
    ServerProcess &a() { return *m_first; }
    ServerProcess &b() { return *m_second; }
    // Any reply other than 200 ends the whole run through qFatal instead of failing a single test.
    Tokens signIn(ServerProcess &server, const Account &account);
    // A company with a gold price and one customer; gives the customer's id.
    qint64 tradingCompany(const QString &tag, Account &admin);
    // Each call creates a fresh requestId, so two calls make two distinct purchases. Only reusing
    // one returned body makes a duplicate.
    static QJsonObject purchase(qint64 customer, qint64 weightMg, qint64 payNow);

    // Registers the companies (its mail outbox confirms them) and owns the database.
    std::unique_ptr<ServerHarness> m_harness;
    // Separate data directories leave the database as the only thing the two processes share. They
    // are removed when the test object is destroyed.
    QTemporaryDir m_firstData;
    QTemporaryDir m_secondData;
    std::unique_ptr<ServerProcess> m_first;
    std::unique_ptr<ServerProcess> m_second;
};

void TestServerMachines::initTestCase()
{
    // A skip inside initTestCase skips every test in the class.
    if (!ServerHarness::postgresAvailable())
        QSKIP("Several servers share a PostgreSQL database; TAMRIK_TEST_POSTGRES names none.");
    m_harness = std::make_unique<ServerHarness>(Backend::Postgres);
    // Both processes take the same database URL from the harness.
    m_first = std::make_unique<ServerProcess>(h().databaseUrl(), m_firstData.path());
    m_second = std::make_unique<ServerProcess>(h().databaseUrl(), m_secondData.path());
}

void TestServerMachines::cleanupTestCase()
{
    // The processes are released before the harness that owns the database.
    m_first.reset();
    m_second.reset();
    m_harness.reset();
}

TestServerMachines::Tokens TestServerMachines::signIn(ServerProcess &server, const Account &account)
{
    const Reply reply
        = server.post(QStringLiteral("/auth/login"),
                      {{"identifier", account.email}, {"password", account.password}});
    // qFatal aborts the process, printing the server's reply body.
    if (reply.status != 200)
        qFatal("sign-in failed: %s", reply.body.constData());
    return {reply.object().value("accessToken").toString(),
            reply.object().value("refreshToken").toString()};
}

qint64 TestServerMachines::tradingCompany(const QString &tag, Account &admin)
{
    admin = h().newCompany(tag);
    // Sets the board price to 1,500,000 pesewas. Anything other than 204 aborts the run.
    if (h().put(QStringLiteral("/settings"),
                {{"goldBoardPricePesewas", 1'500'000}},
                admin.accessToken)
            .status
        != 204)
        qFatal("setting the gold price failed");
    return h().addCustomer(admin, QStringLiteral("Ama Serwaa"));
}

QJsonObject TestServerMachines::purchase(qint64 customer, qint64 weightMg, qint64 payNow)
{
    // The processes keep the real time, so the purchase is of the real day.
    return {{"partyId", customer},
            {"date", QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)},
            {"form", "unrefined"},
            {"weightMg", weightMg},
            {"method", "cash"},
            {"payNowPesewas", payNow},
            {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}};
}

void TestServerMachines::sessionMadeOnOneWorksOnBoth()
{
    // The account is made through the harness but only ever signed in through the two processes.
    const Account admin = h().newCompany(QStringLiteral("twosessions"));
    const Tokens first = signIn(a(), admin);
    // The access token issued by the first server is accepted by the second, and /auth/me reports
    // the same account id.
    const Reply me = b().get(QStringLiteral("/auth/me"), first.access);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value("id").toInteger(), admin.id);

    // Renewed on the second, the new pair works on the first.
    const Reply renewed
        = b().post(QStringLiteral("/auth/refresh"), {{"refreshToken", first.refresh}});
    QCOMPARE(renewed.status, 200);
    const QString access = renewed.object().value("accessToken").toString();
    const QString refresh = renewed.object().value("refreshToken").toString();
    QCOMPARE(a().get(QStringLiteral("/auth/me"), access).status, 200);
    // The spent refresh token is refused by the other server too.
    QCOMPARE(a().post(QStringLiteral("/auth/refresh"), {{"refreshToken", first.refresh}}).status,
             401);

    // A separate sign-in, ended on the first, is over on both.
    const Tokens second = signIn(b(), admin);
    // Logging out on the first server with the second refresh token also ends the paired access
    // token, so the next three calls expect 401 on both servers.
    QCOMPARE(a().post(QStringLiteral("/auth/logout"), {{"refreshToken", second.refresh}}).status,
             204);
    QCOMPARE(a().get(QStringLiteral("/auth/me"), second.access).status, 401);
    QCOMPARE(b().get(QStringLiteral("/auth/me"), second.access).status, 401);
    QCOMPARE(b().post(QStringLiteral("/auth/refresh"), {{"refreshToken", second.refresh}}).status,
             401);
}

void TestServerMachines::purchaseSentToBothIsRecordedOnce()
{
    Account admin;
    const qint64 customer = tradingCompany(QStringLiteral("twoonce"), admin);
    const QString token = signIn(a(), admin).access;
    // Five rounds with weights 2,000, 2,100, …, 2,400, each paying 10,000 now.
    constexpr int kPurchases = 5;
    for (int n = 0; n < kPurchases; ++n) {
        const QJsonObject body = purchase(customer, 2'000 + 100 * n, 10'000);
        // The same request reaches both servers at the same moment, as a retry through the
        // proxy can.
        Reply onFirst;
        Reply onSecond;
        // The latch counts two arrivals, so each thread blocks in arrive_and_wait until both are
        // ready and the two posts start together. Replies are captured by reference and read only
        // after both joins.
        std::latch ready(2);
        std::thread first([&] {
            ready.arrive_and_wait();
            onFirst = a().post(QStringLiteral("/purchases"), body, token);
        });
        std::thread second([&] {
            ready.arrive_and_wait();
            onSecond = b().post(QStringLiteral("/purchases"), body, token);
        });
        first.join();
        second.join();
        // Both answers are 201 with identical bodies, so the losing request receives the first
        // purchase rather than an error.
        QCOMPARE(onFirst.status, 201);
        QCOMPARE(onSecond.status, 201);
        QCOMPARE(onSecond.object().value("id"), onFirst.object().value("id"));
        QCOMPARE(onSecond.body, onFirst.body);
    }
    // One page of up to 100 items is enough to hold all five purchases.
    const Reply listed = b().get(QStringLiteral("/purchases?pageSize=100"), token);
    QCOMPARE(listed.object().value("items").toArray().size(), kPurchases);
    // The row count is read straight from the database through the harness, bypassing both
    // processes.
    QCOMPARE(
        h().server()
            .database()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM purchases WHERE party_id = ?"), {customer})
            .toLongLong(),
        kPurchases);
    // Each paid once out of the vault.
    QCOMPARE(
        a().get(QStringLiteral("/treasury/balances"), token).object().value("vault").toInteger(),
        -10'000 * kPurchases);
}

void TestServerMachines::totalsAgreeAfterWritesOnBoth()
{
    Account admin;
    const qint64 customer = tradingCompany(QStringLiteral("twototals"), admin);
    const QString token = signIn(b(), admin).access;
    // Running sums taken from each reply's own figures, to be compared with what each server
    // reports afterwards.
    qint64 value = 0;
    qint64 paid = 0;
    qint64 weight = 0;
    for (int n = 0; n < 8; ++n) {
        // Even n goes to the first server and odd n to the second, four writes each.
        ServerProcess &server = n % 2 == 0 ? a() : b();
        // Values 1,000, 1,037, …, 1,259, passed as weightMg and summed into weight.
        const qint64 grams = 1'000 + 37 * n;
        const Reply bought = server.post(
            QStringLiteral("/purchases"), purchase(customer, grams, (n % 3) * 5'000), token);
        QCOMPARE(bought.status, 201);
        value += bought.object().value("amountPesewas").toInteger();
        paid += bought.object().value("paidPesewas").toInteger();
        weight += grams;
    }
    // Ensures a nonzero credit, so the customer balance check below compares something other than
    // zero.
    QVERIFY(value > paid);
    // Each server must report the same vault, customer balance and stock from the shared rows.
    for (ServerProcess *server : {&a(), &b()}) {
        QCOMPARE(server->get(QStringLiteral("/treasury/balances"), token)
                     .object()
                     .value("vault")
                     .toInteger(),
                 -paid);
        QCOMPARE(server->get(QStringLiteral("/parties/%1").arg(customer), token)
                     .object()
                     .value("balancePesewas")
                     .toInteger(),
                 value - paid);
        // Stock is the sum of weightMg over the overview summary lines, compared with the total
        // weight sent.
        qint64 stock = 0;
        for (const QJsonValue &line : server->get(QStringLiteral("/stock/overview"), token)
                                          .object()
                                          .value("summary")
                                          .toArray())
            stock += line.toObject().value("weightMg").toInteger();
        QCOMPARE(stock, weight);
    }
}

void TestServerMachines::signInFailuresOnBothCountTogether()
{
    const Account admin = h().newCompany(QStringLiteral("twothrottle"));
    const QJsonObject wrong{{"identifier", admin.email}, {"password", "wrong password"}};
    const QJsonObject right{{"identifier", admin.email}, {"password", admin.password}};
    // Ten failures in all, five on each: neither server alone has seen enough to close.
    for (int n = 0; n < 10; ++n)
        QCOMPARE((n % 2 == 0 ? a() : b()).post(QStringLiteral("/auth/login"), wrong).status, 401);
    // Even the correct password is refused with 429 on each server, so the ten failures are
    // counted in one shared place.
    for (ServerProcess *server : {&a(), &b()}) {
        const Reply blocked = server->post(QStringLiteral("/auth/login"), right);
        QCOMPARE(blocked.status, 429);
        QCOMPARE(blocked.code(), QStringLiteral("too_many_attempts"));
    }
}

// The schedulers of two servers look at the same moment of the night; each company gets one
// nightly copy. The servers' own schedulers may join in: there is still one copy.
void TestServerMachines::nightlyCopyIsTakenOnce()
{
    // A database of its own, whose clock only the test moves.
    ServerHarness night(Backend::Postgres);
    night.newCompany(QStringLiteral("nightone"));
    night.newCompany(QStringLiteral("nighttwo"));
    // Counts the companies in this separate database, which is the number of copies expected per
    // night.
    const qint64 companies = night.count(QStringLiteral("companies"));
    QTemporaryDir otherData;
    // A second connection stands in for another server. Both stores share the harness clock but
    // write to different data directories.
    Database otherServers(night.databaseUrl());
    BackupStore first(night.server().database(), night.clock(), night.dataDir());
    BackupStore second(otherServers, night.clock(), otherData.path());
    // One day is 86,400,000 ms.
    constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
    for (int nights = 0; nights < 3; ++nights) {
        // Moving the clock a day each round makes a nightly copy due again.
        night.clock().advanceMs(kDayMs);
        // The window starts one millisecond after the previous round's time. For example, if now
        // is 3 days, since is 2 days plus 1 ms, so the previous night's copies, stamped at 2 days,
        // are excluded.
        const qint64 since = night.clock().nowMs() - kDayMs + 1;
        // -1 marks a store that never returned.
        int byFirst = -1;
        int bySecond = -1;
        std::latch due(2);
        std::thread one([&] {
            due.arrive_and_wait();
            byFirst = first.runNightlyIfDue();
        });
        std::thread other([&] {
            due.arrive_and_wait();
            bySecond = second.runNightlyIfDue();
        });
        one.join();
        other.join();
        // At most one store may take copies. Both may return 0 when a server's own scheduler has
        // already taken them.
        QVERIFY2(byFirst == 0 || bySecond == 0,
                 qPrintable(QStringLiteral("%1 and %2").arg(byFirst).arg(bySecond)));
        // A store that runs copies every company, never only some of them.
        QVERIFY(byFirst + bySecond == 0 || byFirst + bySecond == companies);
        // Exactly one nightly row per company in the window.
        QCOMPARE(night.server()
                     .database()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM backup_copies WHERE reason = "
                                            "'nightly' AND started_at >= ?"),
                             {since})
                     .toLongLong(),
                 companies);
        // Counting distinct company ids rules out one company copied twice while another was
        // missed.
        QCOMPARE(night.server()
                     .database()
                     .scalar(QStringLiteral("SELECT COUNT(DISTINCT company_id) FROM backup_copies "
                                            "WHERE reason = 'nightly' AND started_at >= ?"),
                             {since})
                     .toLongLong(),
                 companies);
    }
}

// Supplies main with a QCoreApplication, since the tests need no GUI.
QTEST_GUILESS_MAIN(TestServerMachines)
#include "tst_server_machines.moc"
