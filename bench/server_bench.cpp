// Company server figures on generated books (by default one company of 200 000 purchases,
// 5 000 customers and a year of days; --companies, --purchases and the other options size it)
// on SQLite and, when a PostgreSQL server is named, on PostgreSQL, printed side by side: the
// median and p99 latency of the heavy reads and the rate of recorded purchases, from one counter
// and from four at once, next to the same rows written straight into the store.
#include "server/backups/backupstore.h"
#include "server/store/database.h"
#include "tests/server/serverharness.h"

#include <QCommandLineParser>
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

constexpr int kDays = 365;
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

// How big the generated books are and how many requests the figures take.
struct Size
{
    int companies = 1;
    int purchases = 200'000; // a company
    int customers = 5'000;   // a company
    int reads = 200;
    int writes = 300;
};

QString dayOf(Database::Dialect dialect, const QString &ms)
{
    return dialect == Database::Dialect::Sqlite
               ? QStringLiteral("date(%1 / 1000, 'unixepoch')").arg(ms)
               : QStringLiteral("to_char(to_timestamp(%1 / 1000) AT TIME ZONE 'UTC', "
                                "'YYYY-MM-DD')")
                     .arg(ms);
}

QString padded(Database::Dialect dialect, const QString &prefix, const QString &number)
{
    return dialect == Database::Dialect::Sqlite
               ? QStringLiteral("printf('%1%08d', %2)").arg(prefix, number)
               : QStringLiteral("'%1' || lpad(CAST(%2 AS TEXT), 8, '0')").arg(prefix, number);
}

// The numbers 0 to count - 1 as rows n(i), for one INSERT … SELECT on either engine.
QString numbers(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT CAST(0 AS BIGINT) UNION ALL SELECT i + "
                          "1 FROM n WHERE i + 1 < %1) ")
        .arg(count);
}

