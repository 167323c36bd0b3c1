/*
 * Tests the /register listing, which merges gold purchases, customer payments, staff money,
 * aggregator money, deliveries and expenses into one list of rows with shared fields and totals.
 * initTestCase builds one company's history a day apart, starting five days back. The aggregator
 * and the delivery are written straight into the database, and everything else goes through the
 * API. The tests then read that fixed set of nine rows through page() and rowOf(), checking
 * fields, totals that leave out voided and reversed entries, filters, sorting with paging, and who
 * sees which records. All tests share the same data and only read it, so their order does not
 * matter.
 */
#include "server/books/businessday.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Shared fixture for the register tests. Every slot reads the records made once in initTestCase.
class TestServerRegister : public QObject
{
    Q_OBJECT

public:
    explicit TestServerRegister(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void everyKindWithItsFields();
    void totalsLeaveUndoneOut();
    void filters_data();
    void filters();
    void orderAndPaging();
    void ownRecordsOnly();

private:
    ServerHarness &h() { return *m_harness; }
    // Direct database access, used for inserts and lookups that these tests make without the API.
    Database &db() { return h().server().database(); }
    // Business date of the harness clock at the moment of the call, so it follows every advanceMs.
    QString today() { return businessDate(h().clock().nowMs()); }
    // Returns the reply's object when the status matches, otherwise stops the run. The default 201
    // fits creates, and callers pass 204 or 200 for updates, voids, reversals and reads.
    QJsonObject ok(const Reply &reply, int status = 201);
    // Fetches one register page with the raw query string appended after "?". An empty query uses
    // the server's defaults.
    QJsonObject page(const Account &by, const QString &query);
    // Returns the first row on the page with this kind and reversal flag. A row without a reversal
    // field counts as false. If none matches it returns an empty object, so later checks fail on
    // missing values instead of crashing.
    QJsonObject rowOf(const QJsonObject &page, const QString &kind, bool reversal = false);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Company owner, named "Owner register" in createdByName.
    Account m_admin;
    // Staff member "Kwame Staff", who receives the staff money and records the expense.
    Account m_staff;
    // Party id of the one customer, Ama Serwaa.
    qint64 m_ama = 0;
    // Id of the aggregator row inserted directly in initTestCase.
    qint64 m_aggregator = 0;
    // Purchase id of the lot that stays valid. It tells this lot apart from the voided one.
    qint64 m_lot = 0;
};

QJsonObject TestServerRegister::ok(const Reply &reply, int status)
{
    // qFatal ends the whole run, because these writes are preconditions for every later check.
    if (reply.status != status)
        qFatal("a write failed: %d %s", reply.status, reply.body.constData());
    return reply.object();
}

QJsonObject TestServerRegister::page(const Account &by, const QString &query)
{
    return ok(h().get(QStringLiteral("/register?") + query, by.accessToken), 200);
}

QJsonObject TestServerRegister::rowOf(const QJsonObject &page, const QString &kind, bool reversal)
{
    for (const QJsonValue &item : page.value("items").toArray()) {
        const QJsonObject row = item.toObject();
        if (row.value("kind").toString() == kind && row.value("reversal").toBool() == reversal)
            return row;
    }
    return {};
}

// One of each: a lot paid in full, a voided lot, money to and from the customer, staff money and
// its undo, aggregator money, a delivery and an expense, a day apart from each other.
void TestServerRegister::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("register"));
    m_staff = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Kwame Staff"));
    ok(h().put(QStringLiteral("/settings"),
               {{"goldBoardPricePesewas", 1'500'000}},
               m_admin.accessToken),
       204);
    m_ama = ok(h().post(QStringLiteral("/parties"),
                        {{"name", "Ama Serwaa"}, {"phone", "0244123456"}},
                        m_admin.accessToken))
                .value("id")
                .toInteger();
    {
        // Copies the admin's company_id from the users table, so the aggregator belongs to the
        // same company. RETURNING gives the new id, which next() moves onto before value(0) reads
        // it.
        QSqlQuery aggregator = db().exec(
            QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, phone, "
                           "email, location, notes, created_by, created_at) SELECT company_id, "
                           "'Tarkwa Gold Ltd', '', '', '', '', '', id, 0 FROM users WHERE id = ? "
                           "RETURNING id"),
            {m_admin.id});
        aggregator.next();
        m_aggregator = aggregator.value(0).toLongLong();
    }
    // One day in milliseconds: 86,400,000.
    const qint64 dayMs = 24LL * 60 * 60 * 1000;
    // Moves back five days. The four one-day steps below then leave the last record one day before
    // the starting time.
    h().clock().advanceMs(-5 * dayMs);
    const auto buy = [&](const Account &by, qint64 top, qint64 bottom, qint64 payNow) {
        return ok(h().post(QStringLiteral("/purchases"),
                           {{"partyId", m_ama},
                            {"date", today()},
                            {"form", "refined"},
                            {"topMg", top},
                            {"bottomMg", bottom},
                            {"method", "cash"},
                            {"payNowPesewas", payNow},
                            {"requestId", QUuid::createUuid().toString()}},
                           by.accessToken))
            .value("id")
            .toInteger();
    };
    // Paid in full: the pay-now 2,430,600 is the figure counted in goldInPesewas and
    // moneyOutPesewas.
    m_lot = buy(m_admin, 12'350, 650, 2'430'600);
    // A second lot that is voided at once. It stays in the list marked voided, but the totals
    // leave it out.
    const qint64 voided = buy(m_admin, 5'180, 280, 0);
    ok(h().post(QStringLiteral("/purchases/%1/void").arg(voided),
                {{"reason", "Wrong lot"}},
                m_admin.accessToken),
       200);
    h().clock().advanceMs(dayMs);
    // One payment in each direction on the second day. Both are customer_payment rows and count on
    // opposite sides of the totals.
    for (const auto &[direction, amount] :
         {std::pair{"to_customer", 50'000}, std::pair{"from_customer", 20'000}})
        ok(h().post(QStringLiteral("/parties/payments"),
                    {{"partyId", m_ama},
                     {"date", today()},
                     {"direction", direction},
                     {"amountPesewas", amount},
                     {"method", "mobile_money"},
                     {"requestId", QUuid::createUuid().toString()}},
                    m_admin.accessToken));
    h().clock().advanceMs(dayMs);
    ok(h().post(QStringLiteral("/treasury/staff-money"),
                {{"staffId", m_staff.id},
                 {"direction", "assign"},
                 {"amountPesewas", 300'000},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken));
    // The assignment's ledger group id is what /treasury/reverse takes. It is the only
    // staff_assignment entry in this database.
    const QString assignment
        = db().scalar(QStringLiteral("SELECT group_id FROM ledger_entries WHERE kind = "
                                     "'staff_assignment'"))
              .toString();
    // The reversal is one second later, so it sorts after the assignment on the same day.
    h().clock().advanceMs(1000);
    ok(h().post(QStringLiteral("/treasury/reverse"),
                {{"groupId", assignment},
                 {"reason", "Wrong person"},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken),
       200);
    h().clock().advanceMs(dayMs);
    // Aggregator funding appears as an aggregator_payment row with money coming in.
    ok(h().post(QStringLiteral("/treasury/transfers"),
                {{"kind", "aggregator_funding"},
                 {"aggregatorId", m_aggregator},
                 {"amountPesewas", 5'000'000},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken));
    // The delivery is inserted with 8,000 mg and a total of 1,900,000 pesewas. These become
    // goldOutMg and goldOutPesewas in the totals, dated today with the clock's current time.
    db().exec(QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                             "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                             "source_summary, notes, created_by, created_at) SELECT company_id, "
                             "?, 'DELIVERY1', ?, 8000, 1900000, 1500000, '', '', id, ? FROM "
                             "users WHERE id = ?"),
              {m_aggregator, today(), h().clock().nowMs(), m_admin.id});
    h().clock().advanceMs(dayMs);
    // The staff member records the expense. It is the newest record and the only one they created.
    ok(h().post(QStringLiteral("/expenses"),
                {{"date", today()},
                 {"category", "fuel"},
                 {"description", "Fuel for the trip"},
                 {"payee", "Star Oil"},
                 {"amountPesewas", 7'500},
                 {"method", "cash"},
                 {"requestId", QUuid::createUuid().toString()}},
                m_staff.accessToken));
}

void TestServerRegister::everyKindWithItsFields()
{
    const QJsonObject all = page(m_admin, QStringLiteral("pageSize=50"));
    // Nine rows: two lots, two customer payments, the staff assignment and its reversal,
    // aggregator funding, the delivery and the expense.
    QCOMPARE(all.value("total").toInteger(), 9);
    QCOMPARE(all.value("page").toInteger(), 1);
    QCOMPARE(all.value("pageSize").toInteger(), 50);

    // rowOf may return the voided lot, so the loop below replaces it with the row whose purchaseId
    // is the paid lot.
    QJsonObject lot = rowOf(all, "gold_purchase");
    for (const QJsonValue &item : all.value("items").toArray()) {
        if (item.toObject().value("purchaseId").toInteger() == m_lot)
            lot = item.toObject();
    }
    QCOMPARE(lot.value("key").toString(), QStringLiteral("gold_purchase-%1").arg(m_lot));
    QCOMPARE(lot.value("counterparty").toString(), QStringLiteral("Ama Serwaa"));
    QCOMPARE(lot.value("counterpartyKind").toString(), QStringLiteral("customer"));
    QCOMPARE(lot.value("partyId").toInteger(), m_ama);
    QVERIFY(lot.value("aggregatorId").isNull());
    QCOMPARE(lot.value("goldDirection").toString(), QStringLiteral("in"));
    QCOMPARE(lot.value("weightMg").toInteger(), 12'350);
    QCOMPARE(lot.value("karat").toInteger(), 24);
    QCOMPARE(lot.value("moneyDirection").toString(), QStringLiteral("out"));
    QCOMPARE(lot.value("amountPesewas").toInteger(), 2'430'600);
    QCOMPARE(lot.value("method").toString(), QStringLiteral("cash"));
    QCOMPARE(lot.value("createdByName").toString(), QStringLiteral("Owner register"));
    QCOMPARE(lot.value("voided").toBool(), false);
    QCOMPARE(lot.value("reference").toString().size(), 9);

    // The reversal is its own row, with money flowing back in. The original assignment is kept,
    // with voided set.
    const QJsonObject undo = rowOf(all, "staff_money", true);
    QCOMPARE(undo.value("counterparty").toString(), QStringLiteral("Kwame Staff"));
    QCOMPARE(undo.value("moneyDirection").toString(), QStringLiteral("in"));
    QCOMPARE(undo.value("amountPesewas").toInteger(), 300'000);
    QVERIFY(undo.value("goldDirection").isNull());
    const QJsonObject handed = rowOf(all, "staff_money");
    QCOMPARE(handed.value("moneyDirection").toString(), QStringLiteral("out"));
    QCOMPARE(handed.value("voided").toBool(), true);

    const QJsonObject funding = rowOf(all, "aggregator_payment");
    QCOMPARE(funding.value("counterparty").toString(), QStringLiteral("Tarkwa Gold Ltd"));
    QCOMPARE(funding.value("counterpartyKind").toString(), QStringLiteral("aggregator"));
    QCOMPARE(funding.value("aggregatorId").toInteger(), m_aggregator);
    QCOMPARE(funding.value("moneyDirection").toString(), QStringLiteral("in"));
    QCOMPARE(funding.value("amountPesewas").toInteger(), 5'000'000);

    const QJsonObject delivery = rowOf(all, "gold_delivery");
    QCOMPARE(delivery.value("goldDirection").toString(), QStringLiteral("out"));
    QCOMPARE(delivery.value("weightMg").toInteger(), 8'000);
    // A delivery moves gold only, so its money direction is null.
    QVERIFY(delivery.value("moneyDirection").isNull());
    QCOMPARE(delivery.value("reference").toString(), QStringLiteral("DELIVERY1"));

    const QJsonObject expense = rowOf(all, "expense");
    QCOMPARE(expense.value("counterparty").toString(), QStringLiteral("Star Oil"));
    QCOMPARE(expense.value("createdByName").toString(), QStringLiteral("Kwame Staff"));
    QCOMPARE(expense.value("moneyDirection").toString(), QStringLiteral("out"));

    const QJsonObject payment = rowOf(all, "customer_payment");
    QCOMPARE(payment.value("method").toString(), QStringLiteral("mobile_money"));
    QCOMPARE(payment.value("partyId").toInteger(), m_ama);
    // Newest first.
    QCOMPARE(all.value("items").toArray().first().toObject().value("kind").toString(),
             QStringLiteral("expense"));
}

void TestServerRegister::totalsLeaveUndoneOut()
{
    // Totals leave out the voided lot and the reversed assignment. Money out is 2,430,600 + 50,000
    // + 7,500 = 2,488,100, and money in is 20,000 + 5,000,000 = 5,020,000.
    const QJsonObject expected{{"goldInMg", 12'350},
                               {"goldInPesewas", 2'430'600},
                               {"goldOutMg", 8'000},
                               {"goldOutPesewas", 1'900'000},
                               {"moneyOutPesewas", 2'430'600 + 50'000 + 7'500},
                               {"moneyInPesewas", 20'000 + 5'000'000}};
    // The totals are the same whether undone rows are listed or not.
    QCOMPARE(page(m_admin, {}).value("totals").toObject(), expected);
    QCOMPARE(page(m_admin, QStringLiteral("includeUndone=false")).value("totals").toObject(),
             expected);
    // Hiding undone rows drops the voided lot, the assignment and its reversal: 9 − 3 = 6.
    QCOMPARE(page(m_admin, QStringLiteral("includeUndone=false")).value("total").toInteger(), 6);
}

void TestServerRegister::filters_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("total");
    // Both payment directions share the customer_payment kind.
    QTest::addRow("kind") << "kind=customer_payment" << 2;
    QTest::addRow("karat 24") << "karat=24" << 1;
    // Only the voided lot has karat 23, so it disappears once undone rows are hidden.
    QTest::addRow("karat 23, voided shown") << "karat=23" << 1;
    QTest::addRow("karat 23, voided hidden") << "karat=23&includeUndone=false" << 0;
    // Search ignores case and matches the encoded space. Ama Serwaa appears on the two lots and
    // the two payments.
    QTest::addRow("search a customer") << "search=ama%20SER" << 4;
    // The aggregator's name appears on the funding and on the delivery.
    QTest::addRow("search an aggregator") << "search=tarkwa" << 2;
    QTest::addRow("search a payee") << "search=star" << 1;
    // The first day holds only the two lots. The next rows split the days at the staff money (5
    // from there on) and at the payments (4 up to them).
    QTest::addRow("the first day") << "from=2026-05-23&to=2026-05-23" << 2;
    QTest::addRow("from the staff money on") << "from=2026-05-25" << 5;
    QTest::addRow("up to the payments") << "to=2026-05-24" << 4;
}

void TestServerRegister::filters()
{
    QFETCH(QString, query);
    QFETCH(int, total);
    const QJsonObject result = page(m_admin, query);
    QCOMPARE(result.value("total").toInteger(), total);
    // The default page size holds every match, so the item count equals total.
    QCOMPARE(result.value("items").toArray().size(), total);
}

void TestServerRegister::orderAndPaging()
{
    // With ascending amounts, the expense's 7,500 comes first and the funding's 5,000,000 comes
    // last.
    const QJsonArray all = page(m_admin, QStringLiteral("pageSize=50&sortBy=amount&order=asc"))
                               .value("items")
                               .toArray();
    QCOMPARE(all.first().toObject().value("amountPesewas").toInteger(), 7'500);
    QCOMPARE(all.last().toObject().value("amountPesewas").toInteger(), 5'000'000);
    QJsonArray paged;
    // Four pages of two cover the first eight of the nine rows. Their keys must match the single
    // page one for one, so paging keeps the same order.
    for (int number = 1; number <= 4; ++number) {
        for (const QJsonValue &row :
             page(m_admin, QStringLiteral("pageSize=2&sortBy=amount&order=asc&page=%1").arg(number))
                 .value("items")
                 .toArray())
            paged.append(row);
    }
    QCOMPARE(paged.size(), 8);
    for (int i = 0; i < paged.size(); ++i)
        QCOMPARE(paged.at(i).toObject().value("key"), all.at(i).toObject().value("key"));
    // Without sortBy, ascending order starts at the oldest record, one of the first day's lots.
    const QJsonArray oldest = page(m_admin, QStringLiteral("order=asc")).value("items").toArray();
    QCOMPARE(oldest.first().toObject().value("kind").toString(), QStringLiteral("gold_purchase"));
    // An unknown sort field or kind is rejected with 422 instead of being ignored.
    QCOMPARE(h().get(QStringLiteral("/register?sortBy=size"), m_admin.accessToken).status, 422);
    QCOMPARE(h().get(QStringLiteral("/register?kind=gifts"), m_admin.accessToken).status, 422);
}

void TestServerRegister::ownRecordsOnly()
{
    // Staff asking for the admin's records still get only their own expense, so the createdById
    // they send is not what limits their view.
    const QJsonObject own = page(m_staff, QStringLiteral("createdById=%1").arg(m_admin.id));
    QCOMPARE(own.value("total").toInteger(), 1);
    QCOMPARE(own.value("items").toArray().first().toObject().value("kind").toString(),
             QStringLiteral("expense"));
    QCOMPARE(own.value("totals").toObject().value("moneyOutPesewas").toInteger(), 7'500);
    QCOMPARE(
        page(m_admin, QStringLiteral("createdById=%1").arg(m_staff.id)).value("total").toInteger(),
        1);
    const Account other = h().newCompany(QStringLiteral("registerother"));
    // A new company sees none of these records.
    QCOMPARE(page(other, {}).value("total").toInteger(), 0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerRegister)
#include "tst_server_register.moc"
