/*
 * Exercises the purchase endpoints through one ServerHarness: valuing gold from two readings or
 * from a weight, taking payment from the right money account, refusals, voiding, repeated and
 * concurrent requests, listing, and who may see what. initTestCase makes a shared company priced
 * at 1,500,000 pesewas with one customer, used by tests that only add purchases; tests whose
 * balances or counts must start at zero make their own company. Requests go through buy, which
 * adds today's date and a fresh requestId unless the body already has them. bought aborts the run
 * on anything but 201. Several tests also read the database through Ledger, StockBatches and SQL
 * to check money and stock.
 */
#include "server/auth/caller.h"
#include "server/books/businessday.h"
#include "server/books/ledger.h"
#include "server/stock/stockbatches.h"
#include "server/store/database.h"
#include "tests/server/runningtotals.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <thread>
#include <vector>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

// Body for a refined purchase paid in cash; buy adds the date and requestId. At the 1,500,000
// price, 25,400 over 1,400 is worth 4,704,500 pesewas, the figure many tests below build on.
QJsonObject refined(qint64 partyId, qint64 topMg, qint64 bottomMg, qint64 payNow)
{
    return {{"partyId", partyId},
            {"form", "refined"},
            {"topMg", topMg},
            {"bottomMg", bottomMg},
            {"method", "cash"},
            {"payNowPesewas", payNow}};
}

} // namespace

class TestServerPurchases : public QObject
{
    Q_OBJECT

public:
    explicit TestServerPurchases(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void valuesTheReadings_data();
    void valuesTheReadings();
    void payingInFullPartOrLater_data();
    void payingInFullPartOrLater();
    void moneyComesFromWhereThePayerWorks_data();
    void moneyComesFromWhereThePayerWorks();
    void refusals_data();
    void refusals();
    void settingsRateIsKeptBesideTheRateUsed();
    void voidPutsMoneyAndGoldBack();
    void voidRefusedOnceGoldHasGoneOut();
    void voidNeedsTrade();
    void repeatedRequestRecordsOnce();
    void concurrentRepeatsRecordOnce();
    void concurrentPurchasesAllRecord();
    void listSearchFiltersPagingAndTotals();
    void staffSeeOnlyTheirOwn();
    void anotherCompanyGetsNotFound();

private:
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    // The business date of the harness clock, so request dates and the from/to filters match the
    // server's today.
    QString today() { return businessDate(h().clock().nowMs()); }
    void setPrice(const Account &admin, qint64 pesewas);
    Reply buy(const Account &by, QJsonObject body);
    // For bursts of connections: the loopback listener's short queue may drop one, and a client
    // sends the very same request again, as the counter's screen does.
    Reply buyRetryingDroppedConnections(const Account &by, QJsonObject body);
    QJsonObject bought(const Account &by, const QJsonObject &body);
    qint64 balanceOf(const Account &by, qint64 partyId);
    qint64 companyOf(const Account &account);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Shared by the tests that use the initTestCase company, so those tests compare counts before
    // and after rather than absolute ones.
    Account m_admin;
    qint64 m_customer = 0;
};

void TestServerPurchases::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("buy"));
    // The shared company needs a price in its settings, or purchases without a typed rate are
    // refused (see settingsRateIsKeptBesideTheRateUsed).
    setPrice(m_admin, 1'500'000);
    m_customer = h().addCustomer(m_admin, QStringLiteral("Ama Serwaa"));
}

void TestServerPurchases::setPrice(const Account &admin, qint64 pesewas)
{
    // Any status but 204 aborts the whole run with qFatal, since every later amount depends on the
    // price.
    if (h().put(
               QStringLiteral("/settings"), {{"goldBoardPricePesewas", pesewas}}, admin.accessToken)
            .status
        != 204)
        qFatal("setting the price failed");
}

Reply TestServerPurchases::buy(const Account &by, QJsonObject body)
{
    // Only missing keys are filled. A test can therefore pin a requestId to send the same purchase
    // twice, or send an empty date to test the refusal.
    if (!body.contains("date"))
        body.insert("date", today());
    if (!body.contains("requestId"))
        body.insert("requestId", QUuid::createUuid().toString(QUuid::WithoutBraces));
    return h().post(QStringLiteral("/purchases"), body, by.accessToken);
}