// A year of one company's books: customers, purchases with their stock and money, and the
// days' fundings, deliveries and expenses. Set-based statements, so millions of rows take
// seconds, not hours.
void generate(Database &db, const Owner &owner, const Size &size, qint64 now)
{
    const Database::Dialect dialect = db.dialect();
    const qint64 first = now - (kDays - 1) * kDayMs;
    const QString company = QString::number(owner.companyId);
    const QString user = QString::number(owner.userId);
    db.exec(numbers(size.customers)
            + QStringLiteral("INSERT INTO parties (company_id, code, name, phone, email, location, "
                             "id_number, notes, created_by, created_at) SELECT %1, %2, "
                             "'Customer ' || i, '0244000000', '', '', '', '', %3, %4 FROM n")
                  .arg(company,
                       padded(dialect, QStringLiteral("C"), QStringLiteral("i")),
                       user,
                       QString::number(first)));
    const qint64 firstParty
        = db.scalar(QStringLiteral("SELECT MIN(id) FROM parties WHERE company_id = ?"),
                    {owner.companyId})
              .toLongLong();
    const qint64 lastParty
        = db.scalar(QStringLiteral("SELECT MAX(id) FROM parties WHERE company_id = ?"),
                    {owner.companyId})
              .toLongLong();
    if (lastParty - firstParty + 1 != size.customers)
        qFatal("the customers did not get consecutive ids");
    const QString at
        = QStringLiteral("(%1 + %2 * i)").arg(first).arg(kDays * kDayMs / size.purchases);
    db.exec(numbers(size.purchases)
            + QStringLiteral(
                  "INSERT INTO purchases (company_id, party_id, reference, weight_mg, "
                  "value_pesewas, created_by, created_at, purchase_date, form, top_mg, "
                  "bottom_mg, stock_karat, gold_board_price_pesewas, paid_pesewas, method, "
                  "payment_group) SELECT %1, %2 + i % %3, %4, w, w * 180, %5, %6, %7, "
                  "'refined', w, w / 18, 22, 1500000, CASE WHEN i % 4 = 0 THEN 0 ELSE w * 180 "
                  "END, 'cash', CASE WHEN i % 4 = 0 THEN '' ELSE 'pay-%1-' || i END FROM "
                  "(SELECT i, 5000 + (i * 7919) % 40000 AS w FROM n) g")
                  .arg(company)
                  .arg(firstParty)
                  .arg(size.customers)
                  .arg(padded(dialect, QStringLiteral("P"), QStringLiteral("i")),
                       user,
                       at,
                       dayOf(dialect, at)));
    // Deliveries took the gold of all but the last two weeks. PostgreSQL keeps every version of
    // a row that one transaction updates, so a running total updated for each of millions of
    // batches in one statement would slow down without end: there the total is added up once.
    const bool postgres = dialect == Database::Dialect::Postgres;
    if (postgres)
        db.exec(QStringLiteral("ALTER TABLE stock_batches DISABLE TRIGGER stock_totals_insert"));
    db.exec(QStringLiteral("INSERT INTO stock_batches (company_id, purchase_id, received_on, "
                           "source, karat, received_mg, remaining_mg, cost_pesewas, created_at) "
                           "SELECT company_id, id, purchase_date, '', 22, weight_mg, CASE WHEN "
                           "purchase_date < ? THEN 0 ELSE weight_mg END, value_pesewas, "
                           "created_at FROM purchases WHERE company_id = ?"),
            {dateOf(now - 14 * kDayMs), owner.companyId});
    if (postgres) {
        db.exec(QStringLiteral("ALTER TABLE stock_batches ENABLE TRIGGER stock_totals_insert"));
        // What is left of each batch is all of it or nothing, so its cost is exact.
        db.exec(QStringLiteral("INSERT INTO stock_totals (company_id, karat, remaining_mg, "
                               "remaining_cost_pesewas) SELECT company_id, 22, SUM(remaining_mg), "
                               "SUM(cost_pesewas * remaining_mg / received_mg) FROM stock_batches "
                               "WHERE company_id = ? GROUP BY company_id"),
                {owner.companyId});
    }
    db.exec(QStringLiteral("INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                           "delta_pesewas, reason, user_id, user_name, party_id) SELECT "
                           "company_id, payment_group, created_at, 'gold_purchase', 'vault', "
                           "-paid_pesewas, '', created_by, ?, party_id FROM purchases WHERE "
                           "company_id = ? AND paid_pesewas > 0"),
            {owner.userName, owner.companyId});
    const qint64 aggregator
        = db.scalar(QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, "
                                   "phone, email, location, notes, created_by, created_at) "
                                   "VALUES (?, 'Tarkwa Gold Ltd', '', '', '', '', '', ?, ?) "
                                   "RETURNING id"),
                    {owner.companyId, owner.userId, first})
              .toLongLong();
    const QString dayAt = QStringLiteral("(%1 + i * %2 + 3600000)").arg(first).arg(kDayMs);
    db.exec(
        numbers(kDays)
            + QStringLiteral("INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                             "delta_pesewas, reason, user_id, user_name, aggregator_id, "
                             "aggregator_name) SELECT %1, 'fund-%1-' || i, %2, "
                             "'aggregator_funding', 'vault', 60000000, '', %3, ?, %4, "
                             "'Tarkwa Gold Ltd' FROM n")
                  .arg(company, dayAt, user)
                  .arg(aggregator),
        {owner.userName});
    db.exec(numbers(kDays)
            + QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                             "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                             "source_summary, notes, created_by, created_at) SELECT %1, %2, "
                             "'D' || i, %3, 500000, 100000000, 90000000, '', '', %4, %5 FROM n")
                  .arg(company)
                  .arg(aggregator)
                  .arg(dayOf(dialect, dayAt), user, dayAt));
    db.exec(
        numbers(kDays * 3)
        + QStringLiteral("INSERT INTO expenses (company_id, reference, expense_date, "
                         "category, description, payee, method, paid_from, amount_pesewas, "
                         "ledger_group, created_by, created_at) SELECT %1, 'E' || i, %2, "
                         "'fuel', 'Generator fuel', '', 'cash', 'vault', 25000, '', %3, %4 "
                         "FROM n")
              .arg(company,
                   dayOf(dialect,
                         QStringLiteral("(%1 + (i / 3) * %2 + 3600000)").arg(first).arg(kDayMs)),
                   user,
                   QStringLiteral("(%1 + (i / 3) * %2 + 3600000)").arg(first).arg(kDayMs)));
}

struct Figures
{
    double median = 0;
    double p99 = 0;
};

