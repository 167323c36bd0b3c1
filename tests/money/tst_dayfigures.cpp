/*
 * Tests the pure day-end functions that turn DaySummary and OwnDaySummary values into totals,
 * money rows, cards, check lines, dialog wording and titles, with no server involved. Summaries
 * are built from an all-zero day with only the fields under test set. Amounts are in pesewas and
 * weights in milligrams, and the formatted strings show how they convert. The last test decodes
 * sample JSON for the three wire types through the shared message helpers.
 */
#include "core/formats.h"
#include "money/daycards.h"
#include "money/dayfigures.h"
#include "money/daytypes.h"
#include "tests/support/wiremessages.h"

#include <QTest>

// Registers DaySummary as a metatype so it can be used as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(tamrik::DaySummary)

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// One fixed day is used both as the summary date and as "today", so the wording takes its today
// branch.
const QString kToday = u"2026-03-18"_s;

DaySummary quietDay()
{
    DaySummary day;
    day.date = kToday;
    return day;
}

QStringList checkTexts(const QList<DayCheck> &checks)
{
    QStringList texts;
    for (const DayCheck &check : checks)
        texts << check.text;
    return texts;
}

} // namespace

class TestDayFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staffMoneyStaysOutOfTheTotals();
    void nothingMoved_data();
    void nothingMoved();
    void countsSpeakInTheirNumber_data();
    void countsSpeakInTheirNumber();
    void checksNotInOrderLinkToTheirScreen();
    void ownDayWording_data();
    void ownDayWording();
    void closeSentenceLeavesExpensesOut();
    void handedBackIsNegated();
    void heldTitleFollowsTheDay();
    void wireMessages_data();
    void wireMessages();
};

void TestDayFigures::staffMoneyStaysOutOfTheTotals()
{
    DaySummary day = quietDay();
    // 100000 + 20000 + 0 = 120000 paid to customers, plus 4500 in expenses, gives 124500 out.
    day.paidToCustomers = {100000, 20000, 0};
    // 5000 + 0 + 7000 = 12000 settled by customers, plus 300000 from aggregators, gives 312000 in.
    day.settledByCustomers = {5000, 0, 7000};
    day.fromAggregatorsPesewas = 300000;
    day.expenseCount = 2;
    day.expensePesewas = 4500;
    day.toStaffPesewas = 90000;
    day.fromStaffPesewas = 10000;

    QCOMPARE(moneyOut(day), 124500);
    QCOMPARE(moneyIn(day), 312000);
    const QList<MoneyRow> rows = companyMoneyRows(day);
    // Seven rows: expenses at index 4, the total at 5, and the staff row at 6. The staff row's
    // 90000 and 10000 stay out of both totals.
    QCOMPARE(rows.size(), 7);
    QCOMPARE(rows.at(4), (MoneyRow{u"Expenses (2)"_s, 4500, 0}));
    QCOMPARE(rows.at(5), (MoneyRow{u"Total"_s, 124500, 312000, MoneyRow::Style::Total}));
    QCOMPARE(
        rows.at(6),
        (MoneyRow{u"To / from staff (not in totals)"_s, 90000, 10000, MoneyRow::Style::Aside}));
    // Zero renders as an empty cell rather than 0.00. 124500 pesewas renders as 1,245.00.
    QCOMPARE(moneyCell(0), QString());
    QCOMPARE(moneyCell(124500), u"1,245.00"_s);

    const QList<DayCard> cards = companyCards(day);
    // Cards 2 and 3 are money out and money in, and money in carries the success tone.
    QCOMPARE(cards.at(2).value, formatMoney(124500));
    QCOMPARE(cards.at(2).note, u"Paid to customers, and expenses"_s);
    QCOMPARE(cards.at(3).value, formatMoney(312000));
    QCOMPARE(cards.at(3).tone, std::optional<Tone>(Tone::Success));
}