Reply TestServerPurchases::buyRetryingDroppedConnections(const Account &by, QJsonObject body)
{
    // The date and requestId are fixed before the first attempt, so every retry sends the same
    // body. If buy filled them on each call, each retry would get a new requestId and could record
    // the purchase again.
    if (!body.contains("date"))
        body.insert("date", today());
    if (!body.contains("requestId"))
        body.insert("requestId", QUuid::createUuid().toString(QUuid::WithoutBraces));
    Reply reply = buy(by, body);
    // A status of 0 is treated as no reply. Up to three more attempts follow, four in all, and any
    // real status, even an error, ends the loop.
    for (int attempt = 0; reply.status == 0 && attempt < 3; ++attempt)
        reply = buy(by, body);
    return reply;
}

QJsonObject TestServerPurchases::bought(const Account &by, const QJsonObject &body)
{
    const Reply reply = buy(by, body);
    // Prints the reply body and the server's log lines, then aborts, so a failed setup purchase
    // cannot slip into later comparisons.
    if (reply.status != 201)
        qFatal("buying failed: %s %s",
               reply.body.constData(),
               qPrintable(h().logLines().join(QLatin1Char('\n'))));
    return reply.object();
}

qint64 TestServerPurchases::balanceOf(const Account &by, qint64 partyId)
{
    // Gives 0 when the reply has no balancePesewas, as on a refused request, since toInteger
    // defaults to 0.
    return h()
        .get(QStringLiteral("/parties/%1").arg(partyId), by.accessToken)
        .object()
        .value("balancePesewas")
        .toInteger();
}

qint64 TestServerPurchases::companyOf(const Account &account)
{
    // Reads the company id straight from the users table, because Ledger and StockBatches need it
    // and the tests here get it from nowhere else.
    return db()
        .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {account.id})
        .toLongLong();
}

