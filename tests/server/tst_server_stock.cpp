/*
 * Drives the server's stock endpoints through a test harness and checks each reply's status,
 * fields and numbers. Every case starts from a new company with one seller, one aggregator and
 * three purchases on successive days. The cases then check the overview, deliveries and their
 * voids, stock counts and role limits. init builds that fixture, and cleanup then requires the
 * per-karat stock the database keeps to equal a recount, so every case must leave the store
 * consistent. The harness is built once in initTestCase and reached through h(). Small helpers
 * wrap purchases, overview reads and deliveries, giving each write a fresh request id and aborting
 * the run when a fixture call fails.
 */
#include "server/books/businessday.h"
#include "server/stock/stockbatches.h"
#include "tests/server/runningtotals.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Three batches bought on three days: 22K 25.40 g for 4,704,500, 24K 12.35 g for 2,430,600 and
// unrefined 8.00 g for 1,500,000.
class TestServerStock : public QObject
{
    Q_OBJECT

public:
    // The backend is only stored here; it is used when initTestCase builds the harness.
    explicit TestServerStock(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // One harness serves every case in the class, while init still makes a new company per case,
    // so no case sees another's stock.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }
    void init();
    void cleanup();

    void averageCostPerGram_data();
    void averageCostPerGram();
    void overviewByKaratAndBatch();
    void deliveryTakesOldestFirstAcrossKarats();
    void voidedDeliveryRestoresTheSameBatches();
    void deliveryHeavierThanStockIsRefused();
    void purchaseVoidRefusedAfterDelivery();
    void countFindsAndMissesGold();
    void countRefusals_data();
    void countRefusals();
    void roles();

private:
    // Dereferences the harness, so it may only be called between initTestCase and cleanupTestCase.
    ServerHarness &h() { return *m_harness; }
    // Steps back whole days from the harness clock in milliseconds and turns the result into a
    // business date string; daysAgo(0) is the business day of now.
    QString daysAgo(int days) { return businessDate(h().clock().nowMs() - days * kDayMs); }
    QJsonObject buy(const QJsonObject &gold, const QString &date);
    QJsonObject overview();
    Reply deliver(qint64 weightMg, qint64 totalPesewas);
    QList<qint64> remaining();

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Owner of the company made for the current case; its access token signs every request the
    // helpers send.
    Account m_admin;
    qint64 m_party = 0;
    qint64 m_aggregator = 0;
    // Purchase ids, oldest first after init: index 0 is the 22K batch from two days ago and index
    // 2 is the unrefined one from today.
    QList<qint64> m_purchases;
};

void TestServerStock::init()
{
    // A fresh company per case gives each case an empty stock before the three purchases below.
    m_admin = h().newCompany(QStringLiteral("stock"));
    // The board price is set before any purchase is recorded below.
    h().put(
        QStringLiteral("/settings"), {{"goldBoardPricePesewas", 1'500'000}}, m_admin.accessToken);
    m_party = h().post(QStringLiteral("/parties"),
                       {{"name", "Stock Seller"}, {"phone", "0244000000"}},
                       m_admin.accessToken)
                  .object()
                  .value("id")
                  .toInteger();
    m_aggregator = h().post(QStringLiteral("/aggregators"),
                            {{"name", "Accra Refiners"}},
                            m_admin.accessToken)
                       .object()
                       .value("id")
                       .toInteger();
    // The list is rebuilt for each case, and prepending each id while buying newest first leaves
    // it oldest first.
    m_purchases.clear();
    // Bought newest first, so the batches' order comes from their dates, not from the order of
    // recording.
    m_purchases.prepend(
        buy({{"form", "unrefined"}, {"weightMg", 8'000}}, daysAgo(0)).value("id").toInteger());
    // 12.35 g top and 0.65 g bottom weights; the overview checks later read this batch as the 24K
    // one.
    m_purchases.prepend(buy({{"form", "refined"}, {"topMg", 12'350}, {"bottomMg", 650}}, daysAgo(1))
                            .value("id")
                            .toInteger());
    m_purchases.prepend(
        buy({{"form", "refined"}, {"topMg", 25'400}, {"bottomMg", 1'400}}, daysAgo(2))
            .value("id")
            .toInteger());
}

// Whatever a case did to the batches, the stock the database keeps per karat still adds up.
void TestServerStock::cleanup()
{
    const DayTotals stock = stockTotals(h().server().database());
    QCOMPARE(stock.kept, stock.recounted);
}

QJsonObject TestServerStock::buy(const QJsonObject &gold, const QString &date)
{
    // Copies the gold fields and adds the seller, the date and cash terms with nothing paid now,
    // so only the gold description varies per call.
    QJsonObject body = gold;
    body.insert("partyId", m_party);
    body.insert("date", date);
    body.insert("method", "cash");
    body.insert("payNowPesewas", 0);
    // A fresh request id on every call, so no two purchases share one.
    body.insert("requestId", QUuid::createUuid().toString());
    const Reply reply = h().post(QStringLiteral("/purchases"), body, m_admin.accessToken);
    // qFatal stops the whole run, since no case can go on without its three batches.
    if (reply.status != 201)
        qFatal("buying failed: %s", reply.body.constData());
    return reply.object();
}

QJsonObject TestServerStock::overview()
{
    const Reply reply = h().get(QStringLiteral("/stock/overview"), m_admin.accessToken);
    // A failed read aborts the run instead of letting callers compare fields of an empty object.
    if (reply.status != 200)
        qFatal("overview failed: %s", reply.body.constData());
    return reply.object();
}

Reply TestServerStock::deliver(qint64 weightMg, qint64 totalPesewas)
{
    // Every delivery goes to the case's aggregator on today's business date with a fresh request
    // id, and the reply comes back unchecked so callers can test refusals.
    return h().post(QStringLiteral("/deliveries"),
                    {{"aggregatorId", m_aggregator},
                     {"date", daysAgo(0)},
                     {"weightMg", weightMg},
                     {"totalPesewas", totalPesewas},
                     {"requestId", QUuid::createUuid().toString()}},
                    m_admin.accessToken);
}

// What is left of each batch with gold, oldest first.
QList<qint64> TestServerStock::remaining()
{
    QList<qint64> left;
    // Keeps only each lot's remaining milligrams, in the order the overview lists the lots, which
    // is oldest received first.
    for (const QJsonValue &lot : overview().value("lots").toArray())
        left << lot.toObject().value("remainingMg").toInteger();
    return left;
}

void TestServerStock::averageCostPerGram_data()
{
    // Cost is in pesewas and weight in milligrams, and the expected average is pesewas per gram
    // rounded to a whole pesewa.
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<qint64>("weight");
    QTest::addColumn<qint64>("average");
    // 1,000,000 over 7.000 g is 142,857.14, rounded down to 142,857; the next row, 1,000,000 over
    // 6.000 g, is 166,666.67, rounded up to 166,667.
    QTest::addRow("142,857.14 down") << qint64(1'000'000) << qint64(7'000) << qint64(142'857);
    QTest::addRow("166,666.67 up") << qint64(1'000'000) << qint64(6'000) << qint64(166'667);
    QTest::addRow("exactly 250") << qint64(500) << qint64(2'000) << qint64(250);
    // 500 over 3.000 g is 166.67, which rounds up to 167.
    QTest::addRow("166.67 up") << qint64(500) << qint64(3'000) << qint64(167);
    QTest::addRow("125") << qint64(500) << qint64(4'000) << qint64(125);
    // Zero weight gives zero, not a division by zero.
    QTest::addRow("no weight") << qint64(500) << qint64(0) << qint64(0);
    // -1 over 2.000 g is -0.5, which rounds away from zero to -1 rather than toward it to 0.
    QTest::addRow("negative half away from zero") << qint64(-1) << qint64(2'000) << qint64(-1);
}

void TestServerStock::averageCostPerGram()
{
    QFETCH(qint64, cost);
    QFETCH(qint64, weight);
    QFETCH(qint64, average);
    // The rounding is checked on costPerGram itself, without going through the server.
    QCOMPARE(costPerGram(cost, weight), average);
}

void TestServerStock::overviewByKaratAndBatch()
{
    const QJsonObject stock = overview();
    // 25,400 + 12,350 + 8,000 mg from the three batches.
    QCOMPARE(stock.value("totalWeightMg").toInteger(), 45'750);
    QCOMPARE(stock.value("totalCostPesewas").toInteger(), 4'704'500 + 2'430'600 + 1'500'000);
    // Summary rows come by karat, highest first, with unrefined gold, whose karat is null, last.
    const QJsonArray summary = stock.value("summary").toArray();
    QCOMPARE(summary.size(), 3);
    // 2,430,600 over 12.35 g is 196,809.7, rounded to 196,810.
    QCOMPARE(summary.at(0).toObject(),
             (QJsonObject{{"karat", 24},
                          {"lotCount", 1},
                          {"weightMg", 12'350},
                          {"avgCostPerGramPesewas", 196'810},
                          {"costPesewas", 2'430'600}}));
    QCOMPARE(summary.at(1).toObject().value("karat").toInteger(), 22);
    QVERIFY(summary.at(2).toObject().value("karat").isNull());
    // 1,500,000 over 8.00 g is exactly 187,500.
    QCOMPARE(summary.at(2).toObject().value("avgCostPerGramPesewas").toInteger(), 187'500);
    const QJsonArray lots = stock.value("lots").toArray();
    QCOMPARE(lots.size(), 3);
    // Lots are listed oldest received first, so index 0 is the 22K batch bought two days ago.
    const QJsonObject oldest = lots.at(0).toObject();
    QCOMPARE(oldest.value("receivedOn").toString(), daysAgo(2));
    QCOMPARE(oldest.value("karat").toInteger(), 22);
    QCOMPARE(oldest.value("receivedMg").toInteger(), 25'400);
    QCOMPARE(oldest.value("remainingMg").toInteger(), 25'400);
    // 4,704,500 over 25.40 g is 185,216.54, rounded to 185,217.
    QCOMPARE(oldest.value("unitCostPerGramPesewas").toInteger(), 185'217);
    // The source text names the seller, and the whole text is printed when the check fails.
    QVERIFY2(oldest.value("source").toString().contains(QStringLiteral("Stock Seller")),
             qPrintable(oldest.value("source").toString()));
    QVERIFY(lots.at(2).toObject().value("karat").isNull());
}

void TestServerStock::deliveryTakesOldestFirstAcrossKarats()
{
    // 40,000 mg less 25,400 and 12,350 leaves 2,250 mg to take from the unrefined lot; at 187,500
    // per gram that is 421,875 pesewas.
    const Reply reply = deliver(40'000, 8'000'000);
    QCOMPARE(reply.status, 201);
    const QJsonObject delivery = reply.object();
    QCOMPARE(delivery.value("weightMg").toInteger(), 40'000);
    QCOMPARE(delivery.value("totalPesewas").toInteger(), 8'000'000);
    // All of the 22K and 24K batches, and 2.25 g of the unrefined one at its share of the cost.
    QCOMPARE(delivery.value("costPesewas").toInteger(), 4'704'500 + 2'430'600 + 421'875);
    // The source summary lists each lot taken, oldest first, with the parts joined by "; ".
    const QString summary = delivery.value("sourceSummary").toString();
    QVERIFY2(summary.startsWith(QStringLiteral("25.40 g 22K from")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("; 12.35 g 24K from")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("; 2.25 g Unrefined from")), qPrintable(summary));
    // Only the unrefined lot keeps gold, 8,000 - 2,250 = 5,750 mg, and emptied lots no longer
    // appear.
    QCOMPARE(remaining(), QList<qint64>{5'750});
    // 1,500,000 - 421,875 = 1,078,125 pesewas of cost stay with that lot.
    QCOMPARE(overview().value("totalCostPesewas").toInteger(), 1'078'125);

    const QJsonObject aggregator
        = h().get(QStringLiteral("/aggregators/%1").arg(m_aggregator), m_admin.accessToken)
              .object();
    QCOMPARE(aggregator.value("deliveredMg").toInteger(), 40'000);
    QCOMPARE(aggregator.value("deliveredPesewas").toInteger(), 8'000'000);
    // The aggregator's balance is the negative of the 8,000,000 delivered, since nothing else is
    // recorded for it.
    QCOMPARE(aggregator.value("balancePesewas").toInteger(), -8'000'000);
    QCOMPARE(aggregator.value("deliveries").toArray().size(), 1);
}

void TestServerStock::voidedDeliveryRestoresTheSameBatches()
{
    // 30 g then 10 g take the same 40 g as the case above, split over two deliveries.
    const QJsonObject first = deliver(30'000, 6'000'000).object();
    const QJsonObject second = deliver(10'000, 2'000'000).object();
    QCOMPARE(remaining(), QList<qint64>{5'750});
    const QString path = QStringLiteral("/deliveries/%1/void").arg(first.value("id").toInteger());
    // A two-character reason is refused with a field message, and nothing is voided.
    QCOMPARE(h().post(path, {{"reason", "no"}}, m_admin.accessToken).field("reason"),
             QStringLiteral("Give a reason of at least 3 characters"));
    const Reply voided
        = h().post(path,
                   {{"reason", "Weighed wrong"}, {"requestId", QUuid::createUuid().toString()}},
                   m_admin.accessToken);
    QCOMPARE(voided.status, 200);
    // voidedAt is set once the void succeeds.
    QVERIFY(!voided.object().value("voidedAt").isNull());
    // The first took 25.40 g of 22K and 4.60 g of 24K; the second the other 7.75 g of 24K and
    // 2.25 g unrefined. Only the first's gold comes back, to the batches it came from.
    QCOMPARE(remaining(), (QList<qint64>{25'400, 4'600, 5'750}));
    // Voiding the same delivery a second time is a conflict.
    QCOMPARE(h().post(path,
                      {{"reason", "Again please"}, {"requestId", QUuid::createUuid().toString()}},
                      m_admin.accessToken)
                 .status,
             409);
    const QJsonObject aggregator
        = h().get(QStringLiteral("/aggregators/%1").arg(m_aggregator), m_admin.accessToken)
              .object();
    // With the first delivery voided, the aggregator's totals count only the second.
    QCOMPARE(aggregator.value("deliveredMg").toInteger(), 10'000);
    QCOMPARE(aggregator.value("deliveredPesewas").toInteger(), 2'000'000);
    QCOMPARE(h().post(QStringLiteral("/deliveries/%1/void").arg(second.value("id").toInteger()),
                      {{"reason", "Also wrong"}, {"requestId", QUuid::createUuid().toString()}},
                      m_admin.accessToken)
                 .status,
             200);
    // Voiding the second as well puts every batch back at its full received weight.
    QCOMPARE(remaining(), (QList<qint64>{25'400, 12'350, 8'000}));
    // The full cost of all three purchases is back in stock.
    QCOMPARE(overview().value("totalCostPesewas").toInteger(), 4'704'500 + 2'430'600 + 1'500'000);
}

void TestServerStock::deliveryHeavierThanStockIsRefused()
{
    // 45,760 mg is 10 mg above the 45,750 in stock, and the message shows the stock in grams with
    // two decimals.
    const Reply refused = deliver(45'760, 100);
    QCOMPARE(refused.status, 422);
    QCOMPARE(refused.field("weightMg"), QStringLiteral("Only 45.75 g in stock"));
    // A refused delivery takes nothing from any batch.
    QCOMPARE(remaining(), (QList<qint64>{25'400, 12'350, 8'000}));
    // Exactly the stock on hand is accepted, which empties every lot.
    QCOMPARE(deliver(45'750, 100).status, 201);
    // With nothing left, even 1 mg is refused.
    QCOMPARE(deliver(1, 100).field("weightMg"), QStringLiteral("Only 0.00 g in stock"));
    // A zero weight is refused as missing rather than measured against stock.
    QCOMPARE(deliver(0, 100).field("weightMg"), QStringLiteral("Enter the weight"));
    QCOMPARE(deliver(10, 0).field("totalPesewas"), QStringLiteral("Enter the amount"));
}

void TestServerStock::purchaseVoidRefusedAfterDelivery()
{
    // The 100 mg comes out of the oldest batch, the 22K purchase at index 0.
    QCOMPARE(deliver(100, 100).status, 201);
    // Part of that purchase's gold has gone out, so voiding it is refused as a conflict.
    const Reply refused = h().post(QStringLiteral("/purchases/%1/void").arg(m_purchases.at(0)),
                                   {{"reason", "Changed mind"}},
                                   m_admin.accessToken);
    QCOMPARE(refused.status, 409);
    // A purchase none of whose gold has gone out can still be voided; its batch leaves stock.
    QCOMPARE(h().post(QStringLiteral("/purchases/%1/void").arg(m_purchases.at(1)),
                      {{"reason", "Changed mind"}},
                      m_admin.accessToken)
                 .status,
             200);
    // The 24K batch has left stock, and the 22K one is down by the 100 mg delivered: 25,400 - 100
    // = 25,300.
    QCOMPARE(remaining(), (QList<qint64>{25'300, 8'000}));
}

void TestServerStock::countFindsAndMissesGold()
{
    // A count gives what was weighed for one karat, and the server works out the expected weight,
    // the difference and its value.
    const Reply found = h().post(QStringLiteral("/stock/adjustments"),
                                 {{"date", daysAgo(0)},
                                  {"karat", 22},
                                  {"countedMg", 30'000},
                                  {"reason", "Recount at close"}},
                                 m_admin.accessToken);
    QCOMPARE(found.status, 201);
    // Expected is the 22K stock of 25,400 mg, so 30,000 counted gives +4,600.
    QCOMPARE(found.object().value("expectedMg").toInteger(), 25'400);
    QCOMPARE(found.object().value("differenceMg").toInteger(), 4'600);
    // 4.60 g at the 22K average of 4,704,500 for 25.40 g.
    QCOMPARE(found.object().value("valuePesewas").toInteger(), 851'996);
    // Moves the clock one second, so the first count is older than the two after it.
    h().clock().advanceMs(1000);
    const Reply missing = h().post(
        QStringLiteral("/stock/adjustments"),
        {{"date", daysAgo(0)}, {"karat", 24}, {"countedMg", 12'000}, {"reason", "Scale check"}},
        m_admin.accessToken);
    QCOMPARE(missing.status, 201);
    // 12,000 counted against 12,350 expected leaves 350 mg missing.
    QCOMPARE(missing.object().value("differenceMg").toInteger(), -350);
    // 0.35 g at the 24K average of 196,809.7 per gram is -68,883.4, rounded to -68,883.
    QCOMPARE(missing.object().value("valuePesewas").toInteger(), -68'883);
    // With no karat given, the count is of unrefined gold, and all 8,000 mg are there.
    const Reply unrefined
        = h().post(QStringLiteral("/stock/adjustments"),
                   {{"date", daysAgo(0)}, {"countedMg", 8'000}, {"reason", "All there"}},
                   m_admin.accessToken);
    QCOMPARE(unrefined.object().value("differenceMg").toInteger(), 0);
    QVERIFY(unrefined.object().value("karat").isNull());

    // The missing gold came off the 24K lot, while the 4,600 mg found became a new lot listed
    // last.
    QCOMPARE(remaining(), (QList<qint64>{25'400, 12'000, 8'000, 4'600}));
    const QJsonArray lots = overview().value("lots").toArray();
    // The found lot has no seller, and its source says it came from a count.
    QCOMPARE(lots.at(3).toObject().value("source").toString(),
             QStringLiteral("Found in the stock count"));
    QCOMPARE(lots.at(3).toObject().value("karat").toInteger(), 22);
    // Summary row 1 is 22K, which now holds both the bought batch and the found lot.
    QCOMPARE(overview().value("summary").toArray().at(1).toObject().value("lotCount").toInteger(),
             2);

    const Reply counts = h().get(QStringLiteral("/stock/adjustments"), m_admin.accessToken);
    QCOMPARE(counts.status, 200);
    const QJsonArray list = counts.json.toArray();
    // All three counts are listed, and index 2 is the first one recorded, so the list runs newest
    // first.
    QCOMPARE(list.size(), 3);
    // The whole row is compared, so any extra or missing field in the reply fails the check.
    QCOMPARE(list.at(2).toObject(),
             (QJsonObject{{"id", found.object().value("id")},
                          {"date", daysAgo(0)},
                          {"karat", 22},
                          {"expectedMg", 25'400},
                          {"countedMg", 30'000},
                          {"differenceMg", 4'600},
                          {"valuePesewas", 851'996},
                          {"reason", "Recount at close"},
                          {"byName", "Owner stock"}}));
}

void TestServerStock::countRefusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // A body that passes every check; each row below changes one field of it.
    const QJsonObject good{
        {"date", "2026-01-01"}, {"karat", 22}, {"countedMg", 1}, {"reason", "Count"}};
    // Copies the good body and overwrites one key, so each row fails on that field alone.
    const auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject body = good;
        body.insert(QLatin1String(key), value);
        return body;
    };
    // Karat must be from 1 to 24, or absent for unrefined gold, and 25 is one past the top.
    QTest::addRow("karat 25") << with("karat", 25) << "karat"
                              << "Choose a karat from 1 to 24, or unrefined gold";
    QTest::addRow("negative count") << with("countedMg", -1) << "countedMg"
                                    << "Enter the weight counted";
    // " ok " has four characters with its spaces, so its refusal shows the reason is trimmed
    // before its length is checked.
    QTest::addRow("short reason") << with("reason", " ok ") << "reason"
                                  << "Give a reason of at least 3 characters";
    // A date far beyond the harness clock's today.
    QTest::addRow("future date") << with("date", "2999-01-01") << "date"
                                 << "The date cannot be after today";
}

void TestServerStock::countRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const Reply reply = h().post(QStringLiteral("/stock/adjustments"), body, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    // A refused count writes nothing, so the company's list of counts stays empty.
    QCOMPARE(
        h().get(QStringLiteral("/stock/adjustments"), m_admin.accessToken).json.toArray().size(),
        0);
}

void TestServerStock::roles()
{
    // As the checks below show, a supervisor may read the stock but may neither record a count nor
    // make a delivery.
    const Account supervisor = h().addPerson(m_admin, QStringLiteral("supervisor"));
    const Account staff = h().addPerson(m_admin, QStringLiteral("staff"));
    QCOMPARE(h().get(QStringLiteral("/stock/overview"), supervisor.accessToken).status, 200);
    // Staff may not even read the overview.
    QCOMPARE(h().get(QStringLiteral("/stock/overview"), staff.accessToken).status, 403);
    QCOMPARE(h().post(QStringLiteral("/stock/adjustments"),
                      {{"date", daysAgo(0)}, {"karat", 22}, {"countedMg", 1}, {"reason", "Count"}},
                      supervisor.accessToken)
                 .status,
             403);
    QCOMPARE(h().post(QStringLiteral("/deliveries"),
                      {{"aggregatorId", m_aggregator},
                       {"date", daysAgo(0)},
                       {"weightMg", 10},
                       {"totalPesewas", 10},
                       {"requestId", QUuid::createUuid().toString()}},
                      supervisor.accessToken)
                 .status,
             403);
    // A separate company sees none of this company's gold, so the overview covers only the
    // caller's company.
    const Account other = h().newCompany(QStringLiteral("stockother"));
    QCOMPARE(h().get(QStringLiteral("/stock/overview"), other.accessToken)
                 .object()
                 .value("totalWeightMg")
                 .toInteger(),
             0);
    // This company's owner makes the delivery through deliver.
    const qint64 delivery = deliver(10, 10).object().value("id").toInteger();
    // Another company's void answers 404, as for a delivery that does not exist, rather than 403.
    QCOMPARE(h().post(QStringLiteral("/deliveries/%1/void").arg(delivery),
                      {{"reason", "Not ours"}, {"requestId", QUuid::createUuid().toString()}},
                      other.accessToken)
                 .status,
             404);
    // Another company cannot pick this company's aggregator, and the refusal sits on the
    // aggregatorId field.
    QCOMPARE(h().post(QStringLiteral("/deliveries"),
                      {{"aggregatorId", m_aggregator},
                       {"date", daysAgo(0)},
                       {"weightMg", 10},
                       {"totalPesewas", 10},
                       {"requestId", QUuid::createUuid().toString()}},
                      other.accessToken)
                 .field("aggregatorId"),
             QStringLiteral("Choose the aggregator"));
}

TAMRIK_SERVER_TEST_MAIN(TestServerStock)

#include "tst_server_stock.moc"
