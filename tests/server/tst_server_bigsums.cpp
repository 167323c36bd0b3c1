/*
 * Checks that endpoints which total stock or payments over many rows refuse with a 500
 * sum_too_large reply, and add no rows, once those rows together pass what a 64-bit total can
 * hold. Before every test, init makes a fresh company with a board price, one party and two 8,000
 * mg purchases, one paid in cash and one by bank. Each test then writes kHuge straight into
 * columns of those purchases or their stock batches through the database, calls one endpoint and
 * checks the refusal. footprint snapshots row counts before and after the call to show that
 * nothing was added. When the database itself rejects the oversized update, the test is skipped
 * rather than failed.
 */
#include "server/books/businessday.h"
#include "server/store/database.h"
#include "server/store/storeerror.h"
#include "tests/server/servertestmain.h"

#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

// Two of these add up past 2^63: books kept before the server bounded what it takes.
constexpr qint64 kHuge = 6'000'000'000'000'000'000;

} // namespace

// Sums the server works out over rows that each fit in 64 bits but together do not: the request
// fails with a clear answer and writes nothing, instead of showing or storing a wrapped figure.
class TestServerBigSums : public QObject
{
    Q_OBJECT

public:
    // The backend is only stored here; initTestCase uses it to build the harness, so the same
    // tests can run against whichever backend they are given.
    explicit TestServerBigSums(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // One harness, and so one server and one database, serves every test function; init adds a new
    // company each time instead of resetting anything.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }
    void init();

    void stockTotalsPast64BitsRefused_data();
    void stockTotalsPast64BitsRefused();
    void stockCountPast64BitsWritesNothing();
    void dayClosePast64BitsWritesNothing();

private:
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    QString today() { return businessDate(h().clock().nowMs()); }
    qint64 buy(const QString &method);
    void makeHuge(const QString &table, const QString &columns, qint64 purchaseId);
    bool madeStockHuge();
    QList<qint64> footprint();
    static void verifyRefused(const Reply &reply);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    qint64 m_party = 0;
    QList<qint64> m_purchases;
};

// Runs before each test function, so every test starts from a company whose two purchase ids are
// in m_purchases; makeHuge and madeStockHuge find their rows through these ids.
void TestServerBigSums::init()
{
    m_admin = h().newCompany(QStringLiteral("bigsums"));
    // The reply to setting the board price is not checked, so a failure here only shows later,
    // when buy ends the run with qFatal.
    h().put(
        QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, m_admin.accessToken);
    m_party = h().post(QStringLiteral("/parties"),
                       {{"name", "Kofi Mensah"}, {"phone", "0244000001"}},
                       m_admin.accessToken)
                  .object()
                  .value("id")
                  .toInteger();
    // Two purchases with two payment methods give two separate money-out sums, which the day-close
    // test pushes to kHuge one each.
    m_purchases = {buy(QStringLiteral("cash")), buy(QStringLiteral("bank"))};
}

qint64 TestServerBigSums::buy(const QString &method)
{
    // Buys 8,000 mg of unrefined gold dated today with nothing paid now, and sends a fresh UUID as
    // requestId on every call.
    const Reply reply = h().post(QStringLiteral("/purchases"),
                                 {{"partyId", m_party},
                                  {"date", today()},
                                  {"form", "unrefined"},
                                  {"weightMg", 8'000},
                                  {"method", method},
                                  {"payNowPesewas", 0},
                                  {"requestId", QUuid::createUuid().toString()}},
                                 m_admin.accessToken);
    // Anything other than 201 aborts the whole run and prints the server's body, because every
    // test after this assumes both purchases exist.
    if (reply.status != 201)
        qFatal("buying failed: %s", reply.body.constData());
    return reply.object().value("id").toInteger();
}

// Sets each of the comma-separated columns of the purchase's row to kHuge.
void TestServerBigSums::makeHuge(const QString &table, const QString &columns, qint64 purchaseId)
{
    QStringList assignments;
    QVariantList values;
    for (const QString &column : columns.split(QLatin1Char(','))) {
        assignments << column + QStringLiteral(" = ?");
        values << kHuge;
    }
    // Purchases are matched on their own id and any other table on purchase_id. For example,
    // stock_batches with received_mg,remaining_mg builds UPDATE stock_batches SET received_mg = ?,
    // remaining_mg = ? WHERE purchase_id = ?, bound to kHuge, kHuge, purchaseId.
    const QString key = table == QStringLiteral("purchases") ? QStringLiteral("id")
                                                             : QStringLiteral("purchase_id");
    // Table and column names are pasted into the SQL text and only the values are bound. A
    // StoreError from exec is not caught here; it reaches the caller.
    db().exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(table, assignments.join(QStringLiteral(", ")), key),
              values << purchaseId);
}

// Both purchases' batches at kHuge milligrams each; false when the database refuses them.
bool TestServerBigSums::madeStockHuge()
{
    // Each batch holds 6e18 mg, which fits in 64 bits on its own, but together they make 1.2e19
    // mg, above the qint64 limit of about 9.22e18.
    try {
        for (const qint64 purchase : m_purchases)
            makeHuge(QStringLiteral("stock_batches"),
                     QStringLiteral("received_mg,remaining_mg"),
                     purchase);
    } catch (const StoreError &) {
        return false;
    }
    return true;
}

// Takes row counts of five tables in a fixed order so that two snapshots compare element by
// element. Equal lists show that no row was added or removed, though a changed row would not show.
QList<qint64> TestServerBigSums::footprint()
{
    QList<qint64> counts;
    for (const QString &table : {QStringLiteral("stock_adjustments"),
                                 QStringLiteral("stock_batches"),
                                 QStringLiteral("stock_takes"),
                                 QStringLiteral("closed_days"),
                                 QStringLiteral("audit_log")})
        counts << h().count(table);
    return counts;
}

// QCOMPARE here returns from this helper only, so a calling test goes on to its own later checks
// even after a failed comparison.
void TestServerBigSums::verifyRefused(const Reply &reply)
{
    QCOMPARE(reply.status, 500);
    QCOMPARE(reply.code(), QStringLiteral("sum_too_large"));
    QCOMPARE(
        reply.message(),
        QStringLiteral("A total in these books is too large to work out, so nothing was done."));
}

void TestServerBigSums::stockTotalsPast64BitsRefused_data()
{
    QTest::addColumn<QString>("path");

    QTest::addRow("stock overview") << QStringLiteral("/stock/overview");
    QTest::addRow("company overview") << QStringLiteral("/reports/overview");
}

void TestServerBigSums::stockTotalsPast64BitsRefused()
{
    QFETCH(QString, path);
    // Reading once with ordinary figures shows the endpoint works, so the later refusal can only
    // come from the inflated batches.
    QCOMPARE(h().get(path, m_admin.accessToken).status, 200);
    if (!madeStockHuge())
        QSKIP("PostgreSQL's running totals already refuse stock this large");
    verifyRefused(h().get(path, m_admin.accessToken));
}

void TestServerBigSums::stockCountPast64BitsWritesNothing()
{
    if (!madeStockHuge())
        QSKIP("PostgreSQL's running totals already refuse stock this large");
    // The snapshot is taken after inflating, so it measures only what the refused adjustment
    // request might add.
    const QList<qint64> before = footprint();
    // A recount of 1,000 mg is checked against current stock, the total that the two kHuge batches
    // overflow.
    verifyRefused(h().post(QStringLiteral("/stock/adjustments"),
                           {{"date", today()}, {"countedMg", 1'000}, {"reason", "Recount"}},
                           m_admin.accessToken));
    QCOMPARE(footprint(), before);
}

void TestServerBigSums::dayClosePast64BitsWritesNothing()
{
    // Paid in cash and by bank: each method's sum fits, the day's money out does not.
    try {
        // Each purchase gets paid_pesewas = kHuge: cash holds 6e18 and bank holds 6e18, but their
        // 1.2e19 sum overflows.
        for (const qint64 purchase : m_purchases)
            makeHuge(QStringLiteral("purchases"), QStringLiteral("paid_pesewas"), purchase);
    } catch (const StoreError &) {
        QSKIP("PostgreSQL's running totals already refuse books paid this much");
    }
    // Snapshot taken after the updates, so only rows from the close request itself would change
    // it.
    const QList<qint64> before = footprint();
    verifyRefused(
        h().post(QStringLiteral("/days/close"), {{"date", today()}}, m_admin.accessToken));
    QCOMPARE(footprint(), before);
}

TAMRIK_SERVER_TEST_MAIN(TestServerBigSums)
#include "tst_server_bigsums.moc"
