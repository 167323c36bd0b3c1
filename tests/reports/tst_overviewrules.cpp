/*
 * Unit tests for the pure rules behind the company overview: reading and writing the overview and
 * trend records as JSON, picking the customers who need attention, counting the start-up steps,
 * deciding who counts as a money holder, deciding when the backup warning is due and what it says,
 * building the short notes under each figure, and adding up the daily inflow. Each rule is called
 * directly with hand-built inputs and checked against exact values or strings, so any change in
 * wording fails here. The data-driven cases put their rows in a _data slot, and the matching slot
 * reads each row back with QFETCH. The fixed instant kNow keeps the time-based cases independent
 * of the real clock.
 */
#include "core/formats.h"
#include "reports/overviewrules.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Sets only the id, the balance and a name made from the id (id 3 gives "Customer 3"), so a test
// can map rows back to the balances it listed. Every other field keeps its default.
Customer customer(qint64 id, qint64 balance)
{
    Customer c;
    c.id = id;
    c.name = u"Customer %1"_s.arg(id);
    c.balancePesewas = balance;
    return c;
}

// Every backup timestamp in backupWarning_data is computed from this instant, so the 36-hour
// boundary is hit to the second whatever the real time is.
const QDateTime kNow = QDateTime::fromString(u"2026-03-10T12:00:00Z"_s, Qt::ISODate);

} // namespace

class TestOverviewRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    // Runs the shared message check over the rows that roundTrip_data registers through
    // addMessageColumns and addMessage.
    void roundTrip() { checkMessage(); }
    void absentSidesReadAsNone();
    void attentionListsTheLargestOwed_data();
    void attentionListsTheLargestOwed();
    void stepsAndSubtitle_data();
    void stepsAndSubtitle();
    void moneyHolders_data();
    void moneyHolders();
    void backupWarning_data();
    void backupWarning();
    void backupText();
    void notes();
    void receivedAddsEveryDay();
};

void TestOverviewRules::roundTrip_data()
{
    addMessageColumns();
    addMessage<CompanyOverview>(
        "overview",
        R"({"balances":{"total":1250000},"stockWeightMg":76200,"stockCostPesewas":9000000,
            "today":{"salesPesewas":500000,"goldOutMg":4000},"month":{"salesPesewas":2500000},
            "customers":{"owedToThemPesewas":120000,"owedToThemCount":2,
                         "owedByThemPesewas":30000,"owedByThemCount":1},
            "aggregators":{"goldOwedPesewas":800000,"owedCount":1,
                           "dueFromPesewas":0,"dueFromCount":0}})");
    // This row passes a second JSON string, the form expected back after a round trip. That form
    // drops the vault balance, and the customers and aggregators sides, which are absent on input,
    // are not written either.
    addMessage<CompanyOverview>(
        "overview without sides",
        R"({"balances":{"total":0,"vault":5},"stockWeightMg":0,"stockCostPesewas":0,
            "today":{"salesPesewas":0,"goldOutMg":0},"month":{"salesPesewas":0}})",
        R"({"balances":{"total":0},"stockWeightMg":0,"stockCostPesewas":0,
            "today":{"salesPesewas":0,"goldOutMg":0},"month":{"salesPesewas":0}})");
    addMessage<TrendPoint>("trend point", R"({"date":"2026-03-05","inflowPesewas":150000})");
}

void TestOverviewRules::absentSidesReadAsNone()
{
    // Only stockWeightMg is given, so both optional sides stay empty. The customers note still
    // renders, with both counts as 0.
    const CompanyOverview overview
        = CompanyOverview::fromJson(jsonObject(R"({"stockWeightMg":5})"));
    QVERIFY(!overview.customers);
    QVERIFY(!overview.aggregators);
    QCOMPARE(overview.stockWeightMg, 5);
    QCOMPARE(owedToCustomersNote(overview), u"0 with gold not yet paid for \u00B7 0 owing us"_s);
}

using Balances = QList<qint64>;
using Ids = QList<qint64>;