void TestServerPurchases::valuesTheReadings_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QJsonObject>("working");
    // The expected density in each row equals top over bottom: 25,400 / 1,400 ≈ 18.14, 12,350 /
    // 650 = 19.0 and 5,180 / 280 = 18.5. The working object lists only the fields to check, each
    // compared exactly with the reply.
    QTest::addRow("25.40 over 1.40") << refined(0, 25'400, 1'400, 0) << qint64(4'704'500)
                                     << QJsonObject{{"density", 18.14},
                                                    {"karat", 22.22},
                                                    {"karatUsed", 22.06},
                                                    {"pounds", 3.27},
                                                    {"stockKarat", 22},
                                                    {"priceFactor", 22.06 / 23}};
    QJsonObject typed = refined(0, 25'400, 1'400, 0);
    typed.insert("goldBoardPricePesewas", 1'234'567);
    // A rate typed into the request is used instead of the settings price, so the same readings
    // give a lower amount.
    QTest::addRow("typed rate 12,345.67")
        << typed << qint64(3'872'000) << QJsonObject{{"goldBoardPricePesewas", 1'234'567}};
    QTest::addRow("12.35 over 0.65") << refined(0, 12'350, 650, 0) << qint64(2'430'600)
                                     << QJsonObject{{"density", 19.0}, {"stockKarat", 24}};
    QTest::addRow("5.18 over 0.28")
        << refined(0, 5'180, 280, 0) << qint64(975'300)
        << QJsonObject{{"density", 18.5}, {"karat", 22.82}, {"stockKarat", 23}};
    // Unrefined gold has a single weight. The reply must hold density, karat, stock karat and top
    // as JSON null, since a missing key would read as undefined and fail the comparison.
    QTest::addRow("unrefined 12.35") << QJsonObject{{"form", "unrefined"},
                                                    {"weightMg", 12'350},
                                                    {"method", "cash"},
                                                    {"payNowPesewas", 0}}
                                     << qint64(2'315'600)
                                     << QJsonObject{{"density", QJsonValue()},
                                                    {"karat", QJsonValue()},
                                                    {"stockKarat", QJsonValue()},
                                                    {"topMg", QJsonValue()},
                                                    {"weightMg", 12'350}};
}

void TestServerPurchases::valuesTheReadings()
{
    QFETCH(QJsonObject, body);
    QFETCH(qint64, amount);
    QFETCH(QJsonObject, working);
    // Every row buys for the shared customer, whatever partyId the row carried.
    body.insert("partyId", m_customer);
    const QJsonObject purchase = bought(m_admin, body);
    QCOMPARE(purchase.value("amountPesewas").toInteger(), amount);
    // Each listed key is compared on its own, and its name is printed on failure.
    for (auto it = working.begin(); it != working.end(); ++it)
        QVERIFY2(purchase.value(it.key()) == it.value(), qPrintable(it.key()));
    // Every later read answers the same record.
    const QJsonObject read
        = h().get(QStringLiteral("/purchases/%1").arg(purchase.value("id").toInteger()),
                  m_admin.accessToken)
              .object();
    // The later GET must equal the creation reply field for field.
    QCOMPARE(read, purchase);
    QCOMPARE(read.value("partyName").toString(), QStringLiteral("Ama Serwaa"));
    QCOMPARE(read.value("createdByName").toString(), QStringLiteral("Owner buy"));
    // The reference must be nine characters from the digits and upper-case letters, leaving out I,
    // L, O and U.
    static const QRegularExpression number(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{9}$"));
    QVERIFY(number.match(read.value("reference").toString()).hasMatch());
}

void TestServerPurchases::payingInFullPartOrLater_data()
{
    QTest::addColumn<qint64>("payNow");
    QTest::addColumn<qint64>("balanceAfter");
    // 25.40 g over 1.40 g is worth 4,704,500.
    QTest::addRow("in full") << qint64(4'704'500) << qint64(0);
    QTest::addRow("part now") << qint64(1'000'000) << qint64(3'704'500);
    QTest::addRow("later") << qint64(0) << qint64(4'704'500);
}

void TestServerPurchases::payingInFullPartOrLater()
{
    QFETCH(qint64, payNow);
    QFETCH(qint64, balanceAfter);
    // A fresh company per row, so the vault starts at zero and ends at exactly minus the cash
    // paid.
    const Account admin = h().newCompany(QStringLiteral("pay"));
    setPrice(admin, 1'500'000);
    const qint64 party = h().addCustomer(admin, QStringLiteral("Kofi Pay"));
    const QJsonObject purchase = bought(admin, refined(party, 25'400, 1'400, payNow));
    QCOMPARE(purchase.value("paidPesewas").toInteger(), payNow);
    // customerBalancePesewas is the balance after this purchase, worth minus paid: 4,704,500 −
    // 1,000,000 = 3,704,500.
    QCOMPARE(purchase.value("customerBalancePesewas").toInteger(), balanceAfter);
    QCOMPARE(balanceOf(admin, party), balanceAfter);
    QCOMPARE(h().get(QStringLiteral("/treasury/balances"), admin.accessToken)
                 .object()
                 .value("vault")
                 .toInteger(),
             -payNow);
    // The snapshot stays what it was when later gold changes the account.
    bought(admin, refined(party, 25'400, 1'400, 0));
    // Read back after the second purchase, the first still shows its old balance. The live balance
    // has grown by the second purchase's full worth, since nothing was paid.
    QCOMPARE(h().get(QStringLiteral("/purchases/%1").arg(purchase.value("id").toInteger()),
                     admin.accessToken)
                 .object()
                 .value("customerBalancePesewas")
                 .toInteger(),
             balanceAfter);
    QCOMPARE(balanceOf(admin, party), balanceAfter + 4'704'500);
}

void TestServerPurchases::moneyComesFromWhereThePayerWorks_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("account");
    // Managers pay from the company account that matches the method. Supervisors and staff pay
    // from the staff account, whatever the method.
    QTest::addRow("manager cash") << "manager"
                                  << "cash"
                                  << "vault";
    QTest::addRow("manager bank") << "manager"
                                  << "bank"
                                  << "bank";
    QTest::addRow("manager mobile money") << "manager"
                                          << "mobile_money"
                                          << "mobile_money";
    QTest::addRow("supervisor bank") << "supervisor"
                                     << "bank"
                                     << "staff";
    QTest::addRow("staff cash") << "staff"
                                << "cash"
                                << "staff";
}

void TestServerPurchases::moneyComesFromWhereThePayerWorks()
{
    QFETCH(QString, role);
    QFETCH(QString, method);
    QFETCH(QString, account);
    const Account admin = h().newCompany(QStringLiteral("from"));
    setPrice(admin, 1'500'000);
    const Account person = h().addPerson(admin, role);
    const qint64 party = h().addCustomer(admin, QStringLiteral("Yaw From"));
    QJsonObject body = refined(party, 25'400, 1'400, 500'000);
    body.insert("method", method);
    const QJsonObject purchase = bought(person, body);
    QCOMPARE(purchase.value("method").toString(), method);
    const QJsonObject balances
        = h().get(QStringLiteral("/treasury/balances"), admin.accessToken).object();
    // Exactly the 500,000 paid leaves both the chosen account and the total, so no other account
    // moved.
    QCOMPARE(balances.value(account).toInteger(), -500'000);
    QCOMPARE(balances.value("total").toInteger(), -500'000);
    // For the staff account the ledger is also checked per person: the payer's own holding drops
    // by the amount paid.
    if (account == QStringLiteral("staff"))
        QCOMPARE(Ledger(db(), h().clock()).holding(companyOf(admin), person.id), -500'000);
}

void TestServerPurchases::refusals_data()
{
    QTest::addColumn<QJsonObject>("change");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::addRow("no customer") << QJsonObject{{"partyId", QJsonValue()}} << "partyId"
                                 << "Choose the customer";
    QTest::addRow("unknown customer") << QJsonObject{{"partyId", 999'999}} << "partyId"
                                      << "Choose the customer";
    QTest::addRow("no date") << QJsonObject{{"date", ""}} << "date"
                             << "Enter the date";
    // A far-future date is refused as being after today.
    QTest::addRow("tomorrow") << QJsonObject{{"date", "2999-01-01"}} << "date"
                              << "The date cannot be after today";
    QTest::addRow("no top") << QJsonObject{{"topMg", 0}} << "topMg"
                            << "Enter the top measurement";
    // A bottom equal to the top is refused, not only one above it.
    QTest::addRow("bottom not below top") << QJsonObject{{"bottomMg", 25'400}} << "bottomMg"
                                          << "The bottom must be smaller than the top";
    // 10,000 / 500 is a density of 20.00, refused as above pure gold, and the bottom reading is
    // blamed.
    QTest::addRow("above pure") << QJsonObject{{"topMg", 10'000}, {"bottomMg", 500}} << "bottomMg"
                                << "A density of 20.00 is above pure gold — check the bottom "
                                   "reading.";
    // 10,000 / 1,000 is 10.00, refused as below silver, and the top reading is blamed.
    QTest::addRow("below silver") << QJsonObject{{"topMg", 10'000}, {"bottomMg", 1'000}} << "topMg"
                                  << "A density of 10.00 is below silver — check the readings.";
    QTest::addRow("no rate") << QJsonObject{{"goldBoardPricePesewas", 0}} << "goldBoardPricePesewas"
                             << "Enter the Gold Board price";
    // 4,704,600 is 100 pesewas over the worth of 4,704,500, while paying exactly the worth is
    // accepted in payingInFullPartOrLater.
    QTest::addRow("pays more than it is worth")
        << QJsonObject{{"payNowPesewas", 4'704'600}} << "payNowPesewas"
        << "More than the gold is worth. Pay the rest as an advance on the customer's record.";
    QTest::addRow("negative payment") << QJsonObject{{"payNowPesewas", -1}} << "payNowPesewas"
                                      << "Enter 0 or more";
    QTest::addRow("unknown method") << QJsonObject{{"method", "cheque"}} << "method"
                                    << "Choose how the money is paid";
    // The form switches to unrefined without weightMg; the refined readings left in the body do
    // not count as a weight.
    QTest::addRow("no weight") << QJsonObject{{"form", "unrefined"}} << "weightMg"
                               << "Enter the weight";
}

void TestServerPurchases::refusals()
{
    QFETCH(QJsonObject, change);
    QFETCH(QString, field);
    QFETCH(QString, message);
    // Each row starts from a valid body and overrides only its own keys, so the listed field is
    // the only one at fault.
    QJsonObject body = refined(m_customer, 25'400, 1'400, 0);
    for (auto it = change.begin(); it != change.end(); ++it)
        body.insert(it.key(), it.value());
    // The purchase and audit_log counts must be the same after the request as before, so a refusal
    // writes nothing, not even an audit entry.
    const qint64 purchases = h().count(QStringLiteral("purchases"));
    const qint64 entries = h().count(QStringLiteral("audit_log"));
    const Reply reply = buy(m_admin, body);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    QCOMPARE(h().count(QStringLiteral("purchases")), purchases);
    QCOMPARE(h().count(QStringLiteral("audit_log")), entries);
}

void TestServerPurchases::settingsRateIsKeptBesideTheRateUsed()
{
    const Account admin = h().newCompany(QStringLiteral("rate"));
    const qint64 party = h().addCustomer(admin, QStringLiteral("Esi Rate"));
    // No price in the settings: only a typed one can buy.
    QCOMPARE(buy(admin, refined(party, 25'400, 1'400, 0)).field("goldBoardPricePesewas"),
             QStringLiteral("Enter the Gold Board price"));
    QJsonObject typed = refined(party, 25'400, 1'400, 0);
    typed.insert("goldBoardPricePesewas", 1'500'000);
    // A typed rate alone is enough to buy, and settingsPricePesewas comes back null because the
    // settings held no price.
    QVERIFY(bought(admin, typed).value("settingsPricePesewas").isNull());
    setPrice(admin, 1'400'000);
    // With the settings now at 1,400,000, the typed 1,500,000 is still used, and the settings
    // price is stored beside it.
    const QJsonObject changed = bought(admin, typed);
    QCOMPARE(changed.value("goldBoardPricePesewas").toInteger(), 1'500'000);
    QCOMPARE(changed.value("settingsPricePesewas").toInteger(), 1'400'000);
    // Without a typed rate, both fields hold the settings price.
    const QJsonObject plain = bought(admin, refined(party, 25'400, 1'400, 0));
    QCOMPARE(plain.value("goldBoardPricePesewas").toInteger(), 1'400'000);
    QCOMPARE(plain.value("settingsPricePesewas").toInteger(), 1'400'000);
}

void TestServerPurchases::voidPutsMoneyAndGoldBack()
{
    const Account admin = h().newCompany(QStringLiteral("void"));
    setPrice(admin, 1'500'000);
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 party = h().addCustomer(admin, QStringLiteral("Akua Void"));
    // Staff pays 1,000,000 in cash, which comes out of the staff account. The 25,400 mg top
    // reading goes into stock at 22 karat.
    const QJsonObject purchase = bought(staff, refined(party, 25'400, 1'400, 1'000'000));
    const QString path = QStringLiteral("/purchases/%1/void").arg(purchase.value("id").toInteger());
    const qint64 company = companyOf(admin);
    QCOMPARE(StockBatches(db()).onHand(company, KaratScope::only(22)).weightMg, 25'400);

    // " ab " has only two characters once trimmed, below the three needed.
    QCOMPARE(h().post(path, {{"reason", " ab "}}, admin.accessToken).field("reason"),
             QStringLiteral("Give a reason of at least 3 characters"));
    const Reply voided = h().post(path, {{"reason", "Wrong customer"}}, admin.accessToken);
    QCOMPARE(voided.status, 200);
    QVERIFY(!voided.object().value("voidedAt").toString().isEmpty());
    QCOMPARE(voided.object().value("voidReason").toString(), QStringLiteral("Wrong customer"));
    // After the void, the customer balance, the staff holding, the company ledger total and all
    // stock are back to zero.
    QCOMPARE(balanceOf(admin, party), 0);
    QCOMPARE(Ledger(db(), h().clock()).holding(company, staff.id), 0);
    QCOMPARE(Ledger(db(), h().clock()).balances(company).total(), 0);
    QCOMPARE(StockBatches(db()).onHand(company, KaratScope::all()).weightMg, 0);
    // A second void is a conflict, not a second reversal.
    QCOMPARE(h().post(path, {{"reason", "Again"}}, admin.accessToken).status, 409);
}

void TestServerPurchases::voidRefusedOnceGoldHasGoneOut()
{
    const Account admin = h().newCompany(QStringLiteral("gone"));
    setPrice(admin, 1'500'000);
    const qint64 party = h().addCustomer(admin, QStringLiteral("Kwame Gone"));
    const QJsonObject purchase = bought(admin, refined(party, 25'400, 1'400, 4'704'500));
    const qint64 company = companyOf(admin);
    // Takes 100 mg out of stock directly in a database transaction, so part of the bought gold has
    // left stock.
    db().transaction(
        [&] { StockBatches(db()).takeOldest(company, 100, KaratScope::all(), TakeOwner{}); });
    const Reply refused
        = h().post(QStringLiteral("/purchases/%1/void").arg(purchase.value("id").toInteger()),
                   {{"reason", "Changed mind"}},
                   admin.accessToken);
    // The void is refused, the purchase stays unvoided, and the vault still shows the full cash
    // payment.
    QCOMPARE(refused.status, 409);
    QCOMPARE(refused.message(),
             QStringLiteral("Some of this gold has already gone out of stock, so the purchase "
                            "cannot be voided."));
    QVERIFY(h().get(QStringLiteral("/purchases/%1").arg(purchase.value("id").toInteger()),
                    admin.accessToken)
                .object()
                .value("voidedAt")
                .isNull());
    QCOMPARE(Ledger(db(), h().clock()).balances(company).vault, -4'704'500);
}

void TestServerPurchases::voidNeedsTrade()
{
    // Uses the shared company: a supervisor may buy but not void, and a viewer may not buy at all.
    const Account supervisor = h().addPerson(m_admin, QStringLiteral("supervisor"));
    const QJsonObject purchase = bought(supervisor, refined(m_customer, 25'400, 1'400, 0));
    QCOMPARE(h().post(QStringLiteral("/purchases/%1/void").arg(purchase.value("id").toInteger()),
                      {{"reason", "Not allowed"}},
                      supervisor.accessToken)
                 .status,
             403);
    const Account viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
    QCOMPARE(buy(viewer, refined(m_customer, 25'400, 1'400, 0)).status, 403);
}

void TestServerPurchases::repeatedRequestRecordsOnce()
{
    // The same body with one fixed requestId is sent twice.
    QJsonObject body = refined(m_customer, 25'400, 1'400, 100'000);
    body.insert("date", today());
    body.insert("requestId", QUuid::createUuid().toString(QUuid::WithoutBraces));
    const qint64 purchases = h().count(QStringLiteral("purchases"));
    const qint64 entries = h().count(QStringLiteral("ledger_entries"));
    const Reply first = buy(m_admin, body);
    const Reply again = buy(m_admin, body);
    QCOMPARE(first.status, 201);
    QCOMPARE(again.status, 201);
    // The repeat gets 201 with the first purchase's id, and only one purchase and one ledger entry
    // are added.
    QCOMPARE(again.object().value("id"), first.object().value("id"));
    QCOMPARE(h().count(QStringLiteral("purchases")), purchases + 1);
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), entries + 1);
    // Reusing the requestId with a different payment is a conflict and records nothing new.
    body.insert("payNowPesewas", 200'000);
    QCOMPARE(buy(m_admin, body).status, 409);
    QCOMPARE(h().count(QStringLiteral("purchases")), purchases + 1);
}

void TestServerPurchases::concurrentRepeatsRecordOnce()
{
    const Account admin = h().newCompany(QStringLiteral("burst"));
    setPrice(admin, 1'500'000);
    const qint64 party = h().addCustomer(admin, QStringLiteral("Burst Customer"));
    QJsonObject body = refined(party, 25'400, 1'400, 100'000);
    body.insert("date", today());
    body.insert("requestId", QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Twenty threads send the same body at once. Each writes only its own reply slot, and the
    // shared body is only read.
    std::vector<std::thread> threads;
    std::vector<Reply> replies(20);
    for (size_t i = 0; i < replies.size(); ++i)
        threads.emplace_back([&, i] { replies[i] = buyRetryingDroppedConnections(admin, body); });
    for (std::thread &thread : threads)
        thread.join();
    // All twenty get 201 with the same id. The company then has one purchase, one 100,000 payment
    // out of the vault and 25,400 mg in stock.
    for (const Reply &reply : replies) {
        QCOMPARE(reply.status, 201);
        QCOMPARE(reply.object().value("id"), replies.front().object().value("id"));
    }
    const qint64 company = companyOf(admin);
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM purchases WHERE company_id = ?"),
                         {company})
                 .toLongLong(),
             1);
    QCOMPARE(Ledger(db(), h().clock()).balances(company).vault, -100'000);
    QCOMPARE(StockBatches(db()).onHand(company, KaratScope::all()).weightMg, 25'400);
}

// Different purchases at many counters at once each record, with numbers of their own.
void TestServerPurchases::concurrentPurchasesAllRecord()
{
    const Account admin = h().newCompany(QStringLiteral("counters"));
    setPrice(admin, 1'500'000);
    const qint64 party = h().addCustomer(admin, QStringLiteral("Busy Customer"));
    // Each thread builds its own body, so buyRetryingDroppedConnections gives each a different
    // requestId.
    std::vector<std::thread> threads;
    std::vector<Reply> replies(12);
    for (size_t i = 0; i < replies.size(); ++i)
        threads.emplace_back([&, i] {
            replies[i]
                = buyRetryingDroppedConnections(admin, refined(party, 25'400, 1'400, 10'000));
        });
    for (std::thread &thread : threads)
        thread.join();
    QSet<QString> references;
    for (const Reply &reply : replies) {
        QCOMPARE(reply.status, 201);
        references.insert(reply.object().value("reference").toString());
    }
    // Twelve distinct references show that numbering does not collide under concurrent purchases.
    QCOMPARE(references.size(), 12);
    const qint64 company = companyOf(admin);
    // 12 × 10,000 = 120,000 leaves the vault, and the customer is owed 12 × (4,704,500 − 10,000).
    QCOMPARE(Ledger(db(), h().clock()).balances(company).vault, -120'000);
    QCOMPARE(balanceOf(admin, party), 12 * (4'704'500 - 10'000));
}

void TestServerPurchases::listSearchFiltersPagingAndTotals()
{
    const Account admin = h().newCompany(QStringLiteral("list"));
    setPrice(admin, 1'500'000);
    const qint64 ama = h().addCustomer(admin, QStringLiteral("Ama List"));
    const qint64 kofi = h().addCustomer(admin, QStringLiteral("Kofi List"));
    // Four purchases: two refined ones for one customer, one unrefined of 8,000 mg, and one
    // refined that is then voided.
    bought(admin, refined(ama, 25'400, 1'400, 0));
    bought(admin, refined(ama, 12'350, 650, 0));
    bought(admin,
           {{"partyId", kofi},
            {"form", "unrefined"},
            {"weightMg", 8'000},
            {"method", "cash"},
            {"payNowPesewas", 0}});
    const QJsonObject voided = bought(admin, refined(kofi, 5'180, 280, 0));
    QCOMPARE(h().post(QStringLiteral("/purchases/%1/void").arg(voided.value("id").toInteger()),
                      {{"reason", "Typed twice"}},
                      admin.accessToken)
                 .status,
             200);

    const auto list = [&](const QString &query) {
        const Reply reply = h().get(QStringLiteral("/purchases?") + query, admin.accessToken);
        if (reply.status != 200)
            qFatal("listing failed: %s", reply.body.constData());
        return reply.object();
    };
    const QJsonObject all = list(QStringLiteral("page=1&pageSize=25"));
    // total counts all four rows, the voided one included, but totals leave it out. That gives
    // count 3, top 25,400 + 12,350 = 37,750, bottom 1,400 + 650 = 2,050, weight 37,750 plus the
    // 8,000 unrefined = 45,750, and the three amounts summed.
    QCOMPARE(all.value("total").toInteger(), 4);
    QCOMPARE(all.value("totals").toObject(),
             (QJsonObject{{"count", 3},
                          {"refinedCount", 2},
                          {"topMg", 37'750},
                          {"bottomMg", 2'050},
                          {"weightMg", 45'750},
                          {"amountPesewas", 4'704'500 + 2'430'600 + 1'500'000}}));
    // The first item is the voided purchase, the last one made, so the newest come first.
    QVERIFY(!all.value("items").toArray().at(0).toObject().value("voidedAt").isNull());

    const QJsonObject unrefined = list(QStringLiteral("form=unrefined"));
    QCOMPARE(unrefined.value("total").toInteger(), 1);
    QCOMPARE(unrefined.value("totals").toObject().value("weightMg").toInteger(), 8'000);
    // The search matches the name across the space, ignoring case, and finds both of that
    // customer's purchases: 4,704,500 + 2,430,600 = 7,135,100.
    const QJsonObject amas = list(QStringLiteral("search=ama%20l"));
    QCOMPARE(amas.value("total").toInteger(), 2);
    QCOMPARE(amas.value("totals").toObject().value("amountPesewas").toInteger(), 7'135'100);
    const QString reference = voided.value("reference").toString();
    // The reference is searched in lower case with a hyphen after four characters, and it is still
    // found once.
    const QString typedNumber = (reference.left(4) + QLatin1Char('-') + reference.mid(4)).toLower();
    QCOMPARE(list(QStringLiteral("search=") + typedNumber).value("total").toInteger(), 1);
    // A search with no match still returns totals, with a count of 0.
    QCOMPARE(
        list(QStringLiteral("search=nothing-like-it")).value("totals").toObject().value("count"),
        QJsonValue(0));
    // With four rows and three per page, page 2 holds one.
    const QJsonObject second = list(QStringLiteral("page=2&pageSize=3"));
    QCOMPARE(second.value("items").toArray().size(), 1);
    QCOMPARE(second.value("page").toInteger(), 2);
    QCOMPARE(second.value("pageSize").toInteger(), 3);
    QCOMPARE(list(QStringLiteral("from=2000-01-01&to=2000-12-31")).value("total").toInteger(), 0);
    QCOMPARE(list(QStringLiteral("from=") + today() + QStringLiteral("&to=") + today())
                 .value("total")
                 .toInteger(),
             4);
    QCOMPARE(list(QStringLiteral("partyId=%1").arg(kofi)).value("total").toInteger(), 2);
    // An unknown form filter is refused with 422 rather than ignored.
    QCOMPARE(h().get(QStringLiteral("/purchases?form=gold"), admin.accessToken).status, 422);
    // After these purchases and the void, the kept figures from purchaseDayTotals and
    // customerTotals must equal their recounts.
    const DayTotals days = purchaseDayTotals(h().server().database());
    QCOMPARE(days.kept, days.recounted);
    const DayTotals customers = customerTotals(h().server().database());
    QCOMPARE(customers.kept, customers.recounted);
}

void TestServerPurchases::staffSeeOnlyTheirOwn()
{
    const Account admin = h().newCompany(QStringLiteral("own"));
    setPrice(admin, 1'500'000);
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const qint64 party = h().addCustomer(admin, QStringLiteral("Shared Customer"));
    // Staff see only purchases they made. Their list and totals hold one, the administrator's
    // purchase gives them 404, and the administrator lists both.
    const QJsonObject mine = bought(staff, refined(party, 25'400, 1'400, 0));
    const QJsonObject theirs = bought(admin, refined(party, 12'350, 650, 0));
    const QJsonObject staffList = h().get(QStringLiteral("/purchases"), staff.accessToken).object();
    QCOMPARE(staffList.value("total").toInteger(), 1);
    QCOMPARE(staffList.value("items").toArray().at(0).toObject().value("id"), mine.value("id"));
    QCOMPARE(staffList.value("totals").toObject().value("amountPesewas").toInteger(), 4'704'500);
    QCOMPARE(h().get(QStringLiteral("/purchases/%1").arg(theirs.value("id").toInteger()),
                     staff.accessToken)
                 .status,
             404);
    QCOMPARE(h().get(QStringLiteral("/purchases"), admin.accessToken)
                 .object()
                 .value("total")
                 .toInteger(),
             2);
}

void TestServerPurchases::anotherCompanyGetsNotFound()
{
    // A second company with its own price must find the shared company's purchase absent: 404 on
    // read and void, its customer refused as unknown, and an empty list.
    const Account other = h().newCompany(QStringLiteral("buyother"));
    setPrice(other, 1'500'000);
    const QJsonObject purchase = bought(m_admin, refined(m_customer, 25'400, 1'400, 0));
    const QString path = QStringLiteral("/purchases/%1").arg(purchase.value("id").toInteger());
    QCOMPARE(h().get(path, other.accessToken).status, 404);
    QCOMPARE(h().post(path + QStringLiteral("/void"), {{"reason", "Not mine"}}, other.accessToken)
                 .status,
             404);
    QCOMPARE(buy(other, refined(m_customer, 25'400, 1'400, 0)).field("partyId"),
             QStringLiteral("Choose the customer"));
    QCOMPARE(h().get(QStringLiteral("/purchases"), other.accessToken)
                 .object()
                 .value("total")
                 .toInteger(),
             0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerPurchases)

#include "tst_server_purchases.moc"
