/*
 * Kills a separately running server process in the middle of concurrent purchase posting, then
 * checks the database it leaves behind. initTestCase sets up a company, a gold price and one
 * customer through an in-process harness on a SQLite file in a temporary directory. The test then
 * starts a ServerProcess on the same file and has four sender threads post purchases until at
 * least 60 are answered. It kills the process, restarts it on the file, and compares the answered
 * purchases with the purchase list, the derived balances and stock, and raw table counts.
 */
#include "server/store/database.h"
#include "tests/server/serverharness.h"
#include "tests/server/serverprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// The server killed with SIGKILL in the middle of a burst of purchases loses none that it
// answered, and half of none: on restart the balances, stock and customer accounts agree with
// the purchases that are there.
class TestServerCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void answeredPurchasesSurviveAKill();

private:
    // What one sender saw in a 201 reply: id must be found again after the restart, and requestId
    // only labels a failure message.
    struct Answered
    {
        QString requestId;
        qint64 id = 0;
        qint64 amount = 0;
        qint64 paid = 0;
    };

    QString signIn(ServerProcess &server);

    // Holds the SQLite file for the whole run; the harness and every ServerProcess are pointed at
    // it.
    QTemporaryDir m_dir;
    QString m_databaseUrl;
    QString m_email;
    // Every purchase in the test is for this one customer, so the single party balance read after
    // the restart covers them all.
    qint64 m_customer = 0;
};

void TestServerCrash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The harness below and each later ServerProcess open this URL, so what is created here is
    // what they start from; the harness goes out of scope when this function returns, before any
    // ServerProcess is started.
    m_databaseUrl = QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("crash.sqlite"));
    // The company is set up by an in-process server on the same file, then handed over.
    ServerHarness harness(Backend::Sqlite,
                          [this](ServerConfig &config) { config.databaseUrl = m_databaseUrl; });
    const Account admin = harness.newCompany(QStringLiteral("crash"));
    m_email = admin.email;
    QCOMPARE(harness
                 .put(QStringLiteral("/settings"),
                      {{"goldBoardPricePesewas", 1'500'000}},
                      admin.accessToken)
                 .status,
             204);
    const Reply customer = harness.post(QStringLiteral("/parties"),
                                        {{"name", "Ama Serwaa"}, {"phone", "0244123456"}},
                                        admin.accessToken);
    QCOMPARE(customer.status, 201);
    m_customer = customer.object().value("id").toInteger();
}

// Logs in as the company's admin against the given process and returns the bare access token;
// qFatal ends the whole run, since nothing after it can work without a token.
QString TestServerCrash::signIn(ServerProcess &server)
{
    const Reply reply = server.post(QStringLiteral("/auth/login"),
                                    {{"identifier", m_email}, {"password", "first-password-1"}});
    if (reply.status != 200)
        qFatal("sign-in after the start failed");
    return reply.object().value("accessToken").toString();
}

