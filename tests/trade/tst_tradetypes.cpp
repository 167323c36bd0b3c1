/*
 * Checks how the trade wire types decode from server JSON: purchases, purchase pages with and
 * without register totals, receipt sends and send-receipt results, plus a table of messages that
 * checkMessage checks row by row. The hand-written tests pin down the fallbacks. Missing or null
 * optional fields become std::nullopt, and missing plain fields read as zero or empty. Numbers in
 * odd shapes are either read or dropped. No window is needed, so it runs under QTEST_GUILESS_MAIN.
 */
#include "tests/support/wiremessages.h"
#include "trade/types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

QJsonObject parse(const char *json)
{
    // Malformed JSON gives a null document whose object() is empty, so a typo in a test string
    // shows up as default fields rather than as a parse error.
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestTradeTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void purchaseWithEveryField();
    void purchaseWithMissingFields();
    void purchaseNumbersInOtherShapes();
    void purchasePage();
    void registerPageWithTotals();
    void receiptSend();
    void sendReceiptResult();
    void roundTrip_data();
    void roundTrip();
};

void TestTradeTypes::purchaseWithEveryField()
{
    // Every field set, including a negative customer balance and a void timestamp.
    const Purchase p = Purchase::fromJson(parse(R"({
        "id": 41, "reference": "ab12cd34e", "date": "2026-03-05", "partyId": 7,
        "partyName": "Ama Boateng", "partyCode": "C0000007X", "partyPhone": "0241234567",
        "form": "refined", "topMg": 25400, "bottomMg": 1400, "weightMg": 25400,
        "density": 18.14, "karat": 22.22, "karatUsed": 22.06, "priceFactor": 0.9591304347826,
        "pounds": 3.27, "stockKarat": 22, "goldBoardPricePesewas": 1500000,
        "amountPesewas": 4704500, "paidPesewas": 2000000, "method": "mobile_money",
        "customerBalancePesewas": -150000, "notes": "two pieces", "createdByName": "Kofi",
        "createdAt": "2026-03-05T14:07:00Z", "voidedAt": "2026-03-06T09:00:00Z",
        "voidReason": "Wrong customer"})"));
    QCOMPARE(p.id, 41);
    QCOMPARE(p.reference, u"ab12cd34e"_s);
    QCOMPARE(p.date, u"2026-03-05"_s);
    // partyId is optional, so a present id reads as an engaged optional rather than a bare number.
    QCOMPARE(p.partyId, std::optional<qint64>(7));
    QCOMPARE(p.partyName, u"Ama Boateng"_s);
    QCOMPARE(p.partyCode, u"C0000007X"_s);
    QCOMPARE(p.partyPhone, u"0241234567"_s);
    QVERIFY(p.isRefined());
    QCOMPARE(p.topMg, std::optional<qint64>(25'400));
    QCOMPARE(p.bottomMg, std::optional<qint64>(1'400));
    // weightMg is a plain number even though the readings beside it are optional.
    QCOMPARE(p.weightMg, 25'400);
    QCOMPARE(p.density, std::optional<double>(18.14));
    QCOMPARE(p.karat, std::optional<double>(22.22));
    QCOMPARE(p.karatUsed, std::optional<double>(22.06));
    QCOMPARE(p.priceFactor, std::optional<double>(0.9591304347826));
    QCOMPARE(p.pounds, std::optional<double>(3.27));
    QCOMPARE(p.stockKarat, std::optional<int>(22));
    QCOMPARE(p.goldBoardPricePesewas, 1'500'000);
    QCOMPARE(p.amountPesewas, 4'704'500);
    QCOMPARE(p.paidPesewas, 2'000'000);
    QCOMPARE(p.method, u"mobile_money"_s);
    QCOMPARE(p.customerBalancePesewas, -150'000);
    QCOMPARE(p.notes, u"two pieces"_s);
    QCOMPARE(p.createdByName, u"Kofi"_s);
    QCOMPARE(p.createdAt, u"2026-03-05T14:07:00Z"_s);
    // isVoided follows voidedAt: a timestamp reads as voided, while null or an empty string reads
    // as not voided.
    QVERIFY(p.isVoided());
    QCOMPARE(p.voidReason, u"Wrong customer"_s);
}

// Unrefined purchases come without readings and working, and optional fields may be null.
void TestTradeTypes::purchaseWithMissingFields()
{
    const Purchase p = Purchase::fromJson(parse(R"({
        "id": 3, "form": "unrefined", "topMg": null, "bottomMg": null, "weightMg": 12000,
        "density": null, "stockKarat": null, "voidedAt": null, "notes": null})"));
    QCOMPARE(p.id, 3);
    QVERIFY(!p.isRefined());
    QCOMPARE(p.topMg, std::nullopt);
    QCOMPARE(p.bottomMg, std::nullopt);
    QCOMPARE(p.weightMg, 12'000);
    QCOMPARE(p.density, std::nullopt);
    QCOMPARE(p.karat, std::nullopt);
    QCOMPARE(p.karatUsed, std::nullopt);
    QCOMPARE(p.priceFactor, std::nullopt);
    QCOMPARE(p.pounds, std::nullopt);
    QCOMPARE(p.stockKarat, std::nullopt);
    // An absent partyId reads as nullopt rather than 0, unlike plain fields such as
    // customerBalancePesewas.
    QCOMPARE(p.partyId, std::nullopt);
    QCOMPARE(p.customerBalancePesewas, 0);
    QCOMPARE(p.notes, QString());
    QVERIFY(!p.isVoided());

    // An empty object yields zeros and empty strings, and with no form at all it counts as
    // refined.
    const Purchase empty = Purchase::fromJson({});
    QCOMPARE(empty.id, 0);
    QCOMPARE(empty.amountPesewas, 0);
    QCOMPARE(empty.partyName, QString());
    QVERIFY(empty.isRefined());
    QVERIFY(!empty.isVoided());
}

void TestTradeTypes::purchaseNumbersInOtherShapes()
{
    // Whole numbers written with a fraction part read as integers; a fractional amount is not
    // an amount of pesewas and reads as none. Decimals may come as text.
    const Purchase p = Purchase::fromJson(
        parse(R"({"id": 9.0, "amountPesewas": 100.5, "density": "18.14", "karat": "x"})"));
    QCOMPARE(p.id, 9);
    QCOMPARE(p.amountPesewas, 0);
    QCOMPARE(p.density, std::optional<double>(18.14));
    QCOMPARE(p.karat, std::nullopt);
    // Amounts beyond 2^31 pesewas (GH₵ 21 million) keep every digit.
    QCOMPARE(Purchase::fromJson(parse(R"({"amountPesewas": 987654321012})")).amountPesewas,
             987'654'321'012);
}

void TestTradeTypes::purchasePage()
{
    // total is the full match count and pageSize the server's page length, neither tied to the two
    // items actually sent.
    const PurchasePage page = PurchasePage::fromJson(parse(R"({
        "items": [{"id": 2, "date": "2026-03-05", "reference": "R2", "partyName": "Ama",
                   "weightMg": 25400, "amountPesewas": 4704500, "voidedAt": ""},
                  {"id": 1, "voidedAt": "2026-03-04T10:00:00Z"}],
        "total": 31, "page": 1, "pageSize": 8})"));
    QCOMPARE(page.items.size(), 2);
    QCOMPARE(page.items[0].id, 2);
    QCOMPARE(page.items[0].partyName, u"Ama"_s);
    // An empty voidedAt string reads as not voided.
    QVERIFY(!page.items[0].isVoided());
    QVERIFY(page.items[1].isVoided());
    QCOMPARE(page.total, 31);
    QCOMPARE(page.pageSize, 8);
    // With no items key the list is simply empty.
    QCOMPARE(PurchasePage::fromJson({}).items.size(), 0);
}

void TestTradeTypes::registerPageWithTotals()
{
    // The register page nests the ordinary page under purchases and keeps the totals beside it;
    // its items also carry settingsPricePesewas.
    const PurchaseRegisterPage page = PurchaseRegisterPage::fromJson(parse(R"({
        "items": [{"id": 5, "goldBoardPricePesewas": 1600000, "settingsPricePesewas": 1500000}],
        "total": 40, "page": 2, "pageSize": 25,
        "totals": {"count": 38, "refinedCount": 30, "topMg": 900000, "bottomMg": 50000,
                   "weightMg": 1200000, "amountPesewas": 98765400}})"));
    QCOMPARE(page.purchases.items.size(), 1);
    QCOMPARE(page.purchases.items[0].settingsPricePesewas, 1500000);
    QCOMPARE(page.purchases.total, 40);
    QCOMPARE(page.purchases.page, 2);
    QCOMPARE(page.totals.count, 38);
    QCOMPARE(page.totals.refinedCount, 30);
    QCOMPARE(page.totals.amountPesewas, 98765400);
    // Missing totals compare equal to a default-constructed PurchaseTotals.
    QCOMPARE(PurchaseRegisterPage::fromJson({}).totals, PurchaseTotals{});
}

void TestTradeTypes::receiptSend()
{
    const ReceiptSend sent = ReceiptSend::fromJson(parse(R"({
        "channel": "sms", "recipient": "0241234567", "status": "sent", "error": null,
        "sentByName": "Kofi", "sentAt": "2026-03-05T14:10:00Z"})"));
    QCOMPARE(sent.channel, u"sms"_s);
    QCOMPARE(sent.recipient, u"0241234567"_s);
    QVERIFY(sent.isSent());
    // A null error reads as an empty string.
    QCOMPARE(sent.error, QString());
    QCOMPARE(sent.sentByName, u"Kofi"_s);
    QCOMPARE(sent.sentAt, u"2026-03-05T14:10:00Z"_s);
    const ReceiptSend failed
        = ReceiptSend::fromJson(parse(R"({"status": "bounced", "error": "No such number"})"));
    // Here only "sent" counts as sent; "bounced" does not, and its error text is kept.
    QVERIFY(!failed.isSent());
    QCOMPARE(failed.error, u"No such number"_s);
}

void TestTradeTypes::sendReceiptResult()
{
    const SendReceiptResult link = SendReceiptResult::fromJson(parse(
        R"({"status": "opened", "whatsappUrl": "https://wa.me/233241234567?text=x", "recipient": "233241234567"})"));
    // "opened" is not a failure; among the values shown, only "failed" is.
    QVERIFY(!link.isFailed());
    QCOMPARE(link.whatsappUrl, u"https://wa.me/233241234567?text=x"_s);
    QCOMPARE(link.recipient, u"233241234567"_s);
    const SendReceiptResult failed
        = SendReceiptResult::fromJson(parse(R"({"status": "failed", "error": "No address"})"));
    QVERIFY(failed.isFailed());
    QCOMPARE(failed.error, u"No address"_s);
}

void TestTradeTypes::roundTrip_data()
{
    // Each row pairs a type with a JSON message; checkMessage, run once per row by roundTrip, does
    // the checking through the shared wire-message helpers.
    addMessageColumns();
    addMessage<Purchase>("refined purchase",
                         R"({"id": 41, "reference": "ab12cd34e", "date": "2026-03-05", "partyId": 7,
            "partyName": "Ama Boateng", "partyCode": "C0000007X", "partyPhone": "0241234567",
            "form": "refined", "topMg": 25400, "bottomMg": 1400, "weightMg": 25400,
            "density": 18.14, "karat": 22.22, "karatUsed": 22.06, "priceFactor": 0.9591304347826,
            "pounds": 3.27, "stockKarat": 22, "goldBoardPricePesewas": 1500000,
            "settingsPricePesewas": 1450000, "amountPesewas": 4704500, "paidPesewas": 2000000,
            "method": "mobile_money",
            "customerBalancePesewas": -150000, "notes": "two pieces", "createdByName": "Kofi",
            "createdAt": "2026-03-05T14:07:00Z", "voidedAt": "2026-03-06T09:00:00Z",
            "voidReason": "Wrong customer"})");
    // Nulls and empty strings appear together in this message, so both forms stay covered.
    addMessage<Purchase>(
        "unrefined purchase without readings",
        R"({"id": 42, "reference": "ff12cd34e", "date": "2026-03-05", "partyId": null,
            "partyName": "", "partyCode": "", "partyPhone": "", "form": "unrefined",
            "topMg": null, "bottomMg": null, "weightMg": 12000, "density": null, "karat": null,
            "karatUsed": null, "priceFactor": null, "pounds": 1.5, "stockKarat": null,
            "goldBoardPricePesewas": 1500000, "settingsPricePesewas": null,
            "amountPesewas": 900000, "paidPesewas": 900000,
            "method": "cash", "customerBalancePesewas": 0, "notes": "", "createdByName": "Kofi",
            "createdAt": "2026-03-05T15:00:00Z", "voidedAt": "", "voidReason": ""})");
    addMessage<ReceiptSend>("receipt send",
                            R"({"channel": "sms", "recipient": "0241234567", "status": "failed",
            "error": "No credit", "sentByName": "Kofi", "sentAt": "2026-03-05T14:10:00Z"})");
    // These two requests differ only in whether "to" is present, covering the optional recipient.
    addMessage<SendReceiptRequest>("send receipt to a typed number",
                                   R"({"channel": "whatsapp", "to": "0201112222"})");
    addMessage<SendReceiptRequest>("send receipt to the number on record",
                                   R"({"channel": "email"})");
    addMessage<SendReceiptResult>(
        "send receipt answer",
        R"({"status": "sent", "error": "", "whatsappUrl": "https://wa.me/233201112222?text=x",
            "recipient": "0201112222"})");
    addMessage<PurchaseRequest>(
        "refined purchase request",
        R"({"partyId": 7, "date": "2026-03-05", "form": "refined", "topMg": 25400,
            "bottomMg": 1400, "goldBoardPricePesewas": 1500000, "method": "cash",
            "payNowPesewas": 0, "notes": "two pieces", "requestId": "r-1"})");
    // This request leaves out goldBoardPricePesewas and notes, so their absence is covered too.
    addMessage<PurchaseRequest>(
        "unrefined purchase request at the day's rate",
        R"({"partyId": 7, "date": "2026-03-05", "form": "unrefined", "weightMg": 12000,
            "method": "mobile_money", "payNowPesewas": 900000, "requestId": "r-2"})");
    addMessage<PurchaseTotals>("purchase totals",
                               R"({"count": 3, "refinedCount": 2, "topMg": 76200,
            "bottomMg": 4200, "weightMg": 88200, "amountPesewas": 12345600})");
    // Holdings nests the customer balances under "customers".
    addMessage<Holdings>("holdings from the overview",
                         R"({"stockWeightMg": 125400, "stockCostPesewas": 987600,
            "customers": {"owedToThemPesewas": 250000, "owedToThemCount": 2,
                          "owedByThemPesewas": 30000, "owedByThemCount": 1}})");
}

void TestTradeTypes::roundTrip()
{
    // Runs once for each row added in roundTrip_data.
    checkMessage();
}

QTEST_GUILESS_MAIN(TestTradeTypes)
#include "tst_tradetypes.moc"
