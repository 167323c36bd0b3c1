// Company server figures on a generated company: 200 000 purchases, 5 000 customers and a year
// of days. Prints the median and p99 latency of the heavy reads and the rate of recorded
// purchases next to a bare SQLite insert loop with the same durability on the same disk.
#include "server/backups/backupstore.h"
#include "server/store/database.h"
#include "tests/server/serverharness.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

constexpr int kCustomers = 5'000;
constexpr int kPurchases = 200'000;
constexpr int kDays = 365;
constexpr int kReads = 200;
constexpr int kWrites = 300;
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

QString dateOf(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date().toString(Qt::ISODate);
}

// The company the figures are taken on, and the person who records in it.
struct Owner
{
    qint64 companyId = 0;
    qint64 userId = 0;
    QString userName;
};

// One purchase as the store holds it: the purchase, its stock batch and, when paid, its money.
void writePurchase(Database &db, const Owner &owner, qint64 party, int i, qint64 at)
{
    const QString day = dateOf(at);
    const qint64 weight = 5'000 + (i * 7919) % 40'000;
    const qint64 value = weight * 180;
    const qint64 paid = i % 4 == 0 ? 0 : value;
    const QString group = paid > 0 ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
    QSqlQuery row = db.exec(
        QStringLiteral("INSERT INTO purchases (company_id, party_id, reference, "
                       "weight_mg, value_pesewas, created_by, created_at, purchase_date, "
                       "form, top_mg, bottom_mg, stock_karat, gold_board_price_pesewas, "
                       "paid_pesewas, method, payment_group) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, 'refined', ?, ?, 22, 1500000, ?, 'cash', ?) RETURNING id"),
        {owner.companyId,
         party,
         QStringLiteral("P%1").arg(i, 8, 10, QLatin1Char('0')),
         weight,
         value,
         owner.userId,
         at,
         day,
         weight,
         weight / 18,
         paid,
         group.isNull() ? QStringLiteral("") : group});
    row.next();
    const qint64 purchase = row.value(0).toLongLong();
    row.finish();
    db.exec(QStringLiteral("INSERT INTO stock_batches (company_id, purchase_id, "
                           "received_on, source, karat, received_mg, remaining_mg, "
                           "cost_pesewas, created_at) VALUES (?, ?, ?, '', 22, ?, ?, ?, "
                           "?)"),
            {owner.companyId, purchase, day, weight, weight, value, at});
    if (paid > 0)
        db.exec(QStringLiteral("INSERT INTO ledger_entries (company_id, group_id, at, "
                               "kind, account, delta_pesewas, reason, user_id, user_name, "
                               "party_id) VALUES (?, ?, ?, 'gold_purchase', 'vault', ?, "
                               "'', ?, ?, ?)"),
                {owner.companyId, group, at, -paid, owner.userId, owner.userName, party});
}

