/*
 * Checks the pure report builders that turn figures into display tables, cards and query
 * parameters. Amounts in pesewas are shown divided by 100, and weights in milligrams are shown in
 * grams or troy ounces. Data-driven slots pair a _data method that fills QTest columns with a body
 * that fetches them, and roundTrip hands its rows to the shared wire-message checker. Each test
 * builds its input structs by hand and compares whole row lists, so label text, cell order and
 * emphasis all count. Builders that depend on the date take today as an argument, which keeps
 * every expectation fixed.
 */
#include "reports/financialrows.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

// Registers the value types so QTest::addColumn and QFETCH can carry them through QVariant in the
// data-driven tests.
Q_DECLARE_METATYPE(tamrik::DateRange)
Q_DECLARE_METATYPE(tamrik::ProfitReport)
Q_DECLARE_METATYPE(tamrik::ReportRow)

namespace {

// Builds an expected row in brace order (label, cells, emphasis) and defaults to plain, so most
// expectations only name the emphasis when it differs.
ReportRow
row(const QString &label, const QStringList &cells, RowEmphasis emphasis = RowEmphasis::Plain)
{
    return {label, cells, emphasis};
}

// Fixes every figure but the expenses and derives net profit from the margin, the stock adjustment
// and the expenses, so for expenses of 105,000 net is 500,000 − 12,345 − 105,000 = 382,655
// pesewas. These fixed figures give the shared top of the profit-and-loss table checked below.
ProfitReport profitWith(QList<ExpenseCategoryTotal> categories, qint64 expenses)
{
    ProfitReport profit;
    profit.salesPesewas = 2'000'000;
    profit.goldOutMg = 10'000;
    profit.costOfGoodsPesewas = 1'500'000;
    profit.grossProfitPesewas = 500'000;
    profit.stockAdjustmentPesewas = -12'345;
    profit.expensesByCategory = std::move(categories);
    profit.expensesPesewas = expenses;
    profit.netProfitPesewas = 500'000 - 12'345 - expenses;
    return profit;
}

// Notes that profitAndLossRows expects on the cost row and the stock count row; the second uses a
// true minus sign (U+2212), not a hyphen.
const QString kCostRow = u"What it cost coming in, oldest batch first"_s;
const QString kCounts = u"Gold found (+) or missing (\u2212) at counts"_s;

} // namespace

// Each private slot is one QTest case, and a slot named X_data feeds the slot X row by row.
class TestFinancialRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    // checkMessage reads the columns that roundTrip_data added, so this body needs no code of its
    // own.
    void roundTrip() { checkMessage(); }
    void periodLine_data();
    void periodLine();
    void periodQueryLeavesOutEmptyDates();
    void profitAndLossRows_data();
    void profitAndLossRows();
    void cardsToneAndNotes_data();
    void cardsToneAndNotes();
    void purchasesWaitForTheirTotals();
    void goldMovementShowsTheReadingsOfRefinedLots();
    void moneyHeldCountsTheTillInTheVault();
    void whoOwesWhomReadsTheOverview();
};

