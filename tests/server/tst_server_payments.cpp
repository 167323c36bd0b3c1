/*
 * Qt Test cases for the server's customer payments, statements, balance listings and access rules,
 * run against a ServerHarness built for the chosen backend. initTestCase builds one company with
 * an administrator and a staff member and gives the staff member money to hold, and most tests
 * share that company, harness and clock. Each test creates its own customers and compares table
 * counts as deltas, so earlier tests' rows do not disturb later ones. The helpers build the
 * situations under test: addPurchase writes an owed amount straight into the database, pay posts
 * one payment under a fresh requestId, and party reads a customer's account back. The asserted
 * figures follow one sign rule: purchases and from_customer payments raise a balance, to_customer
 * payments lower it, and a negative balance means the customer owes the company.
 */
#include "server/books/businessday.h"
#include "server/store/database.h"
#include "tests/server/runningtotals.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QUuid>

#include <atomic>
#include <thread>
#include <vector>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Test object whose private slots Qt Test runs in declaration order, so the holding and counts
// left by one test are what the next one starts from.
class TestServerPayments : public QObject
{
    Q_OBJECT

public:
    // Only stores the backend; the harness is not built until initTestCase, so h() is unusable
    // before that.
    explicit TestServerPayments(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    // Destroying the harness here ends the server and database after the last test.
    void cleanupTestCase() { m_harness.reset(); }

    void payInPartThenFullThenSettledBack();
    void advanceNeedsTrade_data();
    void advanceNeedsTrade();
    void concurrentPaymentsStayWithinWhatIsOwed();
    void refusals_data();
    void refusals();
    void repeatedRequestPaysOnce();
    void statementRunsInDateOrder();
    void statementOfCounterPurchases();
    void debtorsAndCreditors();
    void staffSeeTheirOwnPayments();
    void anotherCompanyGetsNotFound();

private:
    // Dereferences m_harness, which is set only between initTestCase and cleanupTestCase.
    ServerHarness &h() { return *m_harness; }
    // atMs is a millisecond timestamp stored as the purchase's creation time, which lets a test
    // place a purchase days in the past.
    void addPurchase(const Account &by, qint64 partyId, qint64 valuePesewas, qint64 atMs);
    // An empty date becomes today's business date, and each call carries a new requestId, so two
    // calls are never treated as a repeat of one request.
    Reply pay(const Account &by,
              qint64 partyId,
              const QString &direction,
              qint64 amount,
              const QString &method = QStringLiteral("cash"),
              const QString &date = {});
    // Aborts the whole run rather than failing one check when the read is refused, since later
    // checks would only read an empty object.
    QJsonObject party(const Account &by, qint64 id);
    // Takes the date from the harness clock, so payment dates agree with the server's idea of
    // today.
    QString today() { return businessDate(h().clock().nowMs()); }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    Account m_staff;
    // Numbers purchase references PUR1, PUR2 and so on across the whole run, keeping them distinct
    // between tests.
    int m_purchases = 0;
};

void TestServerPayments::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("payments"));
    m_staff = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Kwame Staff"));
    // Assigning 10,000,000 pesewas to the staff member covers the staff payouts below (5,000,000
    // in the first test, 300,000 in advanceNeedsTrade, at most 900 in the concurrent test).
    const Reply assigned = h().post(QStringLiteral("/treasury/staff-money"),
                                    {{"staffId", m_staff.id},
                                     {"direction", "assign"},
                                     {"amountPesewas", 10'000'000},
                                     {"requestId", QUuid::createUuid().toString()}},
                                    m_admin.accessToken);
    QCOMPARE(assigned.status, 201);
}

