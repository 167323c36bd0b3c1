/*
 * Scripts one business day for a company through an in-process ServerHarness, partly through the
 * HTTP API and partly by writing rows straight into the database, then checks the /days endpoints
 * against totals worked out by hand. initTestCase builds the whole day once, and the test slots
 * share that state and run in declaration order. blockersStopTheClose must clear the mobile-money
 * blocker before closedDayRefusesWritesUntilReopened closes and reopens today, and the later slots
 * use dates 9, 10 and 20 days back to stay clear of today. The helpers stamp each write with
 * today's business date and a fresh requestId, and ok() aborts the run when a setup write is
 * refused.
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

namespace {

// Shape of the per-method totals in a day summary, keyed by payment method.
QJsonObject byMethod(qint64 cash, qint64 mobileMoney, qint64 bank)
{
    return {{"cash", cash}, {"mobile_money", mobileMoney}, {"bank", bank}};
}

// A fresh id for each write, so no two scripted writes share one.
QString requestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

class TestServerDays : public QObject
{
    Q_OBJECT

public:
    // Only stores the backend; the harness is built with it in initTestCase.
    explicit TestServerDays(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    // Drops the harness and everything it owns once all slots have run.
    void cleanupTestCase() { m_harness.reset(); }

    void companyDayFieldByField();
    void ownDayFieldByField();
    void blockersStopTheClose();
    void closedDayRefusesWritesUntilReopened();
    void laterClosedDayDoesNotBlock();
    void whoMayCloseAndRead();

private:
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    // The business date of the harness clock, used both as the date of every scripted write and as
    // the day read back.
    QString today() { return businessDate(h().clock().nowMs()); }
    QJsonObject ok(const Reply &reply, int status = 201);
    qint64 addCustomer(const QString &name);
    QJsonObject buy(const Account &by, QJsonObject body);
    void pay(const Account &by,
             qint64 partyId,
             const QString &direction,
             qint64 amount,
             const QString &method);
    qint64 addExpense(const Account &by, qint64 amount);
    void moveMoney(const QString &kind, qint64 amount);
    void addDelivery(qint64 weightMg, qint64 valuePesewas, qint64 costPesewas, bool voided);
    QJsonObject day(const Account &by, const QString &date, const QString &suffix = {});

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    Account m_staff;
    // Id of the aggregator inserted by initTestCase; deliveries and aggregator funding refer to
    // it.
    qint64 m_aggregator = 0;
    // Counter behind the DEL1, DEL2 references written by addDelivery.
    int m_deliveries = 0;
};

// Returns the reply's object when the status matches; otherwise qFatal stops the whole run, since
// every later check depends on the scripted day being complete.
QJsonObject TestServerDays::ok(const Reply &reply, int status)
{
    if (reply.status != status)
        qFatal("a write of the scripted day failed: %d %s", reply.status, reply.body.constData());
    return reply.object();
}

// Created with the admin's token and a fixed phone number; returns the new party's id.
qint64 TestServerDays::addCustomer(const QString &name)
{
    return ok(h().post(QStringLiteral("/parties"),
                       {{"name", name}, {"phone", "0244123456"}},
                       m_admin.accessToken))
        .value("id")
        .toInteger();
}

// Fills in today's date and a fresh requestId, so callers pass only the lot itself; expects 201.
QJsonObject TestServerDays::buy(const Account &by, QJsonObject body)
{
    body.insert("date", today());
    body.insert("requestId", requestId());
    return ok(h().post(QStringLiteral("/purchases"), body, by.accessToken));
}

void TestServerDays::pay(const Account &by,
                         qint64 partyId,
                         const QString &direction,
                         qint64 amount,
                         const QString &method)
{
    // Dated today; to_customer shows up under paidToCustomers and from_customer under
    // settledByCustomers in the checks below.
    ok(h().post(QStringLiteral("/parties/payments"),
                {{"partyId", partyId},
                 {"date", today()},
                 {"direction", direction},
                 {"amountPesewas", amount},
                 {"method", method},
                 {"requestId", requestId()}},
                by.accessToken));
}

// A cash fuel expense by the given account, dated today; returns its id so it can be voided.
qint64 TestServerDays::addExpense(const Account &by, qint64 amount)
{
    return ok(h().post(QStringLiteral("/expenses"),
                       {{"date", today()},
                        {"category", "fuel"},
                        {"description", "Generator fuel"},
                        {"amountPesewas", amount},
                        {"method", "cash"},
                        {"requestId", requestId()}},
                       by.accessToken))
        .value("id")
        .toInteger();
}

void TestServerDays::moveMoney(const QString &kind, qint64 amount)
{
    // Kinds starting with staff_ go to the staff-money endpoint for m_staff, with staff_assignment
    // sent as assign and any other staff_ kind as return; every other kind is a plain transfer.
    if (kind.startsWith(QStringLiteral("staff_"))) {
        ok(h().post(
            QStringLiteral("/treasury/staff-money"),
            {{"staffId", m_staff.id},
             {"direction", kind == QStringLiteral("staff_assignment") ? "assign" : "return"},
             {"amountPesewas", amount},
             {"requestId", QUuid::createUuid().toString()}},
            m_admin.accessToken));
        return;
    }
    QJsonObject body{{"kind", kind}, {"amountPesewas", amount}, {"requestId", requestId()}};
    // Only aggregator funding names the aggregator the money came from.
    if (kind == QStringLiteral("aggregator_funding"))
        body.insert("aggregatorId", m_aggregator);
    ok(h().post(QStringLiteral("/treasury/transfers"), body, m_admin.accessToken));
}

// Gold handed to an aggregator, as a delivery records it.
void TestServerDays::addDelivery(qint64 weightMg,
                                 qint64 valuePesewas,
                                 qint64 costPesewas,
                                 bool voided)
{
    // Written straight into the table, taking the company from the admin's users row; a voided
    // delivery gets voided_at set to now, a live one a null of integer type.
    db().exec(QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                             "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                             "source_summary, notes, created_by, created_at, voided_at) "
                             "SELECT company_id, ?, ?, ?, ?, ?, ?, '', '', id, ?, ? FROM users "
                             "WHERE id = ?"),
              {m_aggregator,
               QStringLiteral("DEL%1").arg(++m_deliveries),
               today(),
               weightMg,
               valuePesewas,
               costPesewas,
               h().clock().nowMs(),
               voided ? QVariant(h().clock().nowMs()) : QVariant(QMetaType(QMetaType::LongLong)),
               m_admin.id});
}

// Reads the company day, or with the suffix /mine the caller's own day, and expects 200.
QJsonObject TestServerDays::day(const Account &by, const QString &date, const QString &suffix)
{
    return ok(h().get(QStringLiteral("/days/") + date + suffix, by.accessToken), 200);
}

// The scripted day: money from an aggregator, staff money out and back, three lots (one
// voided), money to and from customers, two deliveries (one voided), three expenses (one
// voided), an undone bank deposit and a batch of gold found at a count.
void TestServerDays::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("dayend"));
    m_staff = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Kwame Staff"));
    QVERIFY(h().put(QStringLiteral("/settings"),
                    {{"goldBoardPricePesewas", 1'500'000}},
                    m_admin.accessToken)
                .status
            == 204);
    // Aggregators are inserted by SQL for the admin's company; RETURNING id hands back the new
    // row's id.
    QSqlQuery aggregator = db().exec(
        QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, phone, email, "
                       "location, notes, created_by, created_at) SELECT company_id, 'Obuasi "
                       "Traders', '', '', '', '', '', id, 0 FROM users WHERE id = ? RETURNING id"),
        {m_admin.id});
    // Moves onto the single returned row before its value is read.
    aggregator.next();
    m_aggregator = aggregator.value(0).toLongLong();
    aggregator.finish(); // ends the insert's implicit transaction
    const qint64 ama = addCustomer(QStringLiteral("Ama Serwaa"));
    const qint64 kojo = addCustomer(QStringLiteral("Kojo Mensah"));

    // Vault: +10,000,000 from the aggregator, then −3,000,000 to the staff member and +500,000
    // back.
    moveMoney(QStringLiteral("aggregator_funding"), 10'000'000);
    moveMoney(QStringLiteral("staff_assignment"), 3'000'000);
    moveMoney(QStringLiteral("staff_return"), 500'000);
    // Ama's refined lot counts its topMg of 25,400 as its weight; the summary values it at
    // 4,704,500, of which 4,000,000 is paid in cash now and 704,500 is left owing.
    buy(m_admin,
        {{"partyId", ama},
         {"form", "refined"},
         {"topMg", 25'400},
         {"bottomMg", 1'400},
         {"method", "cash"},
         {"payNowPesewas", 4'000'000}});
    // Bought by the staff member and paid in full, 2,315,600 by bank; the summaries charge this
    // amount to the staff holding.
    buy(m_staff,
        {{"partyId", kojo},
         {"form", "unrefined"},
         {"weightMg", 12'350},
         {"method", "bank"},
         {"payNowPesewas", 2'315'600}});
    // Voided straight away, so neither its weight nor its 975,300 mobile-money payment appears in
    // any total below, only in voidedCount.
    const qint64 voidedLot = buy(m_admin,
                                 {{"partyId", ama},
                                  {"form", "refined"},
                                  {"topMg", 5'180},
                                  {"bottomMg", 280},
                                  {"method", "mobile_money"},
                                  {"payNowPesewas", 975'300}})
                                 .value("id")
                                 .toInteger();
    ok(h().post(QStringLiteral("/purchases/%1/void").arg(voidedLot),
                {{"reason", "Wrong customer"}},
                m_admin.accessToken),
       200);
    // This 300,000 is what leaves the mobile-money wallet at −300,000 and blocks the close.
    pay(m_admin, ama, QStringLiteral("to_customer"), 300'000, QStringLiteral("mobile_money"));
    // Kojo pays 100,000 cash back, the only amount under settledByCustomers.
    pay(m_admin, kojo, QStringLiteral("from_customer"), 100'000, QStringLiteral("cash"));
    // Margin is 4,000,000 value − 3,500,000 cost = 500,000; the voided 3,000 mg delivery counts
    // only in voidedCount.
    addDelivery(20'000, 4'000'000, 3'500'000, false);
    addDelivery(3'000, 600'000, 500'000, true);
    // The admin's 150,000 and the staff member's 20,000 count; the staff member's 30,000 is voided
    // below.
    addExpense(m_admin, 150'000);
    addExpense(m_staff, 20'000);
    const qint64 voidedExpense = addExpense(m_staff, 30'000);
    ok(h().post(QStringLiteral("/expenses/%1/void").arg(voidedExpense),
                {{"reason", "Typed twice"}},
                m_admin.accessToken),
       200);
    // A 1,000,000 bank deposit that is reversed, so it nets to zero in both vault and bank and
    // adds one to voidedCount.
    moveMoney(QStringLiteral("bank_deposit"), 1'000'000);
    // The latest bank_deposit entry by id; its group_id names the movement to reverse.
    const QString deposit
        = db().scalar(QStringLiteral("SELECT group_id FROM ledger_entries WHERE kind = "
                                     "'bank_deposit' ORDER BY id DESC"))
              .toString();
    ok(h().post(QStringLiteral("/treasury/reverse"),
                {{"groupId", deposit},
                 {"reason", "Never banked"},
                 {"requestId", QUuid::createUuid().toString()}},
                m_admin.accessToken),
       200);
    // Gold found at a count enters stock with no purchase behind it, so it shows only under
    // goldAdded.
    db().exec(QStringLiteral("INSERT INTO stock_batches (company_id, received_on, source, karat, "
                             "received_mg, remaining_mg, cost_pesewas, created_at) SELECT "
                             "company_id, ?, 'Found at the count', 22, 5000, 5000, 900000, 0 FROM "
                             "users WHERE id = ?"),
              {today(), m_admin.id});
}

void TestServerDays::companyDayFieldByField()
{
    const QJsonObject summary = day(m_admin, today());
    QCOMPARE(summary.value("date").toString(), today());
    QVERIFY(summary.value("close").isNull());
    // Two live lots: 25,400 + 12,350 = 37,750 mg, of which only Ama's is refined.
    QCOMPARE(summary.value("goldIn").toObject(),
             (QJsonObject{{"count", 2},
                          {"weightMg", 37'750},
                          {"valuePesewas", 4'704'500 + 2'315'600},
                          {"refinedCount", 1},
                          {"topMg", 25'400},
                          {"bottomMg", 1'400}}));
    QCOMPARE(summary.value("goldOut").toObject(),
             (QJsonObject{{"count", 1},
                          {"weightMg", 20'000},
                          {"valuePesewas", 4'000'000},
                          {"costPesewas", 3'500'000}}));
    QCOMPARE(summary.value("marginPesewas").toInteger(), 500'000);
    // Cash 4,000,000 is Ama's lot, mobile 300,000 the payment to Ama, bank 2,315,600 Kojo's lot;
    // the voided lot's 975,300 is left out.
    QCOMPARE(summary.value("paidToCustomers").toObject(), byMethod(4'000'000, 300'000, 2'315'600));
    QCOMPARE(summary.value("settledByCustomers").toObject(), byMethod(100'000, 0, 0));
    QCOMPARE(summary.value("fromAggregatorsPesewas").toInteger(), 10'000'000);
    // 150,000 + 20,000; the voided 30,000 is left out.
    QCOMPARE(summary.value("expenses").toObject(),
             (QJsonObject{{"count", 2}, {"amountPesewas", 170'000}}));
    QCOMPARE(summary.value("toStaffPesewas").toInteger(), 3'000'000);
    QCOMPARE(summary.value("fromStaffPesewas").toInteger(), 500'000);
    // Ama was owed 704,500 for the day's lot and has since been paid 300,000 of it.
    QCOMPARE(summary.value("unpaidGoldPesewas").toInteger(), 404'500);
    // 3,000,000 − 500,000 − 2,315,600 − 20,000 = 164,400: the staff member's bank-paid lot and
    // cash expense both come out of what they hold.
    QCOMPARE(summary.value("staffHoldingPesewas").toInteger(), 164'400);
    QCOMPARE(summary.value("goldAdded").toObject(),
             (QJsonObject{{"count", 1}, {"weightMg", 5'000}}));
    // The voided lot, delivery and expense, plus the reversed deposit.
    QCOMPARE(summary.value("voidedCount").toInteger(), 4);
    // Vault is 10,000,000 − 3,000,000 + 500,000 − 4,000,000 + 100,000 − 150,000 = 3,450,000; total
    // is 3,450,000 + 164,400 − 300,000 = 3,314,400.
    QCOMPARE(summary.value("balances").toObject(),
             (QJsonObject{{"vault", 3'450'000},
                          {"till", 0},
                          {"staff", 164'400},
                          {"bank", 0},
                          {"mobile_money", -300'000},
                          {"total", 3'314'400}}));
    // The day before knew none of it.
    const QJsonObject before = day(m_admin, addDays(today(), -1));
    QCOMPARE(before.value("goldIn").toObject().value("count").toInteger(), 0);
    QCOMPARE(before.value("balances").toObject().value("total").toInteger(), 0);
}

void TestServerDays::ownDayFieldByField()
{
    // The staff member's own day, built only from what they recorded.
    const QJsonObject mine = day(m_staff, today(), QStringLiteral("/mine"));
    QCOMPARE(mine.value("goldIn").toObject(),
             (QJsonObject{{"count", 1},
                          {"weightMg", 12'350},
                          {"valuePesewas", 2'315'600},
                          {"refinedCount", 0},
                          {"topMg", 0},
                          {"bottomMg", 0}}));
    QCOMPARE(mine.value("paidToCustomers").toObject(), byMethod(0, 0, 2'315'600));
    QCOMPARE(mine.value("settledByCustomers").toObject(), byMethod(0, 0, 0));
    QCOMPARE(mine.value("expenses").toObject(),
             (QJsonObject{{"count", 1}, {"amountPesewas", 20'000}}));
    QCOMPARE(mine.value("unpaidGoldPesewas").toInteger(), 0);
    // Only their voided 30,000 expense.
    QCOMPARE(mine.value("voidedCount").toInteger(), 1);
    // otherPesewas is −2,315,600 − 20,000; closing is 0 + 3,000,000 − 500,000 − 2,335,600 =
    // 164,400.
    QCOMPARE(mine.value("holding").toObject(),
             (QJsonObject{{"openingPesewas", 0},
                          {"receivedPesewas", 3'000'000},
                          {"returnedPesewas", 500'000},
                          {"otherPesewas", -2'335'600},
                          {"closingPesewas", 164'400}}));
    const QJsonObject admins = day(m_admin, today(), QStringLiteral("/mine"));
    // An admin has no holding, so the field is null; the other fields still cover only the admin's
    // own records, such as Ama's live lot.
    QVERIFY(admins.value("holding").isNull());
    QCOMPARE(admins.value("goldIn").toObject().value("count").toInteger(), 1);
    QCOMPARE(admins.value("voidedCount").toInteger(), 3); // the lot, the delivery, the deposit
    QCOMPARE(admins.value("unpaidGoldPesewas").toInteger(), 404'500);
    // The staff member's next day starts with what they held.
    const QJsonObject next = day(m_staff, addDays(today(), 1), QStringLiteral("/mine"));
    QCOMPARE(next.value("holding").toObject().value("openingPesewas").toInteger(), 164'400);
}

void TestServerDays::blockersStopTheClose()
{
    const QJsonArray blockers = day(m_admin, today()).value("blockers").toArray();
    // Only the negative mobile-money wallet blocks; the vault and the staff holding are positive.
    QCOMPARE(blockers.size(), 1);
    const QString expected = QStringLiteral("The mobile-money wallet is below zero at the end of "
                                            "the day (%1). Record the money that came in, or "
                                            "correct the entry that took it out.")
                                 .arg(formatMoney(-300'000));
    QCOMPARE(blockers.first().toString(), expected);
    const Reply refused = h().post(
        QStringLiteral("/days/close"), {{"date", today()}, {"note", ""}}, m_admin.accessToken);
    // The refusal repeats the blocker text after a fixed lead-in, and nothing is added to the
    // closed list.
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.message(), QStringLiteral("This day can't be closed yet. ") + expected);
    QCOMPARE(h().get(QStringLiteral("/days"), m_admin.accessToken).json.toArray().size(), 0);

    // Moving 500,000 from cash to mobile money lifts the wallet to 200,000, which clears the
    // blocker and lets the next slot close today.
    moveMoney(QStringLiteral("cash_to_mobile"), 500'000);
    QCOMPARE(day(m_admin, today()).value("blockers").toArray().size(), 0);
}

void TestServerDays::closedDayRefusesWritesUntilReopened()
{
    // Closing must write exactly one audit_log row.
    const qint64 logged = h().count(QStringLiteral("audit_log"));
    QCOMPARE(h().post(QStringLiteral("/days/close"),
                      {{"date", today()}, {"note", " All counted "}},
                      m_admin.accessToken)
                 .status,
             204);
    QCOMPARE(h().count(QStringLiteral("audit_log")), logged + 1);
    const QJsonObject close = day(m_admin, today()).value("close").toObject();
    QCOMPARE(close.value("closedByName").toString(), QStringLiteral("Owner dayend"));
    // The note is stored trimmed.
    QCOMPARE(close.value("note").toString(), QStringLiteral("All counted"));
    QVERIFY(!close.value("closedAt").toString().isEmpty());
    const QJsonArray closed = h().get(QStringLiteral("/days"), m_admin.accessToken).json.toArray();
    QCOMPARE(closed.size(), 1);
    QJsonObject row = closed.first().toObject();
    row.remove("closedAt");
    // moneyOut is 6,615,600 paid to customers plus 170,000 of expenses = 6,785,600; moneyIn is
    // Kojo's 100,000 plus the aggregator's 10,000,000; staff money and the cash-to-mobile move
    // count in neither.
    QCOMPARE(row,
             (QJsonObject{{"date", today()},
                          {"goldInMg", 37'750},
                          {"goldOutMg", 20'000},
                          {"moneyOutPesewas", 4'000'000 + 300'000 + 2'315'600 + 170'000},
                          {"moneyInPesewas", 100'000 + 10'000'000},
                          {"closedByName", "Owner dayend"},
                          {"note", "All counted"}}));
    // A day that is already closed can't be closed again.
    QCOMPARE(
        h().post(QStringLiteral("/days/close"), {{"date", today()}}, m_admin.accessToken).status,
        409);

    const QString refusal = QStringLiteral("%1 has been closed, so nothing more can be recorded "
                                           "on it. Reopen the day first if this belongs to it.")
                                .arg(formatDate(today()));
    // Targets for the refused writes: Ama, the first expense still live (the admin's 150,000) and
    // the cash_to_mobile movement.
    const qint64 ama = db().scalar(QStringLiteral("SELECT id FROM parties WHERE name = 'Ama "
                                                  "Serwaa'"))
                           .toLongLong();
    const qint64 expense = db().scalar(QStringLiteral("SELECT id FROM expenses WHERE voided_at "
                                                      "IS NULL ORDER BY id"))
                               .toLongLong();
    const QString movement = db().scalar(QStringLiteral("SELECT group_id FROM ledger_entries "
                                                        "WHERE kind = 'cash_to_mobile'"))
                                 .toString();
    // One write of each kind dated today, including a void and a reversal of records on today;
    // each must be refused while the day is closed.
    const QList<std::pair<QString, QJsonObject>> writes{
        {QStringLiteral("/purchases"),
         {{"partyId", ama},
          {"date", today()},
          {"form", "unrefined"},
          {"weightMg", 1'000},
          {"method", "cash"},
          {"payNowPesewas", 0},
          {"requestId", requestId()}}},
        {QStringLiteral("/parties/payments"),
         {{"partyId", ama},
          {"date", today()},
          {"direction", "to_customer"},
          {"amountPesewas", 1'000},
          {"method", "cash"},
          {"requestId", requestId()}}},
        {QStringLiteral("/expenses"),
         {{"date", today()},
          {"category", "fuel"},
          {"description", "More fuel"},
          {"amountPesewas", 1'000},
          {"method", "cash"},
          {"requestId", requestId()}}},
        {QStringLiteral("/expenses/%1/void").arg(expense), {{"reason", "Late void"}}},
        {QStringLiteral("/treasury/transfers"),
         {{"kind", "owner_injection"}, {"amountPesewas", 1}, {"requestId", requestId()}}},
        {QStringLiteral("/treasury/staff-money"),
         {{"staffId", m_staff.id},
          {"direction", "return"},
          {"amountPesewas", 1},
          {"requestId", requestId()}}},
        {QStringLiteral("/treasury/reverse"),
         {{"groupId", movement}, {"reason", "Late undo"}, {"requestId", requestId()}}},
    };
    // Counted before and after, to show the refused writes left no ledger entries behind.
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));
    for (const auto &[path, body] : writes) {
        const Reply reply = h().post(path, body, m_admin.accessToken);
        QCOMPARE(reply.status, 409);
        QCOMPARE(reply.message(), refusal);
    }
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries);
    // A back-dated record for an open day is still taken.
    QJsonObject earlier = writes[2].second;
    earlier.insert("date", addDays(today(), -3));
    earlier.insert("requestId", requestId());
    QCOMPARE(h().post(QStringLiteral("/expenses"), earlier, m_admin.accessToken).status, 201);

    // Trimmed, the reason is only two characters, so the reopen is refused.
    const Reply short_ = h().post(
        QStringLiteral("/days/%1/reopen").arg(today()), {{"reason", " ab "}}, m_admin.accessToken);
    QCOMPARE(short_.status, 422);
    QCOMPARE(short_.field("reason"), QStringLiteral("Give a reason of at least 3 characters"));
    QCOMPARE(h().post(QStringLiteral("/days/%1/reopen").arg(today()),
                      {{"reason", "A lot came in late"}},
                      m_admin.accessToken)
                 .status,
             204);
    QVERIFY(day(m_admin, today()).value("close").isNull());
    QCOMPARE(h().get(QStringLiteral("/days"), m_admin.accessToken).json.toArray().size(), 0);
    // The same bodies, requestIds included, now go through: 201 for new records, 200 for the void
    // and the reversal.
    for (const auto &[path, body] : writes) {
        const Reply reply = h().post(path, body, m_admin.accessToken);
        QVERIFY2(reply.status == 200 || reply.status == 201, qPrintable(path + reply.body));
    }
    // Reopening a day that is already open is refused.
    QCOMPARE(h().post(QStringLiteral("/days/%1/reopen").arg(today()),
                      {{"reason", "Not closed"}},
                      m_admin.accessToken)
                 .status,
             409);
}

void TestServerDays::laterClosedDayDoesNotBlock()
{
    const QString earlier = addDays(today(), -10);
    const QString later = addDays(today(), -9);
    // Closing day −9 first shows that a closed later day does not block closing an earlier one.
    QCOMPARE(h().post(QStringLiteral("/days/close"), {{"date", later}}, m_admin.accessToken).status,
             204);
    QCOMPARE(day(m_admin, earlier).value("blockers").toArray().size(), 0);
    QCOMPARE(
        h().post(QStringLiteral("/days/close"), {{"date", earlier}}, m_admin.accessToken).status,
        204);
    const QJsonArray closed = h().get(QStringLiteral("/days"), m_admin.accessToken).json.toArray();
    // Today was reopened, so only these two days are listed, with the later date first.
    QCOMPARE(closed.size(), 2);
    QCOMPARE(closed.first().toObject().value("date").toString(), later);
    // No note was sent, so note is null.
    QVERIFY(closed.first().toObject().value("note").isNull());
    const Reply tomorrow = h().post(
        QStringLiteral("/days/close"), {{"date", addDays(today(), 1)}}, m_admin.accessToken);
    // A date after today is refused as a field error, not a conflict.
    QCOMPARE(tomorrow.status, 422);
    QCOMPARE(tomorrow.field("date"), QStringLiteral("The date cannot be after today"));
}

void TestServerDays::whoMayCloseAndRead()
{
    const Account supervisor = h().addPerson(m_admin, QStringLiteral("supervisor"));
    const Account viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
    const QString date = addDays(today(), -20);
    // Staff can't read the company day or the closed list, and can't close a day.
    QCOMPARE(h().get(QStringLiteral("/days/") + today(), m_staff.accessToken).status, 403);
    QCOMPARE(h().get(QStringLiteral("/days"), m_staff.accessToken).status, 403);
    QCOMPARE(h().post(QStringLiteral("/days/close"), {{"date", date}}, m_staff.accessToken).status,
             403);
    QCOMPARE(h().post(QStringLiteral("/days/close"), {{"date", date}}, viewer.accessToken).status,
             403);
    // A viewer may read a day but may not close or reopen one.
    QCOMPARE(h().get(QStringLiteral("/days/") + today(), viewer.accessToken).status, 200);
    // A supervisor may close a day.
    QCOMPARE(
        h().post(QStringLiteral("/days/close"), {{"date", date}}, supervisor.accessToken).status,
        204);
    QCOMPARE(h().post(QStringLiteral("/days/%1/reopen").arg(date),
                      {{"reason", "Viewer tries"}},
                      viewer.accessToken)
                 .status,
             403);
    // Another company's days are its own.
    const Account other = h().newCompany(QStringLiteral("dayother"));
    // The date closed by the first company stays open for a new company, and that company's today
    // has none of the first company's lots.
    QVERIFY(day(other, date).value("close").isNull());
    QCOMPARE(day(other, today()).value("goldIn").toObject().value("count").toInteger(), 0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerDays)
#include "tst_server_days.moc"
