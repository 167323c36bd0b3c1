/*
 * Unit tests for the stock and aggregator rules the screens depend on. They call the rules
 * directly with hand-built values and need no running application. They cover search matching for
 * karat rows and batches, the wording of counts, differences, balances and cards, and the CSV rows
 * for export. They also cover the checks on the aggregator and gold-out forms and how leftover
 * server messages are joined. Most tests are data-driven, pairing an input with the exact text or
 * errors expected.
 */
#include "core/export/csv.h"
#include "stock/aggregatorform.h"
#include "stock/aggregatorregister.h"
#include "stock/goldoutform.h"
#include "stock/inventory.h"

#include <QTest>

// Registering these types lets them be columns in QTest data tables and be read with QFETCH.
Q_DECLARE_METATYPE(tamrik::AggregatorDraft)
Q_DECLARE_METATYPE(tamrik::GoldOutDraft)
Q_DECLARE_METATYPE(tamrik::Tone)

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Only the karat varies; the other fields are fixed, so the match depends on the karat and the
// text built from it.
KaratStock karatRow(std::optional<int> karat)
{
    return {karat, 1, 1'000, 100, 100};
}

// Only the name and balance are set; other fields keep their defaults.
Aggregator aggregatorWith(qint64 balance)
{
    Aggregator aggregator;
    aggregator.name = u"Obuasi Gold Traders"_s;
    aggregator.balancePesewas = balance;
    return aggregator;
}

} // namespace

class TestStockRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void karatSearch_data();
    void karatSearch();
    void batchSearch_data();
    void batchSearch();
    void batchCount_data();
    void batchCount();
    void difference_data();
    void difference();
    void averageCard_data();
    void averageCard();
    void batchExport();

    void accountInWords_data();
    void accountInWords();
    void accountAfterThis_data();
    void accountAfterThis();
    void owedCard_data();
    void owedCard();
    void cardsOnlyWhenEveryMatchIsShown();
    void receivedNoteFollowsSearch();
    void description();
    void aggregatorExport();
    void aggregatorForm_data();
    void aggregatorForm();
    void goldOutRules_data();
    void goldOutRules();
    void serverMessagesForOtherFieldsJoin();
};

void TestStockRules::karatSearch_data()
{
    QTest::addColumn<std::optional<int>>("karat");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matches");

    QTest::addRow("22 finds 22K") << std::optional<int>(22) << "22" << true;
    QTest::addRow("22 misses 18K") << std::optional<int>(18) << "22" << false;
    // stock matches any karat because the In stock status is part of the searched text.
    QTest::addRow("stock finds every row") << std::optional<int>(18) << "stock" << true;
    QTest::addRow("unrefined finds unrefined gold") << std::optional<int>() << "unrefined" << true;
    QTest::addRow("unrefined misses 22K") << std::optional<int>(22) << "unrefined" << false;
    // The search is trimmed and compared without regard to case.
    QTest::addRow("trimmed and in any case") << std::optional<int>() << "  UNREFINED " << true;
    // 1k in spans the end of the 21K label and the start of the status, so the label and status
    // are searched as one text.
    QTest::addRow("k in stock spans the label") << std::optional<int>(21) << "1k in" << true;
    QTest::addRow("empty finds every row") << std::optional<int>(21) << "" << true;
}

void TestStockRules::karatSearch()
{
    QFETCH(std::optional<int>, karat);
    QFETCH(QString, search);
    QFETCH(bool, matches);
    QCOMPARE(karatRowMatches(karatRow(karat), search), matches);
}

void TestStockRules::batchSearch_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<std::optional<int>>("karat");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("matches");

    QTest::addRow("source") << "Purchase from Ama" << std::optional<int>(22) << "ama" << true;
    QTest::addRow("karat label") << "Purchase from Ama" << std::optional<int>(22) << "22k" << true;
    // A search naming both the source and the karat still matches.
    QTest::addRow("source then karat")
        << "Purchase from Ama" << std::optional<int>(22) << "ama 22" << true;
    QTest::addRow("unrefined") << "Purchase" << std::optional<int>() << "Unrefined" << true;
    QTest::addRow("neither") << "Purchase from Ama" << std::optional<int>(22) << "kofi" << false;
}

void TestStockRules::batchSearch()
{
    QFETCH(QString, source);
    QFETCH(std::optional<int>, karat);
    QFETCH(QString, search);
    QFETCH(bool, matches);
    StockLot lot;
    lot.source = source;
    lot.karat = karat;
    QCOMPARE(lotMatches(lot, search), matches);
}