void TestFinancialRows::roundTrip_data()
{
    // Each addMessage names a case and gives the JSON that is read in; where a second string
    // follows, it is the JSON expected back after the message is decoded and encoded again.
    addMessageColumns();
    // The net profit in this case is consistent with the other fields: 500,000 − 1,200 − 3,000 =
    // 495,800.
    addMessage<ProfitReport>(
        "profit report",
        R"({"salesPesewas":2000000,"goldOutMg":10000,"costOfGoodsPesewas":1500000,)"
        R"("grossProfitPesewas":500000,"stockAdjustmentPesewas":-1200,)"
        R"("expensesByCategory":[{"category":"transport","amountPesewas":3000,"count":2}],)"
        R"("expensesPesewas":3000,"netProfitPesewas":495800})");
    // The balances object in the input has no place in the expected output, so it is read but not
    // written back.
    addMessage<FinancialPosition>(
        "overview as stock and accounts",
        R"({"stockWeightMg":5000,"stockCostPesewas":750000,"balances":{"vault":1},)"
        R"("customers":{"owedToThemPesewas":1,"owedToThemCount":2,"owedByThemPesewas":3,)"
        R"("owedByThemCount":4},"aggregators":{"goldOwedPesewas":5,"owedCount":6,)"
        R"("dueFromPesewas":7,"dueFromCount":8}})",
        R"({"stockWeightMg":5000,"stockCostPesewas":750000,)"
        R"("customers":{"owedToThemPesewas":1,"owedToThemCount":2,"owedByThemPesewas":3,)"
        R"("owedByThemCount":4},"aggregators":{"goldOwedPesewas":5,"owedCount":6,)"
        R"("dueFromPesewas":7,"dueFromCount":8}})");
    // With customers and aggregators absent from the input, every count and amount inside them is
    // expected to come back as 0.
    addMessage<FinancialPosition>(
        "missing accounts read 0",
        R"({"stockWeightMg":5000,"stockCostPesewas":750000})",
        R"({"stockWeightMg":5000,"stockCostPesewas":750000,)"
        R"("customers":{"owedToThemPesewas":0,"owedToThemCount":0,"owedByThemPesewas":0,)"
        R"("owedByThemCount":0},"aggregators":{"goldOwedPesewas":0,"owedCount":0,)"
        R"("dueFromPesewas":0,"dueFromCount":0}})");
}

void TestFinancialRows::periodLine_data()
{
    QTest::addColumn<DateRange>("range");
    QTest::addColumn<QString>("expected");
    // Today is passed in, so the expectation never depends on the clock; ISO dates come out as the
    // day, the short month name and the year.
    QTest::addRow("both dates") << DateRange{u"2026-12-01"_s, u"2026-12-16"_s}
                                << u"1 Dec 2026 to 16 Dec 2026"_s;
    // A range with no start and no end reads as everything up to today.
    QTest::addRow("no dates") << DateRange{} << u"All records through 16 Dec 2026"_s;
    QTest::addRow("only to") << DateRange{QString(), u"2026-11-30"_s}
                             << u"The start to 30 Nov 2026"_s;
    // A missing end falls back to the today that was passed in, not to an open end.
    QTest::addRow("only from runs to today")
        << DateRange{u"2026-03-05"_s, QString()} << u"5 Mar 2026 to 16 Dec 2026"_s;
}

void TestFinancialRows::periodLine()
{
    QFETCH(DateRange, range);
    QFETCH(QString, expected);
    QCOMPARE(tamrik::periodLine(range, u"2026-12-16"_s), expected);
}

void TestFinancialRows::periodQueryLeavesOutEmptyDates()
{
    // Each non-empty date becomes a parameter named after its side. An empty QString leaves that
    // key out instead of sending it blank, so an empty range gives no parameters at all.
    QCOMPARE(periodQuery({u"2026-12-01"_s, u"2026-12-16"_s}),
             (QueryParams{{u"from"_s, u"2026-12-01"_s}, {u"to"_s, u"2026-12-16"_s}}));
    QCOMPARE(periodQuery({QString(), u"2026-12-16"_s}), (QueryParams{{u"to"_s, u"2026-12-16"_s}}));
    QCOMPARE(periodQuery({}), QueryParams{});
}

