/*
 * Exercises the server's profit, overview and cash-trend reports against one company whose books
 * initTestCase fills, mostly through the HTTP API and partly by inserting two aggregators straight
 * into the database. Small helpers wrap each kind of write, and ok() stops the whole run when a
 * write does not return the expected status. Figures the server works out, such as lot amounts,
 * the delivery's cost and the count's adjustment, are kept in members so later slots can check the
 * reports against them. Qt Test runs the slots in declaration order, all reading the same fixture,
 * and onlyReaders adds extra accounts last.
 */
#include "core/formats.h"
#include "server/books/businessday.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerReports : public QObject
{
    Q_OBJECT

public:
    explicit TestServerReports(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void profitForAPeriod();
    void profitOfAllDates();
    void overviewWithWhoOwesWhom();
    void cashTrendOfThirtyDays();
    void onlyReaders();

private:
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    // The business date of the harness clock, so moving that clock moves today() and every
    // daysAgo() result with it.
    QString today() { return businessDate(h().clock().nowMs()); }
    QString daysAgo(int days) { return addDays(today(), -days); }
    // The default of 201 fits the create posts; settings and voids pass 204 or 200.
    QJsonObject ok(const Reply &reply, int status = 201);
    QJsonObject get(const QString &path);
    // Writes to the database directly instead of through a request, and returns the new row's id.
    qint64 insertAggregator(const QString &name);
    QJsonObject buy(qint64 partyId, qint64 weightMg, const QString &date, qint64 payNow);
    QJsonObject deliver(qint64 aggregatorId, qint64 weightMg, qint64 total, const QString &date);
    void expense(const QString &category, qint64 amount, const QString &date, bool voided = false);
    void fund(qint64 aggregatorId, qint64 amount);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    qint64 m_firstLot = 0;
    qint64 m_secondLot = 0;
    // Weight of Kojo's lot; profitForAPeriod also divides by it to price the share of this lot
    // that the Tarkwa delivery took.
    qint64 m_secondLotMg = 25'400;
    // Cost the server booked for the Tarkwa delivery, read from its reply.
    qint64 m_deliveryCost = 0;
    // Value the server booked for the stock count; it must be nonzero for the profit checks to
    // mean anything.
    qint64 m_adjustment = 0;
};

QJsonObject TestServerReports::ok(const Reply &reply, int status)
{
    // qFatal ends the process, not just the slot, because every later step of the fixture builds
    // on this write.
    if (reply.status != status)
        qFatal("a write failed: %d %s", reply.status, reply.body.constData());
    return reply.object();
}

QJsonObject TestServerReports::get(const QString &path)
{
    return ok(h().get(path, m_admin.accessToken), 200);
}

qint64 TestServerReports::insertAggregator(const QString &name)
{
    // The SELECT takes company_id from the admin's users row, so the aggregator belongs to the
    // admin's company and is credited to the admin as creator.
    QSqlQuery inserted = db().exec(
        QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, phone, email, "
                       "location, notes, created_by, created_at) SELECT company_id, ?, '', '', "
                       "'', '', '', id, 0 FROM users WHERE id = ? RETURNING id"),
        {name, m_admin.id});
    // next() moves onto the single row that RETURNING yields; without it value(0) would not read
    // the new id.
    inserted.next();
    const qint64 id = inserted.value(0).toLongLong();
    inserted.finish();
    return id;
}

QJsonObject
TestServerReports::buy(qint64 partyId, qint64 weightMg, const QString &date, qint64 payNow)
{
    return ok(h().post(QStringLiteral("/purchases"),
                       {{"partyId", partyId},
                        {"date", date},
                        {"form", "unrefined"},
                        {"weightMg", weightMg},
                        {"method", "cash"},
                        {"payNowPesewas", payNow},
                        {"requestId", QUuid::createUuid().toString()}},
                       m_admin.accessToken));
}