void TestStockRules::batchCount_data()
{
    QTest::addColumn<qint64>("lots");
    QTest::addColumn<QString>("text");
    QTest::addRow("one") << qint64(1) << "1 batch";
    QTest::addRow("two") << qint64(2) << "2 batches";
    // Counts take a thousands separator.
    QTest::addRow("thousands") << qint64(1200) << "1,200 batches";
}

void TestStockRules::batchCount()
{
    QFETCH(qint64, lots);
    QFETCH(QString, text);
    QCOMPARE(batchCountText(lots), text);
}

void TestStockRules::difference_data()
{
    QTest::addColumn<qint64>("differenceMg");
    QTest::addColumn<QString>("text");
    QTest::addRow("found") << qint64(500) << "+0.50 g";
    QTest::addRow("missing") << qint64(-500) << "-0.50 g";
    // Zero carries no sign, while gains get a plus.
    QTest::addRow("none") << qint64(0) << "0.00 g";
}

void TestStockRules::difference()
{
    QFETCH(qint64, differenceMg);
    QFETCH(QString, text);
    QCOMPARE(differenceText(differenceMg, WeightUnit::Grams), text);
}

void TestStockRules::averageCard_data()
{
    QTest::addColumn<qint64>("costPesewas");
    QTest::addColumn<qint64>("weightMg");
    QTest::addColumn<QString>("text");
    // With no weight the card shows 0.00 instead of refusing, even when cost remains.
    QTest::addRow("no gold on hand") << qint64(0) << qint64(0) << u"GH\u20B5 0.00"_s;
    QTest::addRow("cost left with no weight") << qint64(500) << qint64(0) << u"GH\u20B5 0.00"_s;
    // 1,000,000 pesewas over 6 g is 166,667 pesewas per gram, which reads as 1,666.67.
    QTest::addRow("rounded up") << qint64(1'000'000) << qint64(6'000) << u"GH\u20B5 1,666.67"_s;
    // When the average is refused, its message becomes the card text.
    QTest::addRow("too large") << std::numeric_limits<qint64>::max() << qint64(1)
                               << u"Amount is too large"_s;
}

void TestStockRules::averageCard()
{
    QFETCH(qint64, costPesewas);
    QFETCH(qint64, weightMg);
    QFETCH(QString, text);
    StockOverview overview;
    overview.totalCostPesewas = costPesewas;
    overview.totalWeightMg = weightMg;
    QCOMPARE(averageCostText(overview), text);
}

void TestStockRules::batchExport()
{
    // Row one has 142,857 pesewas per gram, written as 1428.57; 5,000 mg is written as 5.000. Row
    // two has a source with a comma, which gets quoted, and no karat, which reads Unrefined. Its
    // 12 mg is 0.012 and 5 pesewas is 0.05. Rows are joined by CRLF, with none after the last.
    const QList<StockLot> lots{
        {4, u"2026-03-05"_s, u"Purchase from Ama"_s, 22, 5'000, 1'234, 142'857},
        {5, u"2026-03-06"_s, u"Kofi, Obuasi"_s, std::nullopt, 12, 12, 5}};
    QCOMPARE(toCsv(batchExportRows(lots)),
             u"Received,Source,Karat,Received (g),Remaining (g),Cost per g (GHS)\r\n"
             "2026-03-05,Purchase from Ama,22K,5.000,1.234,1428.57\r\n"
             "2026-03-06,\"Kofi, Obuasi\",Unrefined,0.012,0.012,0.05"_s);
}

void TestStockRules::accountInWords_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("words");
    // A positive balance means the business owes the aggregator, and a negative one means the
    // aggregator owes the business.
    QTest::addRow("settled") << qint64(0) << u"Settled"_s;
    QTest::addRow("paid ahead") << qint64(600'000) << u"GH\u20B5 6,000.00 owed to them"_s;
    QTest::addRow("took gold first") << qint64(-30'000) << u"GH\u20B5 300.00 owed to you"_s;
}

void TestStockRules::accountInWords()
{
    QFETCH(qint64, balance);
    QFETCH(QString, words);
    QCOMPARE(tamrik::accountInWords(balance), words);
}

void TestStockRules::accountAfterThis_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<std::optional<qint64>>("amount");
    QTest::addColumn<QString>("after");
    // balanceAfter takes the amount off the balance: 600,000 − 700,000 = −100,000, which is
    // 1,000.00 owed to you.
    QTest::addRow("an equal amount settles")
        << qint64(600'000) << std::optional<qint64>(600'000) << u"Settled"_s;
    QTest::addRow("a larger amount is owed to you")
        << qint64(600'000) << std::optional<qint64>(700'000) << u"GH\u20B5 1,000.00 owed to you"_s;
    QTest::addRow("a smaller amount leaves some owed to them")
        << qint64(600'000) << std::optional<qint64>(100'000) << u"GH\u20B5 5,000.00 owed to them"_s;
    // With no amount, the balance stands unchanged.
    QTest::addRow("no amount yet")
        << qint64(-5'000) << std::optional<qint64>() << u"GH\u20B5 50.00 owed to you"_s;
}

void TestStockRules::accountAfterThis()
{
    QFETCH(qint64, balance);
    QFETCH(std::optional<qint64>, amount);
    QFETCH(QString, after);
    GoldOutDraft draft;
    draft.totalPesewas = amount;
    QCOMPARE(tamrik::accountInWords(balanceAfter(balance, draft)), after);
}

void TestStockRules::owedCard_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("note");
    QTest::addColumn<Tone>("tone");
    // The value is shown without a sign; the note and tone carry the direction.
    QTest::addRow("settled") << qint64(0) << u"Settled"_s << u"Nothing outstanding either way"_s
                             << Tone::Success;
    QTest::addRow("owed to them") << qint64(600'000) << u"GH\u20B5 6,000.00"_s
                                  << u"Owed to Obuasi Gold Traders"_s << Tone::Warning;
    QTest::addRow("owes you") << qint64(-600'000) << u"GH\u20B5 6,000.00"_s
                              << u"Obuasi Gold Traders owes you"_s << Tone::Danger;
}

void TestStockRules::owedCard()
{
    QFETCH(qint64, balance);
    QFETCH(QString, value);
    QFETCH(QString, note);
    QFETCH(Tone, tone);
    QCOMPARE(tamrik::owedCard(aggregatorWith(balance)), (OwedCard{value, note, tone}));
}

void TestStockRules::cardsOnlyWhenEveryMatchIsShown()
{
    AggregatorList page;
    // Each aggregator has 1,000 received, 2,000 mg delivered and 3,000 pesewas delivered. The
    // three sum to 3,000, 6,000 and 9,000. The owed card counts only the positive 600,000, not
    // −200,000 or 0.
    for (const qint64 balance : {600'000, -200'000, 0}) {
        Aggregator aggregator = aggregatorWith(balance);
        aggregator.receivedPesewas = 1'000;
        aggregator.deliveredMg = 2'000;
        aggregator.deliveredPesewas = 3'000;
        page.items.append(aggregator);
    }
    page.total = 3;
    QCOMPARE(aggregatorCards(page), (AggregatorCards{3'000, 6'000, 9'000, 600'000}));
    // A total of 4 against 3 items means the page does not hold every match, so there are no
    // cards.
    page.total = 4;
    QCOMPARE(aggregatorCards(page), std::nullopt);
}

void TestStockRules::receivedNoteFollowsSearch()
{
    QCOMPARE(moneyReceivedNote(QString()), u"Total sent to you by all aggregators"_s);
    // A blank or whitespace-only search keeps the all-aggregators wording.
    QCOMPARE(moneyReceivedNote(u"  "_s), u"Total sent to you by all aggregators"_s);
    QCOMPARE(moneyReceivedNote(u"gold"_s), u"Total sent by the aggregators shown"_s);
}

void TestStockRules::description()
{
    Aggregator aggregator = aggregatorWith(0);
    aggregator.contactPerson = u"Nana Agyeman"_s;
    aggregator.location = u"Obuasi"_s;
    // Fields given are joined by middle dots in the order contact, phone, location. An empty phone
    // is left out, not shown blank.
    QCOMPARE(aggregatorDescription(aggregator), u"Nana Agyeman \u00B7 Obuasi"_s);
    aggregator.phone = u"0244000000"_s;
    QCOMPARE(aggregatorDescription(aggregator), u"Nana Agyeman \u00B7 0244000000 \u00B7 Obuasi"_s);
}

void TestStockRules::aggregatorExport()
{
    // 30,000,000 pesewas is written as 300000.00, and timestamps are cut to the date. The balance
    // is not a column. A missing last-received date leaves its cell empty.
    Aggregator aggregator = aggregatorWith(-5'000);
    aggregator.contactPerson = u"Nana"_s;
    aggregator.receivedPesewas = 30'000'000;
    aggregator.lastReceivedAt = u"2026-03-05T10:00:00Z"_s;
    aggregator.createdAt = u"2026-03-01T08:00:00Z"_s;
    Aggregator fresh = aggregatorWith(0);
    fresh.name = u"Tema"_s;
    fresh.createdAt = u"2026-03-02T08:00:00Z"_s;
    QCOMPARE(toCsv(aggregatorExportRows({aggregator, fresh})),
             u"Name,Contact person,Phone,Location,Email,Money received (GHS),Last received,Notes,"
             "On record since\r\n"
             "Obuasi Gold Traders,Nana,,,,300000.00,2026-03-05,,2026-03-01\r\n"
             "Tema,,,,,0.00,,,2026-03-02"_s);
}

void TestStockRules::aggregatorForm_data()
{
    QTest::addColumn<AggregatorDraft>("draft");
    QTest::addColumn<FieldErrors>("errors");
    // A name alone is valid; the other fields are optional.
    const AggregatorDraft good{u"Obuasi Gold"_s, {}, {}, {}, {}, {}};
    QTest::addRow("a name is enough") << good << FieldErrors{};
    // After trimming, the name is one letter, which gets the same message as an empty name.
    QTest::addRow("a name of one letter") << AggregatorDraft{u" A "_s, {}, {}, {}, {}, {}}
                                          << FieldErrors{{u"name"_s, u"Enter a name"_s}};
    // Phone and email are checked only when given, and both errors come back together.
    QTest::addRow("phone and email checked when given")
        << AggregatorDraft{good.name, {}, u"12345"_s, u"nana@example"_s, {}, {}}
        << FieldErrors{{u"phone"_s, u"Enter a valid phone number"_s},
                       {u"email"_s, u"Enter a valid email"_s}};
    // Surrounding spaces, a plus and dashes are accepted in the phone.
    QTest::addRow("good phone and email")
        << AggregatorDraft{good.name, {}, u" +233 24-555 0101 "_s, u"nana@gold.gh"_s, {}, {}}
        << FieldErrors{};
}

void TestStockRules::aggregatorForm()
{
    QFETCH(AggregatorDraft, draft);
    QFETCH(FieldErrors, errors);
    QCOMPARE(validate(draft), errors);
}

void TestStockRules::goldOutRules_data()
{
    QTest::addColumn<GoldOutDraft>("draft");
    QTest::addColumn<std::optional<qint64>>("stockMg");
    QTest::addColumn<FieldErrors>("errors");
    // 5,000 mg out for 600,000 pesewas.
    const GoldOutDraft good{u"2026-03-06"_s, 5'000, 600'000, {}};
    // Taking exactly the stock on hand is allowed.
    QTest::addRow("within stock") << good << std::optional<qint64>(5'000) << FieldErrors{};
    // With stock unknown, the weight is not checked against it.
    QTest::addRow("stock not known yet") << good << std::optional<qint64>() << FieldErrors{};
    // 5,000 mg against 4,990 mg in stock names the shortfall as 4.99 g.
    QTest::addRow("above stock") << good << std::optional<qint64>(4'990)
                                 << FieldErrors{{u"weight"_s, u"Only 4.99 g in stock"_s}};
    QTest::addRow("nothing typed")
        << GoldOutDraft{u""_s, {}, {}, {}} << std::optional<qint64>(5'000)
        << FieldErrors{{u"date"_s, u"Enter the date"_s},
                       {u"weight"_s, u"Enter the weight"_s},
                       {u"amount"_s, u"Enter the amount"_s}};
    // Zero weight and zero amount count as not entered.
    QTest::addRow("zeros") << GoldOutDraft{good.date, 0, 0, {}} << std::optional<qint64>(5'000)
                           << FieldErrors{{u"weight"_s, u"Enter the weight"_s},
                                          {u"amount"_s, u"Enter the amount"_s}};
}

void TestStockRules::goldOutRules()
{
    QFETCH(GoldOutDraft, draft);
    QFETCH(std::optional<qint64>, stockMg);
    QFETCH(FieldErrors, errors);
    QCOMPARE(validate(draft, stockMg, WeightUnit::Grams), errors);
}

void TestStockRules::serverMessagesForOtherFieldsJoin()
{
    // Messages for fields outside the form are joined with a middle dot. An empty set gives an
    // empty string.
    QCOMPARE(generalMessage({{u"aggregatorId"_s, u"Choose the aggregator"_s},
                             {u"day"_s, u"That day is closed"_s}}),
             u"Choose the aggregator \u00B7 That day is closed"_s);
    QCOMPARE(generalMessage({}), QString());
}

QTEST_APPLESS_MAIN(TestStockRules)
#include "tst_stockrules.moc"