// The books of a year, written straight into the store in one transaction.
void generate(Database &db, const Owner &owner, qint64 now)
{
    db.transaction([&] {
        const qint64 first = now - (kDays - 1) * kDayMs;
        QList<qint64> parties;
        for (int i = 0; i < kCustomers; ++i) {
            QSqlQuery row = db.exec(
                QStringLiteral("INSERT INTO parties (company_id, code, name, phone, email, "
                               "location, id_number, notes, created_by, created_at) VALUES (?, "
                               "?, ?, '0244000000', '', '', '', '', ?, ?) RETURNING id"),
                {owner.companyId,
                 QStringLiteral("C%1").arg(i, 8, 10, QLatin1Char('0')),
                 QStringLiteral("Customer %1").arg(i),
                 owner.userId,
                 first});
            row.next();
            parties.append(row.value(0).toLongLong());
        }
        const qint64 aggregator
            = db.scalar(QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, "
                                       "phone, email, location, notes, created_by, created_at) "
                                       "VALUES (?, 'Tarkwa Gold Ltd', '', '', '', '', '', ?, ?) "
                                       "RETURNING id"),
                        {owner.companyId, owner.userId, first})
                  .toLongLong();
        for (int i = 0; i < kPurchases; ++i)
            writePurchase(db,
                          owner,
                          parties.at(i % kCustomers),
                          i,
                          first + (kDays * kDayMs / kPurchases) * i);
        // Deliveries took the gold of all but the last two weeks.
        db.exec(QStringLiteral("UPDATE stock_batches SET remaining_mg = 0 WHERE company_id = ? "
                               "AND received_on < ?"),
                {owner.companyId, dateOf(now - 14 * kDayMs)});
        for (int d = 0; d < kDays; ++d) {
            const qint64 at = first + d * kDayMs + 3'600'000;
            const QString day = dateOf(at);
            db.exec(QStringLiteral("INSERT INTO ledger_entries (company_id, group_id, at, kind, "
                                   "account, delta_pesewas, reason, user_id, user_name, "
                                   "aggregator_id, aggregator_name) VALUES (?, ?, ?, "
                                   "'aggregator_funding', 'vault', 60000000, '', ?, ?, ?, "
                                   "'Tarkwa Gold Ltd')"),
                    {owner.companyId,
                     QUuid::createUuid().toString(QUuid::WithoutBraces),
                     at,
                     owner.userId,
                     owner.userName,
                     aggregator});
            db.exec(
                QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                               "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                               "source_summary, notes, created_by, created_at) VALUES (?, ?, "
                               "?, ?, 500000, 100000000, 90000000, '', '', ?, ?)"),
                {owner.companyId, aggregator, QStringLiteral("D%1").arg(d), day, owner.userId, at});
            for (int e = 0; e < 3; ++e)
                db.exec(QStringLiteral("INSERT INTO expenses (company_id, reference, "
                                       "expense_date, category, description, payee, method, "
                                       "paid_from, amount_pesewas, ledger_group, created_by, "
                                       "created_at) VALUES (?, ?, ?, 'fuel', 'Generator fuel', "
                                       "'', 'cash', 'vault', 25000, '', ?, ?)"),
                        {owner.companyId,
                         QStringLiteral("E%1-%2").arg(d).arg(e),
                         day,
                         owner.userId,
                         at});
        }
    });
}

struct Figures
{
    double median = 0;
    double p99 = 0;
};

Figures
measure(ServerHarness &harness, const QString &token, const std::function<QString(int)> &path)
{
    QList<double> ms;
    for (int i = 0; i < kReads; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Reply reply = harness.get(path(i), token);
        ms.append(timer.nsecsElapsed() / 1e6);
        if (reply.status != 200)
            qFatal("%s answered %d", qPrintable(path(i)), reply.status);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.at(std::min<qsizetype>(ms.size() - 1, ms.size() * 99 / 100))};
}

// Single-row transactions into a plain table with the server's pragmas.
double bareInsertRate(const QString &folder)
{
    Database bare(QStringLiteral("sqlite:") + folder + QStringLiteral("/bare.sqlite"));
    bare.exec(QStringLiteral("CREATE TABLE rows (id INTEGER PRIMARY KEY, a BIGINT, b TEXT)"));
    QElapsedTimer timer;
    timer.start();
    constexpr int kRows = 3'000;
    for (int i = 0; i < kRows; ++i)
        bare.transaction([&] {
            bare.exec(QStringLiteral("INSERT INTO rows (a, b) VALUES (?, ?)"),
                      {i, QStringLiteral("row")});
        });
    return kRows / (timer.nsecsElapsed() / 1e9);
}

// Purchases a second recorded through the server by `counters` counters at once, each on its
// own connection kept open, as the desktop client keeps its own.
double postRate(int port, const QString &token, qint64 party, const QString &today, int counters)
{
    const httplib::Headers headers{{"Authorization", ("Bearer " + token).toStdString()}};
    const auto counter = [&] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        for (int i = 0; i < kWrites / counters; ++i) {
            const QJsonObject purchase{{"partyId", party},
                                       {"date", today},
                                       {"form", "unrefined"},
                                       {"weightMg", 10'000 + i},
                                       {"method", "cash"},
                                       {"payNowPesewas", 100'000},
                                       {"requestId", QUuid::createUuid().toString()}};
            const httplib::Result reply
                = client.Post("/purchases",
                              headers,
                              QJsonDocument(purchase).toJson(QJsonDocument::Compact).toStdString(),
                              "application/json");
            if (!reply || reply->status != 201)
                qFatal("a purchase was refused: %s", reply ? reply->body.c_str() : "no answer");
        }
    };
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < counters; ++i)
        threads.emplace_back(counter);
    for (std::thread &thread : threads)
        thread.join();
    return (kWrites / counters) * counters / (timer.nsecsElapsed() / 1e9);
}