void TestServerCrash::answeredPurchasesSurviveAKill()
{
    ServerProcess server(m_databaseUrl, m_dir.path());
    const int port = server.port();
    // Built once before the threads start and only read by them afterwards.
    const std::string bearer = ("Bearer " + signIn(server)).toStdString();

    std::mutex mutex;
    QList<Answered> answered;
    // Kept apart from answered so the main thread can poll progress without taking the mutex.
    std::atomic<int> answeredCount{0};
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 4; ++sender) {
        // Everything is captured by reference except sender, which each thread needs as its own
        // value for its weights.
        senders.emplace_back([&, sender] {
            httplib::Client client("127.0.0.1", port);
            // Waits up to 30 s for each reply; a request still in flight at the kill yields no
            // result, which ends that sender's loop.
            client.set_read_timeout(30, 0);
            // No end condition: each sender posts until a request gets no reply.
            for (int n = 0;; ++n) {
                const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
                // Different weights and payments, so a half-written purchase would show.
                const qint64 weight = 1'000 + 37 * (sender * 1000 + n);
                // Cycles through 0, 10,000 and 20,000 pesewas for n = 0, 1 and 2, then starts
                // again at n = 3.
                const qint64 payNow = (n % 3) * 10'000;
                const QJsonObject body{
                    {"partyId", m_customer},
                    {"date", QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)},
                    {"form", "unrefined"},
                    {"weightMg", weight},
                    {"method", "cash"},
                    {"payNowPesewas", payNow},
                    {"requestId", requestId}};
                const auto result
                    = client.Post("/purchases",
                                  httplib::Headers{{"Authorization", bearer}},
                                  QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
                                  "application/json");
                if (!result)
                    return; // the server is gone
                // Any answer other than 201 while the server is up ends the whole run, because the
                // checks below assume every answered request created a purchase.
                if (result->status != 201)
                    qFatal("a purchase was refused: %d %s", result->status, result->body.c_str());
                const QJsonObject purchase
                    = QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object();
                // Held only for the append and the count; the request itself runs unlocked, so the
                // four senders overlap at the server.
                std::lock_guard lock(mutex);
                answered.append({requestId,
                                 purchase.value("id").toInteger(),
                                 purchase.value("amountPesewas").toInteger(),
                                 purchase.value("paidPesewas").toInteger()});
                ++answeredCount;
            }
        });
    }
    // Polls for up to 120 s; the senders keep posting past 60, so the kill lands while requests
    // are in flight.
    QTRY_VERIFY_WITH_TIMEOUT(answeredCount.load() >= 60, 120000);
    QVERIFY(server.kill()); // no shutdown, no flush of our own
    // Each thread leaves its loop on the first request that gets no reply, so every join returns
    // after the kill.
    for (std::thread &sender : senders)
        sender.join();
    // Read without the mutex because every sender has been joined.
    QVERIFY(answered.size() >= 60);

    // A restarted server takes the file as the kill left it.
    auto restarted = std::make_unique<ServerProcess>(m_databaseUrl, m_dir.path());
    const std::string renewed = ("Bearer " + signIn(*restarted)).toStdString();
    httplib::Client client("127.0.0.1", restarted->port());
    // Gives an empty object on a missing reply or any status but 200, so a failed read surfaces as
    // a failed comparison against zero or an empty array rather than a crash.
    const auto read = [&](const char *path) {
        const auto result = client.Get(path, httplib::Headers{{"Authorization", renewed}});
        return result && result->status == 200
                   ? QJsonDocument::fromJson(QByteArray::fromStdString(result->body)).object()
                   : QJsonObject();
    };
    // The page size is large enough for every purchase of the run to come back in one page, which
    // the counts below rely on.
    const QJsonArray purchases = read("/purchases?pageSize=100000").value("items").toArray();
    QSet<qint64> present;
    qint64 value = 0;
    qint64 paid = 0;
    qint64 weight = 0;
    for (const QJsonValue &item : purchases) {
        const QJsonObject purchase = item.toObject();
        present.insert(purchase.value("id").toInteger());
        value += purchase.value("amountPesewas").toInteger();
        paid += purchase.value("paidPesewas").toInteger();
        weight += purchase.value("weightMg").toInteger();
    }
    // Every purchase the server answered must still be there; the failure message names its
    // requestId.
    for (const Answered &purchase : std::as_const(answered))
        QVERIFY2(present.contains(purchase.id), qPrintable(purchase.requestId));
    QVERIFY(purchases.size() >= answered.size());
    // Only requests that were sent but never answered can add purchases beyond the answered ones,
    // and each sender had at most one such request open.
    QVERIFY(purchases.size() <= answered.size() + 4); // at most one in flight per sender

    // Everything derived from the purchases agrees with the purchases that are there.
    QCOMPARE(read("/treasury/balances").value("vault").toInteger(), -paid);
    // What the customer is still owed is the value of the purchases present less what was paid at
    // once; for example, a 1,000,000 lot with 20,000 paid leaves 980,000.
    QCOMPARE(read(QStringLiteral("/parties/%1").arg(m_customer).toLatin1().constData())
                 .value("balancePesewas")
                 .toInteger(),
             value - paid);
    qint64 stock = 0;
    for (const QJsonValue &line : read("/stock/overview").value("summary").toArray())
        stock += line.toObject().value("weightMg").toInteger();
    // The stock summary must add up to exactly the purchased weight, with no batch lost or
    // doubled.
    QCOMPARE(stock, weight);
    // Stops the restarted server before the file is opened directly below.
    restarted.reset();

    Database db(m_databaseUrl);
    // Exactly one stock batch per purchase present: a batch written without its purchase, or a
    // purchase without its batch, changes this count.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock_batches WHERE purchase_id IS "
                                      "NOT NULL"))
                 .toLongLong(),
             qint64(purchases.size()));
    // No idempotent_requests row may be left with status 0 after the restart.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM idempotent_requests WHERE status = 0"))
                 .toLongLong(),
             0);
    // Every gold_purchase ledger entry must belong to the payment_group of a purchase that exists.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ledger_entries WHERE kind = "
                                      "'gold_purchase' AND group_id NOT IN (SELECT payment_group "
                                      "FROM purchases)"))
                 .toLongLong(),
             0);
}

QTEST_GUILESS_MAIN(TestServerCrash)
#include "tst_server_crash.moc"