// Gold bought from the customer, as a purchase records it.
void TestServerPayments::addPurchase(const Account &by,
                                     qint64 partyId,
                                     qint64 valuePesewas,
                                     qint64 atMs)
{
    // The purchase goes to the acting user's company because INSERT ... SELECT copies company_id
    // and created_by from that user's row; an unknown user id inserts nothing.
    Database &db = h().server().database();
    // Weight is fixed at 25,400 mg, the value statementRunsInDateOrder reads back on its purchase
    // line.
    db.exec(
        QStringLiteral("INSERT INTO purchases (company_id, party_id, reference, weight_mg, "
                       "value_pesewas, created_by, created_at) "
                       "SELECT company_id, ?, ?, ?, ?, id, ? FROM users WHERE id = ?"),
        {partyId, QStringLiteral("PUR%1").arg(++m_purchases), 25'400, valuePesewas, atMs, by.id});
}

Reply TestServerPayments::pay(const Account &by,
                              qint64 partyId,
                              const QString &direction,
                              qint64 amount,
                              const QString &method,
                              const QString &date)
{
    return h().post(QStringLiteral("/parties/payments"),
                    {{"partyId", partyId},
                     {"date", date.isEmpty() ? today() : date},
                     {"direction", direction},
                     {"amountPesewas", amount},
                     {"method", method},
                     {"requestId", QUuid::createUuid().toString()}},
                    by.accessToken);
}

QJsonObject TestServerPayments::party(const Account &by, qint64 id)
{
    // A non-200 status stops the run with the reply body in the message.
    const Reply reply = h().get(QStringLiteral("/parties/%1").arg(id), by.accessToken);
    if (reply.status != 200)
        qFatal("reading a customer failed: %s", reply.body.constData());
    return reply.object();
}

void TestServerPayments::payInPartThenFullThenSettledBack()
{
    // The staff member creates this customer, and the purchase of 5,000,000 pesewas makes that
    // much owed to them.
    const qint64 id = h().addCustomer(m_staff, QStringLiteral("Ama Serwaa"));
    addPurchase(m_staff, id, 5'000'000, h().clock().nowMs());
    // Reads the staff member's own holding, re-queried on each call so each comparison sees the
    // current figure.
    const auto holding = [this] {
        return h()
            .get(QStringLiteral("/treasury/my-holding"), m_staff.accessToken)
            .object()
            .value("holdingPesewas")
            .toInteger();
    };
    const qint64 heldBefore = holding();
    // Counted before paying so the check below proves that exactly one audit entry is written per
    // payment.
    const qint64 entriesBefore = h().count(QStringLiteral("audit_log"));

    // A holder pays from their own holding, whatever the method.
    const Reply part = pay(m_staff, id, QStringLiteral("to_customer"), 2'000'000);
    QCOMPARE(part.status, 201);
    // 5,000,000 owed minus 2,000,000 paid leaves 3,000,000.
    QCOMPARE(part.object().value("customerBalancePesewas").toInteger(), 3'000'000);
    QCOMPARE(part.object().value("reference").toString().size(), 9);
    QCOMPARE(part.object().value("createdByName").toString(), QStringLiteral("Kwame Staff"));
    QCOMPARE(holding(), heldBefore - 2'000'000);
    QCOMPARE(h().count(QStringLiteral("audit_log")), entriesBefore + 1);

    // Paying the remaining 3,000,000 by mobile money still comes out of the holding, bringing the
    // total taken to 5,000,000 and the balance to zero.
    const Reply rest = pay(
        m_staff, id, QStringLiteral("to_customer"), 3'000'000, QStringLiteral("mobile_money"));
    QCOMPARE(rest.status, 201);
    QCOMPARE(rest.object().value("customerBalancePesewas").toInteger(), 0);
    QCOMPARE(holding(), heldBefore - 5'000'000);

    // Someone who moves company money takes it into the place of the method.
    const auto bank = [this] {
        return h()
            .get(QStringLiteral("/treasury/balances"), m_admin.accessToken)
            .object()
            .value("bank")
            .toInteger();
    };
    const qint64 bankBefore = bank();
    // A from_customer payment raises the balance from 0 to 500,000, and its bank method adds the
    // same amount to the company's bank balance.
    const Reply back
        = pay(m_admin, id, QStringLiteral("from_customer"), 500'000, QStringLiteral("bank"));
    QCOMPARE(back.status, 201);
    QCOMPARE(back.object().value("customerBalancePesewas").toInteger(), 500'000);
    QCOMPARE(bank(), bankBefore + 500'000);

    const QJsonObject account = party(m_admin, id);
    QCOMPARE(account.value("balancePesewas").toInteger(), 500'000);
    // paidPesewas nets the payments: 2,000,000 + 3,000,000 − 500,000 = 4,500,000.
    QCOMPARE(account.value("paidPesewas").toInteger(), 4'500'000);
    const QJsonArray payments = account.value("payments").toArray();
    QCOMPARE(payments.size(), 3);
    // Payments on the account come newest first: index 0 is the bank receipt, index 1 the mobile
    // money payment and index 2 the first cash payment, still not voided.
    QCOMPARE(payments.at(0).toObject().value("direction").toString(),
             QStringLiteral("from_customer"));
    QCOMPARE(payments.at(0).toObject().value("amountPesewas").toInteger(), 500'000);
    QCOMPARE(payments.at(1).toObject().value("method").toString(), QStringLiteral("mobile_money"));
    QVERIFY(payments.at(2).toObject().value("voidedAt").isNull());
}

// Each row pays a new customer with a given owed amount; an empty refusal means the payment must
// be recorded.
void TestServerPayments::advanceNeedsTrade_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<qint64>("owed");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("refusal"); // empty when the payment is recorded

    // 300,000 pesewas shows in the messages as GH₵ 3,000.00, at 100 pesewas to the cedi.
    QTest::addRow("staff pays what is owed") << "staff" << qint64(300'000) << qint64(300'000) << "";
    QTest::addRow("staff pays a pesewa more")
        << "staff" << qint64(300'000) << qint64(300'001)
        << "Only GH₵ 3,000.00 is owed to this customer. Paying more is an advance against gold "
           "still to come, which an administrator or manager records.";
    QTest::addRow("supervisor pays nothing owed")
        << "supervisor" << qint64(0) << qint64(100)
        << "Nothing is owed to this customer. Paying more is an advance against gold still to "
           "come, which an administrator or manager records.";
    // A manager may pay with nothing owed, an advance leaving a balance of −200,000.
    QTest::addRow("manager pays an advance") << "manager" << qint64(0) << qint64(200'000) << "";
}

void TestServerPayments::advanceNeedsTrade()
{
    QFETCH(QString, role);
    QFETCH(qint64, owed);
    QFETCH(qint64, amount);
    QFETCH(QString, refusal);
    // Staff rows reuse the staff member who holds money; every other role gets a new person for
    // that row.
    const Account payer = role == QStringLiteral("staff") ? m_staff : h().addPerson(m_admin, role);
    const qint64 id
        = h().addCustomer(m_admin, QStringLiteral("Advance %1").arg(QTest::currentDataTag()));
    // With nothing owed no purchase is written, so the customer starts at zero.
    if (owed > 0)
        addPurchase(m_admin, id, owed, h().clock().nowMs());
    // Counted before paying so a refusal can be shown to write neither a payment nor a ledger
    // entry.
    const qint64 payments = h().count(QStringLiteral("customer_payments"));
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));

    const Reply reply = pay(payer, id, QStringLiteral("to_customer"), amount);
    if (refusal.isEmpty()) {
        QCOMPARE(reply.status, 201);
        // For example, 300,000 − 300,000 = 0 for the staff row, and 0 − 200,000 = −200,000 for the
        // manager row.
        QCOMPARE(reply.object().value("customerBalancePesewas").toInteger(), owed - amount);
        return;
    }
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.message(), refusal);
    // The refusal text appears both as the reply's message and as the error on amountPesewas.
    QCOMPARE(reply.field(QStringLiteral("amountPesewas")), refusal);
    QCOMPARE(h().count(QStringLiteral("customer_payments")), payments);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);
}

// Eight counters paying the same customer at once: the check against what is owed and the
// repeat of one requestId both hold under the company's lock.
void TestServerPayments::concurrentPaymentsStayWithinWhatIsOwed()
{
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Busy Customer"));
    addPurchase(m_admin, id, 1'000, h().clock().nowMs());
    const qint64 payments = h().count(QStringLiteral("customer_payments"));
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // i is captured by value because the loop variable changes while threads run; i / 2 gives
        // four requestIds, each sent by two threads.
        threads.emplace_back([&, i] {
            const Reply reply = h().post(QStringLiteral("/parties/payments"),
                                         {{"partyId", id},
                                          {"date", today()},
                                          {"direction", "to_customer"},
                                          {"amountPesewas", 300},
                                          {"method", "cash"},
                                          {"requestId", QStringLiteral("burst-%1").arg(i / 2)}},
                                         m_staff.accessToken);
            // The atomic counter lets all eight threads count successes without a data race.
            paid += reply.status == 201;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Three distinct requests fit in 1,000 pesewas; each was sent twice.
    QCOMPARE(h().count(QStringLiteral("customer_payments")), payments + 3);
    // Six successes: both sends of each accepted request get 201, while both sends of the refused
    // fourth request fail, since 4 × 300 = 1,200 exceeds 1,000.
    QCOMPARE(paid.load(), 6);
    // 1,000 − 3 × 300 leaves 100 owed; which three requestIds win depends on thread timing.
    QCOMPARE(party(m_admin, id).value("balancePesewas").toInteger(), 100);
    const DayTotals customers = customerTotals(h().server().database());
    // The two figures customerTotals returns, kept and recounted, must still agree after the
    // burst.
    QCOMPARE(customers.kept, customers.recounted);
}

// Each row overrides one field of an otherwise valid body and names the field whose error message
// is expected.
void TestServerPayments::refusals_data()
{
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    QTest::addRow("no amount") << QJsonObject{{"amountPesewas", 0}} << "amountPesewas"
                               << "Enter an amount";
    QTest::addRow("negative amount") << QJsonObject{{"amountPesewas", -5}} << "amountPesewas"
                                     << "Enter an amount";
    QTest::addRow("no date") << QJsonObject{{"date", ""}} << "date"
                             << "Enter the date";
    // The literal "tomorrow" is a marker that refusals replaces with a real date.
    QTest::addRow("tomorrow") << QJsonObject{{"date", "tomorrow"}} << "date"
                              << "The date cannot be after today";
    QTest::addRow("unknown method") << QJsonObject{{"method", "cheque"}} << "method"
                                    << "Choose cash, mobile money or bank";
    QTest::addRow("unknown direction") << QJsonObject{{"direction", "sideways"}} << "direction"
                                       << "Choose whether the customer is paid or pays us";
    // A null partyId stands for a request with no customer chosen.
    QTest::addRow("no customer") << QJsonObject{{"partyId", QJsonValue()}} << "partyId"
                                 << "Choose a customer";
}

void TestServerPayments::refusals()
{
    QFETCH(QJsonObject, change);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const qint64 id
        = h().addCustomer(m_admin, QStringLiteral("Refused %1").arg(QTest::currentDataTag()));
    // The base body is a valid 1,000 pesewa receipt, so each row's one change is the only reason
    // for refusal.
    QJsonObject body{{"partyId", id},
                     {"date", today()},
                     {"direction", "from_customer"},
                     {"amountPesewas", 1000},
                     {"method", "cash"},
                     {"requestId", QUuid::createUuid().toString()}};
    for (auto it = change.begin(); it != change.end(); ++it) {
        // The day after the harness clock's today is computed here, at run time, and put in place
        // of the marker.
        const bool tomorrow = it.value().toString() == QStringLiteral("tomorrow");
        body.insert(it.key(),
                    tomorrow ? QJsonValue(
                        QDate::fromString(today(), Qt::ISODate).addDays(1).toString(Qt::ISODate))
                             : it.value());
    }
    const Reply reply = h().post(QStringLiteral("/parties/payments"), body, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    // Only the named field's error is checked, not whether other fields also carry errors.
    QCOMPARE(reply.field(field), message);
}

// The dialog resends its requestId after a lost answer; the customer must be paid once.
void TestServerPayments::repeatedRequestPaysOnce()
{
    // No purchase is added, so the 250,000 paid to this customer is an advance recorded by an
    // administrator.
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Once Only"));
    const QJsonObject body{{"partyId", id},
                           {"date", today()},
                           {"direction", "to_customer"},
                           {"amountPesewas", 250'000},
                           {"method", "cash"},
                           {"notes", "Advance for the trip"},
                           {"requestId", "3f1c2a9e-5b7d-4e21-9a0c-2d8e6f4b1a77"}};
    const Reply first = h().post(QStringLiteral("/parties/payments"), body, m_admin.accessToken);
    QCOMPARE(first.status, 201);
    // Counts taken after the first post, so the repeat must add nothing.
    const qint64 payments = h().count(QStringLiteral("customer_payments"));
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));

    const Reply again = h().post(QStringLiteral("/parties/payments"), body, m_admin.accessToken);
    QCOMPARE(again.status, 201);
    // The repeat of the same body and requestId returns the same object as the first answer.
    QCOMPARE(again.object(), first.object());
    QCOMPARE(h().count(QStringLiteral("customer_payments")), payments);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);

    QJsonObject changed = body;
    changed.insert("amountPesewas", 260'000);
    // Reusing the requestId with a different amount gets 409 and writes nothing.
    const Reply conflict
        = h().post(QStringLiteral("/parties/payments"), changed, m_admin.accessToken);
    QCOMPARE(conflict.status, 409);
    QCOMPARE(h().count(QStringLiteral("customer_payments")), payments);
    // The balance still reflects only the single 250,000 payment.
    QCOMPARE(party(m_admin, id).value("balancePesewas").toInteger(), -250'000);
}

void TestServerPayments::statementRunsInDateOrder()
{
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Yaw Statement"));
    const QDate day = QDate::fromString(today(), Qt::ISODate);
    // Payment dates are ISO date strings counted back from today.
    const auto dateAgo = [&](int days) {
        return day.addDays(-days).toString(Qt::ISODate);
    };
    // Purchase times are milliseconds, one day being 24 × 60 × 60 × 1000 = 86,400,000.
    const auto msAgo = [&](int days) {
        return h().clock().nowMs() - qint64(days) * 24 * 60 * 60 * 1000;
    };
    addPurchase(m_admin, id, 1'000'000, msAgo(5));
    QCOMPARE(
        pay(m_admin, id, QStringLiteral("to_customer"), 400'000, QStringLiteral("cash"), dateAgo(4))
            .status,
        201);
    addPurchase(m_admin, id, 600'000, msAgo(2));
    QCOMPARE(pay(m_admin,
                 id,
                 QStringLiteral("to_customer"),
                 1'500'000,
                 QStringLiteral("bank"),
                 dateAgo(1))
                 .status,
             201);
    QCOMPARE(pay(m_admin,
                 id,
                 QStringLiteral("from_customer"),
                 100'000,
                 QStringLiteral("cash"),
                 dateAgo(0))
                 .status,
             201);

    const QJsonObject all
        = h().get(QStringLiteral("/parties/%1/statement").arg(id), m_admin.accessToken).object();
    const QJsonArray lines = all.value("lines").toArray();
    QCOMPARE(lines.size(), 5);
    QList<qint64> balances;
    for (const QJsonValue &line : lines)
        balances << line.toObject().value("balancePesewas").toInteger();
    // Running balances oldest first: +1,000,000 bought, −400,000 paid leaves 600,000, +600,000
    // bought makes 1,200,000, −1,500,000 paid makes −300,000, and +100,000 received makes
    // −200,000.
    QCOMPARE(balances, (QList<qint64>{1'000'000, 600'000, 1'200'000, -300'000, -200'000}));
    QCOMPARE(lines.at(0).toObject().value("weightMg").toInteger(), 25'400);
    QCOMPARE(lines.at(1).toObject().value("description").toString(),
             QStringLiteral("Paid to customer · Cash"));
    // A receipt from the customer shows as negative paidPesewas.
    QCOMPARE(lines.at(4).toObject().value("paidPesewas").toInteger(), -100'000);
    QCOMPARE(all.value("openingBalancePesewas").toInteger(), 0);
    QCOMPARE(all.value("closingBalancePesewas").toInteger(),
             party(m_admin, id).value("balancePesewas").toInteger());
    QCOMPARE(all.value("generatedOn").toString(), today());

    // From three days ago to yesterday holds the purchase two days ago and the payment yesterday;
    // the opening balance is the 600,000 standing before that range.
    const QJsonObject period = h().get(QStringLiteral("/parties/%1/statement?from=%2&to=%3")
                                           .arg(id)
                                           .arg(dateAgo(3), dateAgo(1)),
                                       m_admin.accessToken)
                                   .object();
    QCOMPARE(period.value("lines").toArray().size(), 2);
    QCOMPARE(period.value("openingBalancePesewas").toInteger(), 600'000);
    QCOMPARE(period.value("closingBalancePesewas").toInteger(), -300'000);
    QCOMPARE(period.value("range").toObject().value("from").toString(), dateAgo(3));

    // A single day with no activity gives no lines, and its opening and closing balances are equal
    // (600,000 here).
    const QJsonObject quiet
        = h().get(QStringLiteral("/parties/%1/statement?from=%2&to=%2").arg(id).arg(dateAgo(3)),
                  m_admin.accessToken)
              .object();
    QVERIFY(quiet.value("lines").toArray().isEmpty());
    QCOMPARE(quiet.value("openingBalancePesewas").toInteger(),
             quiet.value("closingBalancePesewas").toInteger());

    // A from date not written in ISO form is refused with 422.
    QCOMPARE(h().get(QStringLiteral("/parties/%1/statement?from=03-05-2026").arg(id),
                     m_admin.accessToken)
                 .status,
             422);
}

// Purchases recorded at the counter: the gold, the money paid with it, and a voided lot that
// with its money stays off the statement.
void TestServerPayments::statementOfCounterPurchases()
{
    // Sets the board price used to value counter purchases, so goldPesewas below depends on this
    // setting and the weights sent.
    QCOMPARE(h().put(QStringLiteral("/settings"),
                     {{"goldBoardPricePesewas", 1'500'000}},
                     m_admin.accessToken)
                 .status,
             204);
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Counter Customer"));
    const QString twoDaysAgo
        = QDate::fromString(today(), Qt::ISODate).addDays(-2).toString(Qt::ISODate);
    // Each call buys the same gold two days ago, paying payNow in cash with it; a failed purchase
    // aborts the run.
    const auto buy = [&](qint64 payNow) {
        const Reply reply = h().post(QStringLiteral("/purchases"),
                                     {{"partyId", id},
                                      {"date", twoDaysAgo},
                                      {"form", "refined"},
                                      {"topMg", 25'400},
                                      {"bottomMg", 1'400},
                                      {"method", "cash"},
                                      {"payNowPesewas", payNow},
                                      {"requestId", QUuid::createUuid().toString()}},
                                     m_admin.accessToken);
        if (reply.status != 201)
            qFatal("buying failed: %s", reply.body.constData());
        return reply.object();
    };
    const QJsonObject kept = buy(2'000'000);
    const QJsonObject voided = buy(1'000'000);
    // Voiding the second purchase removes both its gold and its 1,000,000 payment, leaving two
    // statement lines.
    QCOMPARE(h().post(QStringLiteral("/purchases/%1/void").arg(voided.value("id").toInteger()),
                      {{"reason", "Entered twice"}},
                      m_admin.accessToken)
                 .status,
             200);

    const QJsonObject statement
        = h().get(QStringLiteral("/parties/%1/statement").arg(id), m_admin.accessToken).object();
    const QJsonArray lines = statement.value("lines").toArray();
    QCOMPARE(lines.size(), 2);
    const QJsonObject gold = lines.at(0).toObject();
    QCOMPARE(gold.value("date").toString(), twoDaysAgo);
    QCOMPARE(gold.value("goldPesewas").toInteger(), 4'704'500);
    QCOMPARE(gold.value("reference").toString(), kept.value("reference").toString());
    const QJsonObject paid = lines.at(1).toObject();
    QCOMPARE(paid.value("date").toString(), twoDaysAgo);
    QCOMPARE(paid.value("paidPesewas").toInteger(), 2'000'000);
    QCOMPARE(paid.value("description").toString(), QStringLiteral("Paid with the purchase · Cash"));
    // The closing balance is the kept purchase's value less the money paid with it: 4,704,500 −
    // 2,000,000 = 2,704,500.
    QCOMPARE(statement.value("closingBalancePesewas").toInteger(), 2'704'500);
    QCOMPARE(party(m_admin, id).value("balancePesewas").toInteger(), 2'704'500);
}

void TestServerPayments::debtorsAndCreditors()
{
    // A new company keeps other tests' customers out of this listing.
    const Account admin = h().newCompany(QStringLiteral("accounts"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 owed = h().addCustomer(admin, QStringLiteral("Creditor Kojo"));
    const qint64 owing = h().addCustomer(admin, QStringLiteral("Debtor Efua"));
    const qint64 settled = h().addCustomer(admin, QStringLiteral("Settled Abena"));
    addPurchase(admin, owed, 700'000, h().clock().nowMs());
    // Settled Abena's purchase of 200,000 is paid in full below, so her balance is zero and
    // withBalanceOnly leaves her out.
    addPurchase(staff, settled, 200'000, h().clock().nowMs());
    QCOMPARE(pay(admin, owing, QStringLiteral("to_customer"), 300'000).status, 201);
    QCOMPARE(pay(admin, settled, QStringLiteral("to_customer"), 200'000).status, 201);

    // Builds a name-to-balance map from the listing filtered to non-zero balances, with extra
    // appended to the query; the page size of 500 keeps all customers on one page.
    const auto open = [this](const Account &by, const QString &extra) {
        QMap<QString, qint64> balances;
        const QJsonArray items
            = h().get(QStringLiteral("/parties?withBalanceOnly=true&pageSize=500") + extra,
                      by.accessToken)
                  .object()
                  .value("items")
                  .toArray();
        for (const QJsonValue &item : items)
            balances.insert(item.toObject().value("name").toString(),
                            item.toObject().value("balancePesewas").toInteger());
        return balances;
    };
    // Kojo is owed 700,000; Efua, paid 300,000 with nothing owed, owes 300,000 and shows as
    // −300,000.
    QCOMPARE(open(admin, {}),
             (QMap<QString, qint64>{{QStringLiteral("Creditor Kojo"), 700'000},
                                    {QStringLiteral("Debtor Efua"), -300'000}}));
    // Staff see only the customers they dealt with.
    QVERIFY(open(staff, QStringLiteral("&dealtWithByMe=true")).isEmpty());
}

void TestServerPayments::staffSeeTheirOwnPayments()
{
    const Account other
        = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Esi Staff"));
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Shared Customer"));
    QCOMPARE(pay(m_staff, id, QStringLiteral("from_customer"), 10'000).status, 201);
    QCOMPARE(pay(other, id, QStringLiteral("from_customer"), 20'000).status, 201);
    // The staff member sees only their own 10,000 payment, while the administrator sees both.
    QCOMPARE(party(m_staff, id).value("payments").toArray().size(), 1);
    QCOMPARE(party(m_staff, id)
                 .value("payments")
                 .toArray()
                 .at(0)
                 .toObject()
                 .value("amountPesewas")
                 .toInteger(),
             10'000);
    QCOMPARE(party(m_admin, id).value("payments").toArray().size(), 2);
    // The account itself is the company's, whoever looks at it.
    QCOMPARE(party(m_staff, id).value("balancePesewas").toInteger(), 30'000);
}

void TestServerPayments::anotherCompanyGetsNotFound()
{
    const Account stranger = h().newCompany(QStringLiteral("stranger"));
    const qint64 id = h().addCustomer(m_admin, QStringLiteral("Not Theirs"));
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));
    // A user of another company gets 404 for this customer, as if it did not exist, and no ledger
    // entry is written.
    QCOMPARE(pay(stranger, id, QStringLiteral("from_customer"), 1000).status, 404);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);
    QCOMPARE(h().get(QStringLiteral("/parties/%1/statement").arg(id), stranger.accessToken).status,
             404);
    const Account viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
    // A viewer inside the owning company is refused with 403 instead.
    QCOMPARE(pay(viewer, id, QStringLiteral("from_customer"), 1000).status, 403);
}

TAMRIK_SERVER_TEST_MAIN(TestServerPayments)
#include "tst_server_payments.moc"