void TestDayFigures::nothingMoved_data()
{
    QTest::addColumn<DaySummary>("day");
    QTest::addColumn<bool>("nothing");

    // Staff money on its own counts as movement, but voided records on their own do not.
    QTest::addRow("a quiet day") << quietDay() << true;
    DaySummary staffOnly = quietDay();
    staffOnly.toStaffPesewas = 5000;
    QTest::addRow("only money to a staff member") << staffOnly << false;
    DaySummary takenBack = quietDay();
    takenBack.fromStaffPesewas = 5000;
    QTest::addRow("only money taken back from staff") << takenBack << false;
    DaySummary delivered = quietDay();
    delivered.goldOut.count = 1;
    QTest::addRow("one delivery") << delivered << false;
    DaySummary expense = quietDay();
    expense.expensePesewas = 100;
    QTest::addRow("one expense") << expense << false;
    DaySummary voidedOnly = quietDay();
    voidedOnly.voidedCount = 2;
    QTest::addRow("only voided records") << voidedOnly << true;
}

void TestDayFigures::nothingMoved()
{
    QFETCH(DaySummary, day);
    QFETCH(bool, nothing);
    QCOMPARE(tamrik::nothingMoved(day), nothing);
    // The nothingMoved result and the "Nothing moved" check line must agree.
    QCOMPARE(checkTexts(companyChecks(day)).contains(u"Nothing moved on this day"_s), nothing);
}

void TestDayFigures::countsSpeakInTheirNumber_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("lots");
    QTest::addColumn<QString>("deliveries");
    QTest::addColumn<QString>("batches");
    QTest::addColumn<QString>("voided");

    QTest::addRow("one") << qint64(1) << u"1 lot \u00B7 GH\u20B5 10.00"_s
                         << u"1 delivery \u00B7 GH\u20B5 10.00"_s
                         << u"1 batch of mined gold added \u00B7 2.50 g"_s
                         << u"1 record was voided or undone on this day"_s;
    QTest::addRow("two") << qint64(2) << u"2 lots \u00B7 GH\u20B5 10.00"_s
                         << u"2 deliveries \u00B7 GH\u20B5 10.00"_s
                         << u"2 batches of mined gold added \u00B7 2.50 g"_s
                         << u"2 records were voided or undone on this day"_s;
}

void TestDayFigures::countsSpeakInTheirNumber()
{
    QFETCH(qint64, count);
    QFETCH(QString, lots);
    QFETCH(QString, deliveries);
    QFETCH(QString, batches);
    QFETCH(QString, voided);
    DaySummary day = quietDay();
    // 2500 mg is 2.50 g and 1000 pesewas is GH₵ 10.00. Count is 1 or 2, which picks the singular
    // or plural wording.
    day.goldIn = {count, 2500, 1000, 0, 0, 0};
    day.goldOut = {count, 2500, 1000, 900};
    day.goldAddedCount = count;
    day.goldAddedMg = 2500;
    day.voidedCount = count;
    QCOMPARE(goldInNote(day.goldIn, u"Nothing came in"_s), lots);
    QCOMPARE(goldOutNote(day.goldOut), deliveries);
    const QStringList checks = checkTexts(companyChecks(day));
    QVERIFY2(checks.contains(batches), qPrintable(checks.join(u'|')));
    QVERIFY2(checks.contains(voided), qPrintable(checks.join(u'|')));
    // An empty gold-in value falls back to the note passed in, while gold out uses its own fixed
    // text.
    QCOMPARE(goldInNote({}, u"Nothing came in"_s), u"Nothing came in"_s);
    QCOMPARE(goldOutNote({}), u"Nothing went out"_s);
}