void TestFinancialRows::profitAndLossRows_data()
{
    QTest::addColumn<ProfitReport>("profit");
    QTest::addColumn<QList<ReportRow>>("expenseRows");

    // With no categories, a single zero row says that none were recorded, and no total row
    // follows.
    QTest::addRow("no expenses: one row at 0")
        << profitWith({}, 0)
        << QList<ReportRow>{
               row(u"Less: expenses"_s, {u"0.00"_s, u"None recorded in the period"_s})};
    // A single category is shown negated and muted with a singular count, and no total row is
    // added after it.
    QTest::addRow("one category, one expense: no total")
        << profitWith({{u"transport"_s, 5'000, 1}}, 5'000)
        << QList<ReportRow>{
               row(u"Less: Transport"_s, {u"-50.00"_s, u"1 expense"_s}, RowEmphasis::Muted)};
    // Categories keep the order they were given in, and each amount is negated (100,000 pesewas
    // becomes -1,000.00). The plain total row for 105,000 closes the group.
    QTest::addRow("two categories: each negated, then the total")
        << profitWith({{u"rent"_s, 100'000, 1}, {u"transport"_s, 5'000, 2}}, 105'000)
        << QList<ReportRow>{
               row(u"Less: Rent"_s, {u"-1,000.00"_s, u"1 expense"_s}, RowEmphasis::Muted),
               row(u"Less: Transport"_s, {u"-50.00"_s, u"2 expenses"_s}, RowEmphasis::Muted),
               row(u"Total expenses"_s, {u"-1,050.00"_s, QString()})};
}

void TestFinancialRows::profitAndLossRows()
{
    QFETCH(ProfitReport, profit);
    QFETCH(QList<ReportRow>, expenseRows);
    // The table shape is fixed whatever the figures: three columns with only the money header
    // named, and explained set.
    const ReportTable table = profitAndLoss(profit);
    QCOMPARE(table.title, u"Profit and loss"_s);
    QCOMPARE(table.subtitle, u"For the period"_s);
    QCOMPARE(table.headers, (QStringList{QString(), u"GH\u20B5"_s, QString()}));
    QVERIFY(table.explained);
    // The top rows come from profitWith's fixed figures. Sales of 2,000,000 pesewas show as
    // 20,000.00, the cost is negated to -15,000.00, and the stock adjustment of -12,345 shows as
    // -123.45.
    QList<ReportRow> expected{
        row(u"Gold delivered to aggregators"_s,
            {u"20,000.00"_s, u"The amounts recorded against it"_s}),
        row(u"Less: cost of that gold"_s, {u"-15,000.00"_s, kCostRow}),
        row(u"Gross margin"_s, {u"5,000.00"_s, QString()}, RowEmphasis::Bold),
        row(u"Stock count adjustments"_s, {u"-123.45"_s, kCounts}),
    };
    // The expense rows sit between the stock adjustment and the net profit.
    expected << expenseRows;
    // The server's net profit as it stands, not worked out again here.
    expected << row(
        u"Net profit"_s, {formatAmount(profit.netProfitPesewas), QString()}, RowEmphasis::Bold);
    QCOMPARE(table.rows, expected);
}

void TestFinancialRows::cardsToneAndNotes_data()
{
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<qint64>("net");
    QTest::addColumn<qint64>("expenses");
    QTest::addColumn<int>("grossTone");
    QTest::addColumn<int>("netTone");
    QTest::addColumn<QString>("netNote");
    // Tone follows the sign, and a net of zero still counts as success. In these rows the net note
    // mentions expenses only when the expenses are non-zero.
    QTest::addRow("profit, no expenses")
        << qint64(500) << qint64(0) << qint64(0) << int(Tone::Success) << int(Tone::Success)
        << u"After stock count adjustments"_s;
    QTest::addRow("loss after expenses")
        << qint64(500) << qint64(-1) << qint64(501) << int(Tone::Success) << int(Tone::Danger)
        << u"After stock adjustments and expenses"_s;
    // A margin below zero turns the gross card to danger, as well as the net card.
    QTest::addRow("negative margin")
        << qint64(-300) << qint64(-300) << qint64(0) << int(Tone::Danger) << int(Tone::Danger)
        << u"After stock count adjustments"_s;
}

void TestFinancialRows::cardsToneAndNotes()
{
    QFETCH(qint64, gross);
    QFETCH(qint64, net);
    QFETCH(qint64, expenses);
    QFETCH(int, grossTone);
    QFETCH(int, netTone);
    QFETCH(QString, netNote);
    ProfitReport profit;
    profit.grossProfitPesewas = gross;
    profit.netProfitPesewas = net;
    profit.expensesPesewas = expenses;
    profit.goldOutMg = 12'470;
    profit.salesPesewas = 1'250'000;
    // The cards come out as a fixed list of four: index 0 is purchases, 1 is delivered gold, 2 is
    // the gross margin and 3 is the net profit.
    const QList<ReportCard> cards = reportCards(profit, std::nullopt, WeightUnit::Grams);
    QCOMPARE(cards.size(), 4);
    // 12,470 mg shows as 12.47 g, and the note shows the 1,250,000 pesewas of sales as 12,500.00.
    QCOMPARE(cards[1].value, u"12.47 g"_s);
    QCOMPARE(cards[1].note, u"To aggregators \u00B7 GH\u20B5 12,500.00"_s);
    QCOMPARE(cards[2].value, formatMoney(gross));
    QCOMPARE(cards[2].tone, std::optional<Tone>(Tone(grossTone)));
    QCOMPARE(cards[2].note, u"Delivered, less what that gold cost"_s);
    QCOMPARE(cards[3].value, formatMoney(net));
    QCOMPARE(cards[3].tone, std::optional<Tone>(Tone(netTone)));
    QCOMPARE(cards[3].note, netNote);
}

void TestFinancialRows::purchasesWaitForTheirTotals()
{
    // A default ProfitReport with no purchase totals stands for the state before the purchase
    // totals arrive.
    const ProfitReport profit;
    const QList<ReportCard> waiting = reportCards(profit, std::nullopt, WeightUnit::Grams);
    QCOMPARE(waiting[0].label, u"Gold purchased"_s);
    // Without totals, the card still shows a zero weight with a generic note, and the table puts
    // an em dash where the lot count would go.
    QCOMPARE(waiting[0].value, u"0.00 g"_s);
    QCOMPARE(waiting[0].note, u"From customers"_s);
    const ReportTable table = goldMovement(profit, std::nullopt, std::nullopt, WeightUnit::Grams);
    QCOMPARE(table.rows.first(),
             row(u"Purchased from customers"_s, {u"\u2014"_s, u"0.00 g"_s, u"0.00"_s}));

    // Once totals are given, the note counts lots, singular for one and plural otherwise, and
    // shows 300,000 pesewas as 3,000.00.
    PurchaseTotals one;
    one.count = 1;
    one.weightMg = 2'000;
    one.amountPesewas = 300'000;
    QCOMPARE(reportCards(profit, one, WeightUnit::Grams)[0].note,
             u"1 lot \u00B7 GH\u20B5 3,000.00"_s);
    one.count = 3;
    QCOMPARE(reportCards(profit, one, WeightUnit::Grams)[0].note,
             u"3 lots \u00B7 GH\u20B5 3,000.00"_s);
}

void TestFinancialRows::goldMovementShowsTheReadingsOfRefinedLots()
{
    ProfitReport profit;
    profit.goldOutMg = 4'000;
    profit.salesPesewas = 600'000;
    // The fields in order are three lots, two of them refined, readings of 76,200 and 4,195 mg,
    // and 30,000 mg bought for 4,500,000 pesewas. The 4,195 mg reading rounds to 4.20 g in the
    // label.
    PurchaseTotals bought{3, 2, 76'200, 4'195, 30'000, 4'500'000};
    FinancialPosition position;
    position.stockWeightMg = 26'000;
    position.stockCostPesewas = 3'900'000;
    // Passing a position adds the bold stock row, and the subtitle then says that stock is a
    // figure for today.
    const ReportTable table = goldMovement(profit, bought, position, WeightUnit::Grams);
    QCOMPARE(table.headers,
             (QStringList{QString(), u"Lots"_s, u"Weight"_s, u"Value (GH\u20B5)"_s}));
    QCOMPARE(table.subtitle, u"For the period, except stock, which is today"_s);
    // The readings row only counts refined lots, and its weight and value cells stay empty.
    const QList<ReportRow> expected{
        row(u"Purchased from customers"_s, {u"3"_s, u"30.00 g"_s, u"45,000.00"_s}),
        row(u"Refined readings: top 76.20 g \u00B7 bottom 4.20 g"_s,
            {u"2"_s, QString(), QString()},
            RowEmphasis::Muted),
        row(u"Delivered to aggregators"_s, {QString(), u"4.00 g"_s, u"6,000.00"_s}),
        row(u"In stock today, at cost"_s,
            {QString(), u"26.00 g"_s, u"39,000.00"_s},
            RowEmphasis::Bold),
    };
    QCOMPARE(table.rows, expected);
    // The readings stay in grams whatever the weights are shown in.
    const ReportTable ounces = goldMovement(profit, bought, position, WeightUnit::TroyOunces);
    QCOMPARE(ounces.rows[1].label, expected[1].label);
    QVERIFY(ounces.rows[0].cells[1].endsWith(u" oz"_s));

    // With no refined lots the readings row is dropped, leaving purchases, deliveries and stock.
    bought.refinedCount = 0;
    QCOMPARE(goldMovement(profit, bought, position, WeightUnit::Grams).rows.size(), 3);
}

void TestFinancialRows::moneyHeldCountsTheTillInTheVault()
{
    // The second amount has no row of its own: the vault row shows 100,000 + 2,500 = 102,500
    // pesewas as 1,025.00. The last value, 437,500, equals the sum of the other five and shows as
    // the bold total.
    const ReportTable table
        = moneyHeld({100'000, 2'500, 300'000, 40'000, -5'000, 437'500}, u"2026-12-16"_s);
    QCOMPARE(table.title, u"Money held"_s);
    QCOMPARE(table.subtitle, u"As of today, 16 Dec 2026"_s);
    const QList<ReportRow> expected{
        row(u"Vault"_s,
            {u"1,025.00"_s, u"Money on hand, however it arrived (MoMo receipts included)"_s}),
        row(u"Bank account"_s, {u"3,000.00"_s, QString()}),
        row(u"MoMo wallet"_s, {u"400.00"_s, QString()}),
        row(u"With staff"_s, {u"-50.00"_s, u"Given to buy with, not yet returned"_s}),
        row(u"Total"_s, {u"4,375.00"_s, QString()}, RowEmphasis::Bold),
    };
    QCOMPARE(table.rows, expected);
}

void TestFinancialRows::whoOwesWhomReadsTheOverview()
{
    FinancialPosition position;
    position.owedToCustomersCount = 2;
    position.owedToCustomersPesewas = 150'000;
    position.owedByCustomersCount = 1;
    position.owedByCustomersPesewas = 20'000;
    position.owedToAggregatorsCount = 3;
    position.owedToAggregatorsPesewas = 1'000'000;
    position.dueFromAggregatorsCount = 0;
    position.dueFromAggregatorsPesewas = 0;
    // Accounts at zero are still listed as a row, and this table is not explained, unlike the
    // profit-and-loss table.
    const ReportTable table = whoOwesWhom(position, u"2026-12-16"_s);
    QCOMPARE(table.headers, (QStringList{QString(), u"Accounts"_s, u"GH\u20B5"_s}));
    QVERIFY(!table.explained);
    // Each amount is in pesewas, so 1,000,000 owed to aggregators shows as 10,000.00.
    const QList<ReportRow> expected{
        row(u"Owed to customers \u2014 gold supplied, not yet paid for"_s, {u"2"_s, u"1,500.00"_s}),
        row(u"Owed by customers \u2014 money advanced against gold"_s, {u"1"_s, u"200.00"_s}),
        row(u"Money owed to aggregators \u2014 paid for gold not yet delivered"_s,
            {u"3"_s, u"10,000.00"_s}),
        row(u"Due from aggregators \u2014 gold taken, not yet paid for"_s, {u"0"_s, u"0.00"_s}),
    };
    QCOMPARE(table.rows, expected);
}

// No QApplication is created; every test here calls builders that return plain values.
QTEST_APPLESS_MAIN(TestFinancialRows)
#include "tst_financialrows.moc"