void TestOverviewRules::attentionListsTheLargestOwed_data()
{
    QTest::addColumn<Balances>("balances"); // customer i+1 has balances[i]
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<Ids>("shown");
    QTest::addColumn<QString>("countText");
    // Balances 500, 100, 900, 300 and 700 go to ids 1 to 5. Largest first that is 900 (id 3), 700
    // (id 5), 500 (id 1), 300 (id 4) and 100 (id 2). Only the first four are shown, but the count
    // stays 5.
    QTest::addRow("five owed") << Balances{500, 100, 900, 300, 700} << qsizetype(5)
                               << Ids{3, 5, 1, 4} << u"5 items"_s;
    QTest::addRow("one owed") << Balances{250} << qsizetype(1) << Ids{1} << u"1 item"_s;
    // Negative balances and the zero balance are not counted, so only id 2, owed 200, remains.
    QTest::addRow("those who owe us left out")
        << Balances{-5000, 200, -1, 0} << qsizetype(1) << Ids{2} << u"1 item"_s;
    // An empty list gives count 0 and the plural form "0 items". Only a count of 1 reads "item".
    QTest::addRow("nobody") << Balances{} << qsizetype(0) << Ids{} << u"0 items"_s;
}

void TestOverviewRules::attentionListsTheLargestOwed()
{
    QFETCH(Balances, balances);
    QFETCH(qsizetype, count);
    QFETCH(Ids, shown);
    QFETCH(QString, countText);
    QList<Customer> customers;
    for (qsizetype i = 0; i < balances.size(); ++i)
        customers.append(customer(i + 1, balances.at(i)));
    // The count and the shown list are checked apart, because the shown list can be shorter than
    // the count.
    const Attention attention = needsAttention(customers);
    QCOMPARE(attention.count, count);
    Ids ids;
    for (const Customer &c : attention.shown)
        ids.append(c.id);
    QCOMPARE(ids, shown);
    QCOMPARE(itemCountText(attention.count), countText);
}

using Done = std::array<bool, 4>;
// std::array and StartFacts must be registered as metatypes before they can be used as QTest data
// columns.
Q_DECLARE_METATYPE(Done)
Q_DECLARE_METATYPE(tamrik::StartFacts)

void TestOverviewRules::stepsAndSubtitle_data()
{
    QTest::addColumn<StartFacts>("facts");
    QTest::addColumn<Done>("done");
    QTest::addColumn<QString>("subtitle");
    // Flag order, as the rows show: money in the vault, a money holder added, customers
    // registered, stock weighed in. No steps done gives the "nothing recorded" subtitle. Any other
    // count gives "N of 4 done".
    QTest::addRow("fresh company")
        << StartFacts{} << Done{false, false, false, false}
        << u"Nothing has been recorded yet. These steps get the business running."_s;
    QTest::addRow("money in the vault only")
        << StartFacts{.moneyTotalPesewas = 1} << Done{true, false, false, false}
        << u"1 of 4 done. Finish the rest to get going."_s;
    // Three facts set without money gives flags 1 to 3 and the text "3 of 4 done".
    QTest::addRow("three done") << StartFacts{.moneyHolderAdded = true,
                                              .customersRegistered = true,
                                              .stockWeightMg = 10}
                                << Done{false, true, true, true}
                                << u"3 of 4 done. Finish the rest to get going."_s;
    // A negative money total leaves the first step undone, so only a positive total counts as
    // opening money.
    QTest::addRow("owing money is not opening money")
        << StartFacts{.moneyTotalPesewas = -100} << Done{false, false, false, false}
        << u"Nothing has been recorded yet. These steps get the business running."_s;
}

void TestOverviewRules::stepsAndSubtitle()
{
    QFETCH(StartFacts, facts);
    QFETCH(Done, done);
    QFETCH(QString, subtitle);
    QCOMPARE(stepsDone(facts), done);
    // The subtitle is built from the number of true flags, not from the facts directly.
    QCOMPARE(startSubtitle(doneCount(stepsDone(facts))), subtitle);
}

void TestOverviewRules::moneyHolders_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<bool>("counts");
    // Only an unarchived "staff" role counts. Archived staff, admin, viewer and any other role
    // string do not.
    QTest::addRow("staff") << u"staff"_s << false << true;
    QTest::addRow("archived staff") << u"staff"_s << true << false;
    QTest::addRow("administrator") << u"admin"_s << false << false;
    QTest::addRow("viewer") << u"viewer"_s << false << false;
    QTest::addRow("unknown role") << u"owner"_s << false << false;
}