void TestDayFigures::checksNotInOrderLinkToTheirScreen()
{
    DaySummary day = quietDay();
    day.unpaidGoldPesewas = 120000;
    day.staffHoldingPesewas = 30000;
    day.voidedCount = 1;
    // Money still out from earlier days, with nothing moving today.
    const QList<DayCheck> checks = companyChecks(day);
    // Four checks come out in this order: unpaid gold, staff money, voided records, and "Nothing
    // moved" last.
    QCOMPARE(checks.size(), 4);
    QCOMPARE(checks.at(3).text, u"Nothing moved on this day"_s);
    // 120000 pesewas is GH₵ 1,200.00. The check is not in order and links to /creditors.
    QCOMPARE(checks.at(0),
             (DayCheck{u"GH\u20B5 1,200.00 of today's gold is still owed to customers"_s,
                       false,
                       u"/creditors"_s}));
    // 30000 pesewas is GH₵ 300.00, linked to /cash-vault.
    QCOMPARE(checks.at(1),
             (DayCheck{u"GH\u20B5 300.00 is still in staff hands"_s, false, u"/cash-vault"_s}));
    QCOMPARE(checks.at(2).link, u"/transactions"_s);
    QVERIFY(!checks.at(2).inOrder);

    // On a quiet day the first two checks switch to their in-order wording, and no voided line
    // appears.
    const QList<DayCheck> fine = companyChecks(quietDay());
    QCOMPARE(checkTexts(fine),
             QStringList({u"Every lot purchased today has been paid for"_s,
                          u"No company money is out with staff"_s,
                          u"Nothing moved on this day"_s}));
    // An in-order check carries no link.
    QVERIFY(fine.at(0).inOrder && fine.at(0).link.isEmpty());
}

void TestDayFigures::ownDayWording_data()
{
    QTest::addColumn<qint64>("voided");
    QTest::addColumn<QString>("line");

    QTest::addRow("one of your records")
        << qint64(1) << u"1 of your record was voided on this day"_s;
    QTest::addRow("three of your records")
        << qint64(3) << u"3 of your records were voided on this day"_s;
}

void TestDayFigures::ownDayWording()
{
    QFETCH(qint64, voided);
    QFETCH(QString, line);
    OwnDaySummary day;
    day.date = kToday;
    day.voidedCount = voided;
    const QList<DayCheck> checks = ownChecks(day);
    // The own voided line sits between the paid-lots line and the nothing-recorded line, and links
    // to /transactions.
    QCOMPARE(checkTexts(checks),
             QStringList({u"Every lot you bought today has been paid for"_s,
                          line,
                          u"You recorded nothing on this day"_s}));
    QCOMPARE(checks.at(1).link, u"/transactions"_s);

    // Only the third value, 5000, is non-zero, with a closing of −5000. Handing money back counts
    // as something recorded.
    day.holding = DayHolding{0, 0, 5000, 0, -5000};
    QVERIFY2(!recordedNothing(day), "money handed back is something recorded");
    // An opening of 20000 carried unchanged to the closing counts as nothing recorded.
    day.holding = DayHolding{20000, 0, 0, 0, 20000};
    QVERIFY(recordedNothing(day));
    // A date equal to today gives "still open". An earlier date gives "has not been signed off".
    QCOMPARE(ownStatusLine(day, kToday),
             u"Today is still open. Your administrator signs off the day once everyone is done."_s);
    day.date = u"2026-03-17"_s;
    QCOMPARE(ownStatusLine(day, kToday),
             u"This day has not been signed off. Your administrator signs off the day once "
             u"everyone is done."_s);
}

void TestDayFigures::closeSentenceLeavesExpensesOut()
{
    DaySummary day = quietDay();
    // 76200 mg is 76.20 g, and 100000 + 50000 + 25000 = 175000 pesewas is GH₵ 1,750.00. The 9900
    // of expenses stays out of the sentence.
    day.goldIn.weightMg = 76200;
    day.paidToCustomers = {100000, 50000, 25000};
    day.expensePesewas = 9900;
    QCOMPARE(closeDayTitle(day.date), u"Close 18 Mar 2026?"_s);
    QCOMPARE(closeDayDescription(day),
             u"This signs off 76.20 g of gold purchased and GH\u20B5 1,750.00 paid to customers. "
             u"Your name, the time and these figures are recorded."_s);
    // The money-out card does include expenses: 175000 + 9900 = 184900 pesewas, or GH₵ 1,849.00.
    QCOMPARE(companyCards(day).at(2).value, u"GH\u20B5 1,849.00"_s);
}