Figures measure(ServerHarness &harness,
                const QString &token,
                int reads,
                const std::function<QString(int)> &path)
{
    QList<double> ms;
    for (int i = 0; i < reads; ++i) {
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
double postRate(
    int port, const QString &token, qint64 party, const QString &today, int writes, int counters)
{
    const httplib::Headers headers{{"Authorization", ("Bearer " + token).toStdString()}};
    const auto counter = [&] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        for (int i = 0; i < writes / counters; ++i) {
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
    return (writes / counters) * counters / (timer.nsecsElapsed() / 1e9);
}

// The rows a paid purchase adds, without the server around them: how fast the store alone
// takes them with the same durability.
double
straightPurchaseRate(Database &db, const Owner &owner, qint64 party, const Size &size, qint64 now)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < size.writes; ++i)
        db.transaction([&] { writePurchase(db, owner, party, size.purchases + 1 + 4 * i, now); });
    return size.writes / (timer.nsecsElapsed() / 1e9);
}

// One engine's figures in the order they are printed.
struct Column
{
    QString engine;
    QList<std::pair<QString, QString>> figures;

    void add(const QString &name, const QString &value)
    {
        std::printf("  %-58s %s\n", qPrintable(name), qPrintable(value));
        figures.append({name, value});
    }
};

QString rate(double perSecond)
{
    return QStringLiteral("%1 /s").arg(perSecond, 0, 'f', 0);
}

Column figuresOn(Backend backend, const Size &size)
{
    Column column{
        backend == Backend::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"), {}};
    std::printf("%s\n", qPrintable(column.engine));
    ServerHarness harness(backend);
    Database &db = harness.server().database();
    const qint64 now = harness.clock().nowMs();
    QList<Account> admins;
    QList<Owner> owners;
    for (int c = 0; c < size.companies; ++c) {
        const Account admin = harness.newCompany(QStringLiteral("bench"));
        harness.put(
            QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, admin.accessToken);
        admins.append(admin);
        owners.append(
            {db.scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {admin.id})
                 .toLongLong(),
             admin.id,
             QStringLiteral("Owner bench")});
    }
    QElapsedTimer generation;
    generation.start();
    db.transaction([&] {
        for (const Owner &owner : owners)
            generate(db, owner, size, now);
    });
    // A year of purchases updated each customer's and each day's running totals row thousands
    // of times within minutes. PostgreSQL keeps every old version of a row until a vacuum, and a
    // plain vacuum frees their space without giving it back: the totals of 10 000 customers
    // still filled 4 900 pages, and every overview read them all. In a year of real use
    // autovacuum runs along the way and later updates reuse the space, so the tables stay near
    // the size of their live rows, where a full vacuum leaves them. Its checkpoint then writes
    // out the year's pages now, not in the middle of the figures.
    if (db.dialect() == Database::Dialect::Postgres) {
        db.exec(QStringLiteral("VACUUM FULL ANALYZE"));
        db.exec(QStringLiteral("CHECKPOINT"));
    } else {
        db.exec(QStringLiteral("ANALYZE"));
    }
    column.add(QStringLiteral("books generated (%1 x %2 purchases, %3 customers)")
                   .arg(size.companies)
                   .arg(size.purchases)
                   .arg(size.customers),
               QStringLiteral("%1 s").arg(generation.elapsed() / 1000.0, 0, 'f', 1));
    // Tonight's copy, made now: left to the server's own timer it would start in the middle of
    // the figures below. When generating took minutes, the timer has already copied the books
    // as they stood before the generation committed; that copy is forgotten, so this one is
    // taken on the whole books.
    db.exec(QStringLiteral("DELETE FROM nightly_backup_claims"));
    db.exec(QStringLiteral("DELETE FROM backup_copies WHERE reason = 'nightly'"));
    QElapsedTimer copying;
    copying.start();
    BackupStore(db, harness.clock(), harness.dataDir()).runNightlyIfDue();
    column.add(QStringLiteral("nightly copy of every company"),
               QStringLiteral("%1 s").arg(copying.elapsed() / 1000.0, 0, 'f', 1));

    const Account &admin = admins.first();
    const Owner &owner = owners.first();
    const QString today = dateOf(now);
    const QString yearStart = dateOf(now - (kDays - 1) * kDayMs);
    const auto read = [&](const QString &name, const std::function<QString(int)> &path) {
        const Figures figures = measure(harness, admin.accessToken, size.reads, path);
        column.add(name,
                   QStringLiteral("median %1 ms, p99 %2 ms")
                       .arg(figures.median, 0, 'f', 2)
                       .arg(figures.p99, 0, 'f', 2));
    };
    read(QStringLiteral("GET /purchases (page 1 with totals)"),
         [](int) { return QStringLiteral("/purchases?page=1&pageSize=25"); });
    read(QStringLiteral("GET /register (page 1, newest first)"), [](int) {
        return QStringLiteral("/register?page=1&pageSize=25&sortBy=date&order=desc&"
                              "includeUndone=true");
    });
    read(QStringLiteral("GET /days/{date}"),
         [&](int i) { return QStringLiteral("/days/") + dateOf(now - (i % kDays) * kDayMs); });
    read(QStringLiteral("GET /reports/profit (a year)"), [&](int) {
        return QStringLiteral("/reports/profit?from=%1&to=%2").arg(yearStart, today);
    });
    read(QStringLiteral("GET /parties (page 1 with balances)"),
         [](int) { return QStringLiteral("/parties?page=1&pageSize=25"); });
    read(QStringLiteral("GET /reports/overview"),
         [](int) { return QStringLiteral("/reports/overview"); });

    const qint64 party
        = db.scalar(QStringLiteral("SELECT MIN(id) FROM parties WHERE company_id = ?"),
                    {owner.companyId})
              .toLongLong();
    const double one = postRate(harness.port(), admin.accessToken, party, today, size.writes, 1);
    const double four = postRate(harness.port(), admin.accessToken, party, today, size.writes, 4);
    const double straight = straightPurchaseRate(db, owner, party, size, now);
    column.add(QStringLiteral("POST /purchases, one counter"), rate(one));
    column.add(QStringLiteral("POST /purchases, four counters at once"), rate(four));
    column.add(QStringLiteral("a purchase's own rows written straight"), rate(straight));
    column.add(QStringLiteral("POST /purchases / rows written straight"),
               QStringLiteral("%1").arg(one / straight, 0, 'f', 2));
    column.add(QStringLiteral("four counters / one"),
               QStringLiteral("%1").arg(four / one, 0, 'f', 2));
    if (backend == Backend::Sqlite)
        column.add(QStringLiteral("bare one-row insert loop (same durability)"),
                   rate(bareInsertRate(harness.dataDir())));
    return column;
}

int option(const QCommandLineParser &parser, const QString &name)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value <= 0)
        qFatal("--%s takes a positive number", qPrintable(name));
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Company server figures on generated books. PostgreSQL is measured when "
                       "TAMRIK_TEST_POSTGRES names a server (bench/run_server_bench.sh starts "
                       "one)."));
    parser.addHelpOption();
    const Size defaults;
    parser.addOptions({{QStringLiteral("companies"),
                        QStringLiteral("Companies on the one database."),
                        QStringLiteral("n"),
                        QString::number(defaults.companies)},
                       {QStringLiteral("purchases"),
                        QStringLiteral("Purchases of each company."),
                        QStringLiteral("n"),
                        QString::number(defaults.purchases)},
                       {QStringLiteral("customers"),
                        QStringLiteral("Customers of each company."),
                        QStringLiteral("n"),
                        QString::number(defaults.customers)},
                       {QStringLiteral("reads"),
                        QStringLiteral("Requests behind each read's median and p99."),
                        QStringLiteral("n"),
                        QString::number(defaults.reads)},
                       {QStringLiteral("writes"),
                        QStringLiteral("Purchases behind each write rate."),
                        QStringLiteral("n"),
                        QString::number(defaults.writes)},
                       {QStringLiteral("sqlite-only"), QStringLiteral("Leave PostgreSQL out.")}});
    parser.process(app);
    const Size size{option(parser, QStringLiteral("companies")),
                    option(parser, QStringLiteral("purchases")),
                    option(parser, QStringLiteral("customers")),
                    option(parser, QStringLiteral("reads")),
                    option(parser, QStringLiteral("writes"))};

    QList<Column> columns{figuresOn(Backend::Sqlite, size)};
    if (ServerHarness::postgresAvailable() && !parser.isSet(QStringLiteral("sqlite-only")))
        columns.append(figuresOn(Backend::Postgres, size));

    std::printf("\n%-58s", "");
    for (const Column &column : columns)
        std::printf(" | %-32s", qPrintable(column.engine));
    std::printf("\n");
    for (qsizetype row = 0; row < columns.first().figures.size(); ++row) {
        std::printf("%-58s", qPrintable(columns.first().figures.at(row).first));
        for (const Column &column : columns)
            std::printf(" | %-32s",
                        row < column.figures.size() ? qPrintable(column.figures.at(row).second)
                                                    : "");
        std::printf("\n");
    }
    return 0;
}
