/*
 * Checks requestId handling for the server's money and gold writes over HTTP. Each data row names
 * a write, and prepare builds a new company with the setup that write needs. It returns the
 * write's path, a body, a variant with one detail changed and the SQL that counts what the write
 * records. recorded pairs that count with the company's audit log count, so each test compares the
 * counts before and after a send. Repeating a requestId with the same body must record nothing
 * more, and repeating it with changed details must be answered with 409. Leaving it out must be
 * answered with 422 unless the row marks it as not required.
 */
#include "server/books/businessday.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

// A write that moves money or gold, ready to send for one company.
struct GuardedWrite
{
    // Endpoint the write is posted to; for a void it already contains the delivery's id.
    QString path;
    QJsonObject body;    // without requestId
    // Sent with a requestId that has already been used, to show that a mismatch is refused.
    QJsonObject changed; // the same write with one detail changed
    // What the write leaves behind, counted for the company (one ? for its id), and how many
    // of those one write adds.
    QString recordsSql;
    // How many records recordsSql gains from one successful write; most writes add one.
    qint64 added = 1;
};

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The body is taken by value, so the caller's object is untouched and a changed copy comes back;
// insert replaces an existing key.
QJsonObject with(QJsonObject body, const QString &key, const QJsonValue &value)
{
    body.insert(key, value);
    return body;
}

} // namespace

// Every write that can move money or gold answers a repeat of its requestId with the first
// answer and records once, refuses the requestId sent again with other details, and (where the
// client always sends one) refuses a write without it.
class TestServerOnceWrites : public QObject
{
    Q_OBJECT

public:
    explicit TestServerOnceWrites(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void repeatRecordsOnce_data() { writes(); }
    void repeatRecordsOnce();
    void changedRepeatIsRefused_data() { writes(); }
    void changedRepeatIsRefused();
    void missingRequestId_data() { writes(); }
    void missingRequestId();

private:
    ServerHarness &h() { return *m_harness; }
    static void writes();
    GuardedWrite prepare(const QString &write);
    Reply send(const GuardedWrite &write, const QJsonObject &body);
    // The write's own records and the company's activity entries.
    std::pair<qint64, qint64> recorded(const GuardedWrite &write);
    QJsonObject ok(const Reply &reply);
    QString today() const;

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    qint64 m_companyId = 0;
};

// Shared data for all three tests. required says whether a send without requestId must be refused
// with 422.
void TestServerOnceWrites::writes()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("required");
    QTest::addRow("purchase") << QStringLiteral("purchase") << true;
    QTest::addRow("customer payment") << QStringLiteral("payment") << true;
    QTest::addRow("expense") << QStringLiteral("expense") << true;
    QTest::addRow("money transfer") << QStringLiteral("transfer") << true;
    QTest::addRow("staff money") << QStringLiteral("staff money") << true;
    QTest::addRow("delivery") << QStringLiteral("delivery") << true;
    QTest::addRow("delivery void") << QStringLiteral("delivery void") << true;
    QTest::addRow("undo a movement") << QStringLiteral("reverse") << true;
    QTest::addRow("correct a movement") << QStringLiteral("amend") << true;
    // The stock count is the only write that accepts a missing requestId.
    QTest::addRow("stock count") << QStringLiteral("stock count") << false;
}

QString TestServerOnceWrites::today() const
{
    return businessDate(m_harness->clock().nowMs());
}

QJsonObject TestServerOnceWrites::ok(const Reply &reply)
{
    // Setup calls must succeed, so any status outside 2xx aborts the whole run through qFatal
    // instead of failing one row.
    if (reply.status / 100 != 2)
        qFatal("setting up failed: %d %s", reply.status, reply.body.constData());
    return reply.object();
}

Reply TestServerOnceWrites::send(const GuardedWrite &write, const QJsonObject &body)
{
    return h().post(write.path, body, m_admin.accessToken);
}

std::pair<qint64, qint64> TestServerOnceWrites::recorded(const GuardedWrite &write)
{
    Database &db = h().server().database();
    // The write's own count comes from recordsSql bound to the company id. The second count covers
    // every audit entry of the company.
    return {db.scalar(write.recordsSql, {m_companyId}).toLongLong(),
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE company_id = ?"),
                      {m_companyId})
                .toLongLong()};
}