void TestDayFigures::handedBackIsNegated()
{
    OwnDaySummary day;
    day.date = kToday;
    // With no holding there are no holding figures, and card 2 falls back to "Taken from
    // customers".
    QVERIFY(!holdingFigures(day));
    QCOMPARE(ownCards(day, kToday).at(2).label, u"Taken from customers"_s);
    // 10000 + 50000 − 20000 − 15000 = 25000, which matches the last value. The 20000 is what shows
    // negated as "Handed back".
    day.holding = DayHolding{10000, 50000, 20000, -15000, 25000};
    const std::optional<DayFigureList> figures = holdingFigures(day);
    QVERIFY(figures);
    QCOMPARE(figures->title, u"Company money in your hands"_s);
    QCOMPARE(figures->rows.at(2), (std::pair{u"Handed back"_s, formatMoney(-20000)}));
    // Either an ASCII hyphen or a Unicode minus is accepted as the sign.
    QVERIFY(figures->rows.at(2).second.contains(u'-')
            || figures->rows.at(2).second.contains(u'\u2212'));
    QCOMPARE(ownCards(day, kToday).at(2).label, u"You are holding"_s);
    // Viewed on a later day, the holding card names the end of the summary's own day.
    QCOMPARE(ownCards(day, u"2026-03-20"_s).at(2).label, u"Holding at the end of 18 Mar 2026"_s);
}

void TestDayFigures::heldTitleFollowsTheDay()
{
    // The same day gives "right now". An earlier day gives its end-of-day title.
    QCOMPARE(moneyHeldTitle(kToday, kToday), u"Money held right now"_s);
    QCOMPARE(moneyHeldTitle(u"2026-03-01"_s, kToday), u"Money held at the end of 1 Mar 2026"_s);
}

void TestDayFigures::wireMessages_data()
{
    addMessageColumns();
    // The numeric fields carry different small values, so each field's value can be told apart
    // from the others.
    addMessage<DaySummary>(
        "closed company day",
        R"({"date":"2026-03-18","close":{"closedByName":"Ama","closedAt":"2026-03-18T18:00:00Z",)"
        R"("note":null},"blockers":["Vault is below zero"],)"
        R"("goldIn":{"count":2,"weightMg":5000,"valuePesewas":90000,"refinedCount":1,)"
        R"("topMg":3000,"bottomMg":200},)"
        R"("goldOut":{"count":1,"weightMg":4000,"valuePesewas":80000,"costPesewas":70000},)"
        R"("marginPesewas":10000,"paidToCustomers":{"cash":1,"mobile_money":2,"bank":3},)"
        R"("settledByCustomers":{"cash":4,"mobile_money":5,"bank":6},)"
        R"("fromAggregatorsPesewas":7,"expenses":{"count":1,"amountPesewas":8},)"
        R"("toStaffPesewas":9,"fromStaffPesewas":10,"unpaidGoldPesewas":11,)"
        R"("staffHoldingPesewas":12,"goldAdded":{"count":1,"weightMg":13},"voidedCount":2,)"
        R"("balances":{"vault":1,"staff":2,"bank":3,"mobile_money":4,"total":10}})");
    addMessage<OwnDaySummary>(
        "own day with a holding",
        R"({"date":"2026-03-18","close":null,)"
        R"("goldIn":{"count":0,"weightMg":0,"valuePesewas":0,"refinedCount":0,"topMg":0,)"
        R"("bottomMg":0},"paidToCustomers":{"cash":1,"mobile_money":0,"bank":0},)"
        R"("settledByCustomers":{"cash":0,"mobile_money":0,"bank":2},)"
        R"("expenses":{"count":3,"amountPesewas":300},"unpaidGoldPesewas":0,"voidedCount":1,)"
        R"("holding":{"openingPesewas":1,"receivedPesewas":2,"returnedPesewas":3,)"
        R"("otherPesewas":4,"closingPesewas":5}})");
    addMessage<ClosedDay>("closed day",
                          R"({"date":"2026-03-18","goldInMg":1,"goldOutMg":2,)"
                          R"("moneyOutPesewas":3,"moneyInPesewas":4,"closedByName":"Ama",)"
                          R"("note":"Quiet"})");
}

void TestDayFigures::wireMessages()
{
    // Runs the shared message check for each row added in wireMessages_data.
    checkMessage();
}

QTEST_MAIN(TestDayFigures)
#include "tst_dayfigures.moc"