// The rows a paid purchase adds, without the server around them: how fast the store alone
// takes them with the same durability.
double straightPurchaseRate(Database &db, const Owner &owner, qint64 party, qint64 now)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kWrites; ++i)
        db.transaction([&] { writePurchase(db, owner, party, kPurchases + 1 + 4 * i, now); });
    return kWrites / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ServerHarness harness(Backend::Sqlite);
    const Account admin = harness.newCompany(QStringLiteral("bench"));
    harness.put(
        QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, admin.accessToken);
    Database &db = harness.server().database();
    const Owner owner{
        db.scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {admin.id})
            .toLongLong(),
        admin.id,
        QStringLiteral("Owner bench")};
    const qint64 now = harness.clock().nowMs();
    QElapsedTimer generation;
    generation.start();
    generate(db, owner, now);
    std::printf("generated %d purchases, %d customers, %d days in %.1f s\n",
                kPurchases,
                kCustomers,
                kDays,
                generation.elapsed() / 1000.0);
    db.exec(QStringLiteral("ANALYZE"));
    // Tonight's copy, made now: left to the server's own timer it would start in the middle of
    // the figures below.
    QElapsedTimer copying;
    copying.start();
    BackupStore(db, harness.clock(), harness.dataDir()).runNightlyIfDue();
    std::printf("nightly copy of the company in %.1f s\n", copying.elapsed() / 1000.0);

    const QString today = dateOf(now);
    const QString yearStart = dateOf(now - (kDays - 1) * kDayMs);
    const auto report = [](const char *name, const Figures &figures) {
        std::printf("%-44s median %7.2f ms   p99 %7.2f ms\n", name, figures.median, figures.p99);
    };
    report("GET /purchases (page 1 with totals)", measure(harness, admin.accessToken, [](int) {
               return QStringLiteral("/purchases?page=1&pageSize=25");
           }));
    report("GET /register (page 1, newest first)", measure(harness, admin.accessToken, [](int) {
               return QStringLiteral("/register?page=1&pageSize=25&sortBy=date&order=desc&"
                                     "includeUndone=true");
           }));
    report("GET /days/{date}", measure(harness, admin.accessToken, [&](int i) {
               return QStringLiteral("/days/") + dateOf(now - (i % kDays) * kDayMs);
           }));
    report("GET /reports/profit (a year)", measure(harness, admin.accessToken, [&](int) {
               return QStringLiteral("/reports/profit?from=%1&to=%2").arg(yearStart, today);
           }));
    report("GET /parties (page 1 with balances)", measure(harness, admin.accessToken, [](int) {
               return QStringLiteral("/parties?page=1&pageSize=25");
           }));
    report("GET /reports/overview", measure(harness, admin.accessToken, [](int) {
               return QStringLiteral("/reports/overview");
           }));

    const qint64 party
        = db.scalar(QStringLiteral("SELECT id FROM parties WHERE company_id = ? ORDER BY id"),
                    {owner.companyId})
              .toLongLong();
    const double ours = postRate(harness.port(), admin.accessToken, party, today, 1);
    const double together = postRate(harness.port(), admin.accessToken, party, today, 4);
    const double bare = bareInsertRate(harness.dataDir());
    const double straight = straightPurchaseRate(db, owner, party, now);
    std::printf("POST /purchases: %.0f a second; bare SQLite insert loop: %.0f a second; "
                "ratio %.2f (both WAL, synchronous=FULL)\n"
                "POST /purchases from 4 counters at once: %.0f a second\n"
                "a purchase's rows written straight to the store, one transaction each: %.0f a "
                "second\n",
                ours,
                bare,
                ours / bare,
                together,
                straight);
    return 0;
}