// A fresh company with money in the vault, a customer, an aggregator and gold in stock, then the
// write asked for.
GuardedWrite TestServerOnceWrites::prepare(const QString &write)
{
    // Each call makes a new company, so one row's records never enter another row's counts.
    m_admin = h().newCompany(QStringLiteral("once"));
    m_companyId
        = h().server()
              .database()
              .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {m_admin.id})
              .toLongLong();
    const QString token = m_admin.accessToken;
    ok(h().put(QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, token));
    // The opening owner injection puts 10,000,000 pesewas in the books. Its groupId is the
    // movement that the reverse and amend rows act on.
    const QJsonObject opening = ok(h().post(
        QStringLiteral("/treasury/transfers"),
        {{"kind", "owner_injection"}, {"amountPesewas", 10'000'000}, {"requestId", newRequestId()}},
        token));
    const qint64 party = ok(h().post(QStringLiteral("/parties"),
                                     {{"name", "Ama Owusu"}, {"phone", "0244000001"}},
                                     token))
                             .value("id")
                             .toInteger();
    const qint64 aggregator
        = ok(h().post(QStringLiteral("/aggregators"), {{"name", "Kumasi Refiners"}}, token))
              .value("id")
              .toInteger();
    // The purchase body has no requestId. It is sent once here with its own requestId, so gold is
    // in stock, and the purchase row sends it again as the write under test.
    const QJsonObject purchase{{"partyId", party},
                               {"date", today()},
                               {"form", "unrefined"},
                               {"weightMg", 8'000},
                               {"method", "cash"},
                               {"payNowPesewas", 0}};
    ok(h().post(QStringLiteral("/purchases"),
                with(purchase, QStringLiteral("requestId"), newRequestId()),
                token));
    // A delivery of 2,000 mg out of the 8,000 mg bought. The delivery row sends it as the write,
    // and the void row first records one to void.
    const QJsonObject delivery{{"aggregatorId", aggregator},
                               {"date", today()},
                               {"weightMg", 2'000},
                               {"totalPesewas", 500'000}};
    // Money movements are counted as distinct ledger groups, because one movement writes several
    // entries under one group_id.
    const QString movements = QStringLiteral(
        "SELECT COUNT(DISTINCT group_id) FROM ledger_entries WHERE company_id = ?");

    if (write == QStringLiteral("purchase")) {
        return {QStringLiteral("/purchases"),
                purchase,
                with(purchase, QStringLiteral("weightMg"), 8'100),
                QStringLiteral("SELECT COUNT(*) FROM purchases WHERE company_id = ?")};
    }
    if (write == QStringLiteral("payment")) {
        const QJsonObject body{{"partyId", party},
                               {"date", today()},
                               {"direction", "to_customer"},
                               {"amountPesewas", 10'000},
                               {"method", "cash"}};
        return {QStringLiteral("/parties/payments"),
                body,
                with(body, QStringLiteral("amountPesewas"), 20'000),
                QStringLiteral("SELECT COUNT(*) FROM customer_payments WHERE company_id = ?")};
    }
    if (write == QStringLiteral("expense")) {
        const QJsonObject body{{"date", today()},
                               {"category", "fuel"},
                               {"description", "Generator fuel"},
                               {"amountPesewas", 5'000},
                               {"method", "cash"}};
        return {QStringLiteral("/expenses"),
                body,
                with(body, QStringLiteral("amountPesewas"), 6'000),
                QStringLiteral("SELECT COUNT(*) FROM expenses WHERE company_id = ?")};
    }
    if (write == QStringLiteral("transfer")) {
        const QJsonObject body{
            {"kind", "bank_deposit"}, {"amountPesewas", 250'000}, {"note", "Banked"}};
        return {QStringLiteral("/treasury/transfers"),
                body,
                with(body, QStringLiteral("amountPesewas"), 260'000),
                movements};
    }
    if (write == QStringLiteral("staff money")) {
        // The staff member is added inside prepare, so adding them is already done before the
        // test's first count.
        const Account staff = h().addPerson(m_admin, QStringLiteral("staff"));
        const QJsonObject body{
            {"staffId", staff.id}, {"direction", "assign"}, {"amountPesewas", 100'000}};
        return {QStringLiteral("/treasury/staff-money"),
                body,
                with(body, QStringLiteral("amountPesewas"), 90'000),
                movements};
    }
    if (write == QStringLiteral("delivery")) {
        return {QStringLiteral("/deliveries"),
                delivery,
                with(delivery, QStringLiteral("weightMg"), 3'000),
                QStringLiteral("SELECT COUNT(*) FROM deliveries WHERE company_id = ?")};
    }
    if (write == QStringLiteral("delivery void")) {
        // The delivery is recorded here with its own requestId, so the write under test is only
        // the void, and recordsSql counts voided deliveries.
        const qint64 delivered
            = ok(h().post(QStringLiteral("/deliveries"),
                          with(delivery, QStringLiteral("requestId"), newRequestId()),
                          token))
                  .value("id")
                  .toInteger();
        const QJsonObject body{{"reason", "Weighed at the wrong scale"}};
        return {QStringLiteral("/deliveries/%1/void").arg(delivered),
                body,
                with(body, QStringLiteral("reason"), QStringLiteral("Entered twice")),
                QStringLiteral("SELECT COUNT(*) FROM deliveries WHERE company_id = ? AND "
                               "voided_at IS NOT NULL")};
    }
    // Both the reverse and the amend rows act on the ledger group of the opening injection.
    const QString group = opening.value("groupId").toString();
    if (write == QStringLiteral("reverse")) {
        const QJsonObject body{{"groupId", group}, {"reason", "Never arrived"}};
        return {QStringLiteral("/treasury/reverse"),
                body,
                with(body, QStringLiteral("reason"), QStringLiteral("Counted twice")),
                movements};
    }
    if (write == QStringLiteral("amend")) {
        // Changes the 10,000,000 injection to 9,000,000; the changed variant asks for 8,000,000.
        const QJsonObject body{
            {"groupId", group}, {"amountPesewas", 9'000'000}, {"reason", "Typed one zero more"}};
        return {QStringLiteral("/treasury/amend"),
                body,
                with(body, QStringLiteral("amountPesewas"), 8'000'000),
                movements,
                2}; // the undoing of the wrong amount and the right one
    }
    if (write == QStringLiteral("stock count")) {
        const QJsonObject body{{"date", today()},
                               {"karat", QJsonValue()},
                               {"countedMg", 7'500},
                               {"reason", "Weekly count"}};
        return {QStringLiteral("/stock/adjustments"),
                body,
                with(body, QStringLiteral("countedMg"), 7'400),
                QStringLiteral("SELECT COUNT(*) FROM stock_adjustments WHERE company_id = ?")};
    }
    // An unknown write name aborts the run.
    qFatal("no such write: %s", qPrintable(write));
}

void TestServerOnceWrites::repeatRecordsOnce()
{
    QFETCH(QString, write);
    const GuardedWrite guarded = prepare(write);
    // One requestId is used for both sends of this body, so the second send is an exact repeat.
    const QJsonObject body = with(guarded.body, QStringLiteral("requestId"), newRequestId());
    const auto before = recorded(guarded);

    const Reply first = send(guarded, body);
    QVERIFY2(first.status / 100 == 2, first.body.constData());
    const auto once = recorded(guarded);
    // The first send adds exactly `added` records and at least one audit entry.
    QCOMPARE(once.first, before.first + guarded.added);
    QVERIFY(once.second > before.second);

    // The repeat must return the first status and JSON and leave both counts as they were.
    const Reply again = send(guarded, body);
    QCOMPARE(again.status, first.status);
    QCOMPARE(again.json, first.json);
    QCOMPARE(recorded(guarded), once);
}

void TestServerOnceWrites::changedRepeatIsRefused()
{
    QFETCH(QString, write);
    const GuardedWrite guarded = prepare(write);
    const QString requestId = newRequestId();
    const Reply first = send(guarded, with(guarded.body, QStringLiteral("requestId"), requestId));
    QVERIFY2(first.status / 100 == 2, first.body.constData());
    const auto once = recorded(guarded);

    // The same requestId with one detail changed is refused with 409 and this message, and nothing
    // is recorded.
    const Reply changed
        = send(guarded, with(guarded.changed, QStringLiteral("requestId"), requestId));
    QCOMPARE(changed.status, 409);
    QCOMPARE(changed.message(),
             QStringLiteral("This request was already sent with different details. Reload and "
                            "try again."));
    QCOMPARE(recorded(guarded), once);
}

void TestServerOnceWrites::missingRequestId()
{
    QFETCH(QString, write);
    QFETCH(bool, required);
    const GuardedWrite guarded = prepare(write);
    const auto before = recorded(guarded);

    const Reply first = send(guarded, guarded.body);
    // A required write refuses the body with 422 and a requestId field error, and records nothing.
    if (required) {
        QCOMPARE(first.status, 422);
        QVERIFY(!first.field(QStringLiteral("requestId")).isEmpty());
        QCOMPARE(recorded(guarded), before);
    } else {
        // No client sends this one without a requestId; a caller that leaves it out may repeat.
        QCOMPARE(first.status, 201);
        QCOMPARE(send(guarded, guarded.body).status, 201);
        // Two sends without requestId add twice `added` records.
        QCOMPARE(recorded(guarded).first, before.first + 2 * guarded.added);
    }
}

TAMRIK_SERVER_TEST_MAIN(TestServerOnceWrites)

#include "tst_server_oncewrites.moc"