void TestOverviewRules::moneyHolders()
{
    QFETCH(QString, role);
    QFETCH(bool, archived);
    QFETCH(bool, counts);
    QCOMPARE(countsAsMoneyHolder(role, archived), counts);
}

void TestOverviewRules::backupWarning_data()
{
    QTest::addColumn<QString>("serverBackupAt");
    QTest::addColumn<bool>("due");
    // The 35-hour case and the case one second short of 36 hours are not due, while exactly 36
    // hours is. So the warning begins at an age of 36 hours or more. The row with no timestamp is
    // also due.
    QTest::addRow("35 hours old") << kNow.addSecs(-35 * 3600).toString(Qt::ISODateWithMs) << false;
    QTest::addRow("a second short of 36 hours")
        << kNow.addSecs(-36 * 3600 + 1).toString(Qt::ISODateWithMs) << false;
    QTest::addRow("36 hours old") << kNow.addSecs(-36 * 3600).toString(Qt::ISODateWithMs) << true;
    QTest::addRow("a week old") << kNow.addDays(-7).toString(Qt::ISODateWithMs) << true;
    QTest::addRow("never") << QString() << true;
}

void TestOverviewRules::backupWarning()
{
    QFETCH(QString, serverBackupAt);
    QFETCH(bool, due);
    QCOMPARE(backupWarningDue(serverBackupAt, kNow), due);
}

void TestOverviewRules::backupText()
{
    // With no timestamp the text says the backup has not run yet. With one, it is formatted
    // through formatDateTime and placed into the "has not run since" sentence.
    QCOMPARE(backupWarningText({}),
             u"The automatic nightly backup has not run yet. Save a copy now to be safe, and let "
             "Tamrik know."_s);
    const QString at = u"2026-03-08T02:00:00.000Z"_s;
    QCOMPARE(backupWarningText(at),
             u"The automatic nightly backup has not run since "_s + formatDateTime(at)
                 + u". Save a copy now to be safe, and let Tamrik know."_s);
}

void TestOverviewRules::notes()
{
    // Starts from a default overview and sets only what the notes read. The month sales of
    // 2,500,000 pesewas show as GH₵ 25,000.00, at 100 pesewas to the cedi.
    CompanyOverview overview;
    overview.todayGoldOutMg = 4000;
    overview.monthSalesPesewas = 2'500'000;
    overview.customers = CustomerBalances{120'000, 2, 30'000, 1};
    QCOMPARE(deliveredNote(overview),
             formatWeight(4000) + u" to aggregators \u00B7 this month GH\u20B5 25,000.00"_s);
    // The customers note reads only the two counts (2 and 1) from CustomerBalances, not the pesewa
    // amounts.
    QCOMPARE(owedToCustomersNote(overview), u"2 with gold not yet paid for \u00B7 1 owing us"_s);
    // Both aggregator notes use a "nobody" wording when their count is zero and a counted wording
    // otherwise. {} is a default aggregators record.
    QCOMPARE(goldOwedNote({}), u"Nobody is paid up in advance"_s);
    QCOMPARE(goldOwedNote({.owedCount = 2}),
             u"2 paid in advance \u00B7 the cash is in the vault"_s);
    QCOMPARE(dueFromNote({}), u"Nobody has taken gold unpaid"_s);
    QCOMPARE(dueFromNote({.dueFromCount = 1}), u"1 took gold before paying"_s);
}

void TestOverviewRules::receivedAddsEveryDay()
{
    // An empty list sums to 0. A day with 0 adds nothing, so 150000 + 0 + 25 = 150025.
    QCOMPARE(receivedTotal({}), 0);
    QCOMPARE(
        receivedTotal({{u"2026-03-01"_s, 150'000}, {u"2026-03-02"_s, 0}, {u"2026-03-03"_s, 25}}),
        150'025);
}

// No QApplication is created, because these rules touch no widgets.
QTEST_APPLESS_MAIN(TestOverviewRules)
#include "tst_overviewrules.moc"