QJsonObject
TestServerReports::deliver(qint64 aggregatorId, qint64 weightMg, qint64 total, const QString &date)
{
    return ok(h().post(QStringLiteral("/deliveries"),
                       {{"aggregatorId", aggregatorId},
                        {"date", date},
                        {"weightMg", weightMg},
                        {"totalPesewas", total},
                        {"requestId", QUuid::createUuid().toString()}},
                       m_admin.accessToken));
}

void TestServerReports::expense(const QString &category,
                                qint64 amount,
                                const QString &date,
                                bool voided)
{
    // The new expense's id is read from the create reply so that the same expense can be voided.
    const qint64 id = ok(h().post(QStringLiteral("/expenses"),
                                  {{"date", date},
                                   {"category", category},
                                   {"description", "Running cost"},
                                   {"amountPesewas", amount},
                                   {"method", "cash"},
                                   {"requestId", QUuid::createUuid().toString()}},
                                  m_admin.accessToken))
                          .value("id")
                          .toInteger();
    // A voided expense stays on record but must drop out of every report total.
    if (voided)
        ok(h().post(QStringLiteral("/expenses/%1/void").arg(id),
                    {{"reason", "Not ours"}},
                    m_admin.accessToken),
           200);
}

void TestServerReports::fund(qint64 aggregatorId, qint64 amount)
{
    // Money an aggregator pays the company, counted by the overview and by the cash trend's
    // inflow.
    ok(h().post(QStringLiteral("/treasury/transfers"),
                {{"kind", "aggregator_funding"},
                 {"aggregatorId", aggregatorId},
                 {"amountPesewas", amount},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken));
}

// Two lots bought ten and eight days ago, a delivery five days ago taking all of the first and
// part of the second, a count, expenses in and out of the period, and money from aggregators.
void TestServerReports::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("reports"));
    // The Gold Board price is stored before any purchase; purchase amounts are then read back from
    // the replies instead of being worked out here.
    ok(h().put(QStringLiteral("/settings"),
               {{"goldBoardPricePesewas", 1'500'000}},
               m_admin.accessToken),
       204);
    // Creates a party and returns its id.
    const auto customer = [this](const char *name) {
        return ok(h().post(QStringLiteral("/parties"),
                           {{"name", name}, {"phone", "0244123456"}},
                           m_admin.accessToken))
            .value("id")
            .toInteger();
    };
    const qint64 ama = customer("Ama Serwaa");
    const qint64 kojo = customer("Kojo Mensah");
    // Esi is never bought from or paid, so she counts in neither direction of the overview's
    // customers block.
    customer("Esi Settled");
    const qint64 tarkwa = insertAggregator(QStringLiteral("Tarkwa Gold Ltd"));
    const qint64 obuasi = insertAggregator(QStringLiteral("Obuasi Traders"));

    // Forty days ago Tarkwa paid in money that the thirty-day trend no longer shows.
    h().clock().advanceMs(-40LL * 24 * 60 * 60 * 1000);
    // Dated forty days back, so this 1,000,000 counts in Tarkwa's total paid but falls outside the
    // thirty-day trend.
    fund(tarkwa, 1'000'000);
    h().clock().advanceMs(40LL * 24 * 60 * 60 * 1000);

    // Nothing is paid now, so the company owes Ama the whole of m_firstLot.
    const QJsonObject first = buy(ama, 12'350, daysAgo(10), 0);
    m_firstLot = first.value("amountPesewas").toInteger();
    const QJsonObject second = buy(kojo, m_secondLotMg, daysAgo(8), 0);
    m_secondLot = second.value("amountPesewas").toInteger();
    // Kojo is paid for his gold and given an advance on top.
    ok(h().post(QStringLiteral("/parties/payments"),
                {{"partyId", kojo},
                 {"date", today()},
                 {"direction", "to_customer"},
                 {"amountPesewas", m_secondLot + 200'000},
                 {"method", "cash"},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken));
    // 20,000 mg takes all 12,350 mg of the first lot and 7,650 mg of the 25,400 mg second lot.
    m_deliveryCost
        = deliver(tarkwa, 20'000, 4'500'000, daysAgo(5)).value("costPesewas").toInteger();
    // Dated today, so it shows in the overview's today block and in the all-dates profit but not
    // in the seven-to-one-days-ago period.
    deliver(obuasi, 1'000, 300'000, today());
    // 37,750 mg were bought and 21,000 mg delivered, leaving 16,750 mg on the books; counting
    // 16,000 mg books a difference.
    const QJsonObject count = ok(h().post(QStringLiteral("/stock/adjustments"),
                                          {{"date", daysAgo(4)},
                                           {"karat", QJsonValue()},
                                           {"countedMg", 16'000},
                                           {"reason", "Weighed at the count"}},
                                          m_admin.accessToken));
    m_adjustment = count.value("valuePesewas").toInteger();
    // Fuel at six and three days ago and one kept rent two days ago fall in the tested period; the
    // voided rent and the security cost twenty days ago do not count there.
    expense(QStringLiteral("fuel"), 10'000, daysAgo(6));
    expense(QStringLiteral("fuel"), 5'000, daysAgo(3));
    expense(QStringLiteral("rent"), 300'000, daysAgo(2));
    expense(QStringLiteral("rent"), 99'000, daysAgo(2), true);
    expense(QStringLiteral("security"), 70'000, daysAgo(20));
    // Dated today, so it lands in the last trend point.
    fund(tarkwa, 5'000'000);
    // Stepping the clock back two days dates this funding two days ago, which is trend index 27.
    h().clock().advanceMs(-2LL * 24 * 60 * 60 * 1000);
    fund(obuasi, 100'000);
    h().clock().advanceMs(2LL * 24 * 60 * 60 * 1000);
}

void TestServerReports::profitForAPeriod()
{
    // What the delivery took: all of the first lot, then 7.65 g of the second at its cost.
    QCOMPARE(m_deliveryCost, m_firstLot + (m_secondLot * 7'650 + 12'700) / 25'400);
    const QJsonObject report
        = get(QStringLiteral("/reports/profit?from=%1&to=%2").arg(daysAgo(7), daysAgo(1)));
    QCOMPARE(report.value("salesPesewas").toInteger(), 4'500'000);
    QCOMPARE(report.value("goldOutMg").toInteger(), 20'000);
    QCOMPARE(report.value("costOfGoodsPesewas").toInteger(), m_deliveryCost);
    QCOMPARE(report.value("grossProfitPesewas").toInteger(), 4'500'000 - m_deliveryCost);
    QVERIFY(m_adjustment != 0);
    QCOMPARE(report.value("stockAdjustmentPesewas").toInteger(), m_adjustment);
    // The voided 99,000 rent is missing, and the expected order puts the larger category total
    // first.
    QCOMPARE(
        report.value("expensesByCategory").toArray(),
        (QJsonArray{QJsonObject{{"category", "rent"}, {"amountPesewas", 300'000}, {"count", 1}},
                    QJsonObject{{"category", "fuel"}, {"amountPesewas", 15'000}, {"count", 2}}}));
    QCOMPARE(report.value("expensesPesewas").toInteger(), 315'000);
    // Net profit is gross profit plus the count's adjustment minus the period's expenses.
    QCOMPARE(report.value("netProfitPesewas").toInteger(),
             4'500'000 - m_deliveryCost + m_adjustment - 315'000);
}

void TestServerReports::profitOfAllDates()
{
    // Without from and to every date counts: 4,500,000 + 300,000 in sales, 20,000 + 1,000 mg out,
    // and the 70,000 security expense on top of 315,000.
    const QJsonObject report = get(QStringLiteral("/reports/profit"));
    QCOMPARE(report.value("salesPesewas").toInteger(), 4'800'000);
    QCOMPARE(report.value("goldOutMg").toInteger(), 21'000);
    QCOMPARE(report.value("expensesPesewas").toInteger(), 385'000);
    QCOMPARE(report.value("expensesByCategory").toArray().size(), 3);
    QCOMPARE(report.value("netProfitPesewas").toInteger(),
             report.value("grossProfitPesewas").toInteger() + m_adjustment - 385'000);
    // A from value that is not a date is refused rather than ignored.
    QCOMPARE(
        h().get(QStringLiteral("/reports/profit?from=last%20week"), m_admin.accessToken).status,
        422);
}

void TestServerReports::overviewWithWhoOwesWhom()
{
    const QJsonObject overview = get(QStringLiteral("/reports/overview"));
    // The overview must carry the same balances the treasury endpoint reports.
    QCOMPARE(overview.value("balances").toObject(), get(QStringLiteral("/treasury/balances")));
    // The count, made after both deliveries, left 16.00 g.
    QCOMPARE(overview.value("stockWeightMg").toInteger(), 16'000);
    // The stock cost is only checked for being positive.
    QVERIFY(overview.value("stockCostPesewas").toInteger() > 0);
    // Only the Obuasi delivery is dated today.
    QCOMPARE(overview.value("today").toObject(),
             (QJsonObject{{"salesPesewas", 300'000}, {"goldOutMg", 1'000}}));
    // Both deliveries fall in the month only if it began on or before five days ago; otherwise
    // only today's 300,000 does.
    const qint64 month = monthStart(today()) <= daysAgo(5) ? 4'800'000 : 300'000;
    QCOMPARE(overview.value("month").toObject().value("salesPesewas").toInteger(), month);
    // Ama is owed her unpaid lot; Kojo got his lot's amount plus 200,000, so he owes that 200,000.
    QCOMPARE(overview.value("customers").toObject(),
             (QJsonObject{{"owedToThemPesewas", m_firstLot},
                          {"owedToThemCount", 1},
                          {"owedByThemPesewas", 200'000},
                          {"owedByThemCount", 1}}));
    // Tarkwa paid 6,000,000 and took 4,500,000; Obuasi paid 100,000 and took 300,000.
    QCOMPARE(overview.value("aggregators").toObject(),
             (QJsonObject{{"goldOwedPesewas", 1'500'000},
                          {"owedCount", 1},
                          {"dueFromPesewas", 200'000},
                          {"dueFromCount", 1}}));
}

void TestServerReports::cashTrendOfThirtyDays()
{
    const QJsonArray points
        = h().get(QStringLiteral("/reports/cash-trend"), m_admin.accessToken).json.toArray();
    // Thirty daily points, oldest first, ending today.
    QCOMPARE(points.size(), 30);
    QCOMPARE(points.first().toObject().value("date").toString(), daysAgo(29));
    QCOMPARE(points.last().toObject().value("date").toString(), today());
    qint64 total = 0;
    for (const QJsonValue &point : points)
        total += point.toObject().value("inflowPesewas").toInteger();
    // 5,000,000 today plus 100,000 two days ago; the forty-day-old funding is outside, and nothing
    // else in the window adds inflow.
    QCOMPARE(total, 5'100'000);
    QCOMPARE(points.last().toObject().value("inflowPesewas").toInteger(), 5'000'000);
    // Index 29 is today, 28 yesterday and 27 two days ago, when Obuasi paid.
    QCOMPARE(points.at(27).toObject().value("inflowPesewas").toInteger(), 100'000);
    QCOMPARE(points.at(28).toObject().value("inflowPesewas").toInteger(), 0);
}

void TestServerReports::onlyReaders()
{
    // Both roles are refused every report path with 403.
    for (const char *role : {"supervisor", "staff"}) {
        const Account person = h().addPerson(m_admin, QString::fromLatin1(role));
        for (const char *path : {"/reports/overview", "/reports/cash-trend", "/reports/profit"})
            QCOMPARE(h().get(QString::fromLatin1(path), person.accessToken).status, 403);
    }
    const Account viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
    // A viewer may read reports.
    QCOMPARE(h().get(QStringLiteral("/reports/profit"), viewer.accessToken).status, 200);
    // A second company sees none of the first company's sales.
    const Account other = h().newCompany(QStringLiteral("reportsother"));
    QCOMPARE(h().get(QStringLiteral("/reports/profit"), other.accessToken)
                 .object()
                 .value("salesPesewas")
                 .toInteger(),
             0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerReports)
#include "tst_server_reports.moc"
