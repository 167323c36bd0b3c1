/*
 * Checks periodRange, which turns a period code and today's date into an inclusive from and to
 * pair of ISO date strings, and periods(), the list of choices offered. The data-driven rows cover
 * month ends, a leap-year February, a January that reaches back into December, and rolling windows
 * that count today as their last day. Codes without a range, namely all and an unknown code, give
 * an empty result.
 */
#include "core/lists/periodrange.h"

#include <QTest>

using namespace tamrik;

class TestPeriodRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ranges_data();
    void ranges();
    void allSendsNothing();
    void periodsInOrder();
};

void TestPeriodRange::ranges_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // On 31 March, last month is the whole of February: 1 to 28 in 2026 and 1 to 29 in the leap
    // year 2028. The end is February's real last day, not today's day number moved back one month.
    QTest::addRow("last_month on 31 March") << "last_month"
                                            << "2026-03-31"
                                            << "2026-02-01"
                                            << "2026-02-28";
    QTest::addRow("last_month on 31 March, leap year") << "last_month"
                                                       << "2028-03-31"
                                                       << "2028-02-01"
                                                       << "2028-02-29";
    QTest::addRow("last_month in January") << "last_month"
                                           << "2026-01-10"
                                           << "2025-12-01"
                                           << "2025-12-31";
    QTest::addRow("today") << "today"
                           << "2026-03-05"
                           << "2026-03-05"
                           << "2026-03-05";
    // 7d counts today as one of the seven days: 3 March minus six days is 25 February, which
    // crosses the end of a 28-day February.
    QTest::addRow("7d includes today and six before") << "7d"
                                                      << "2026-03-03"
                                                      << "2026-02-25"
                                                      << "2026-03-03";
    // 30d on 15 January reaches back 29 days: fifteen days in January and fifteen in December, so
    // it starts on 17 December of the year before.
    QTest::addRow("30d across a year end") << "30d"
                                           << "2026-01-15"
                                           << "2025-12-17"
                                           << "2026-01-15";
    QTest::addRow("this month") << "month"
                                << "2026-03-31"
                                << "2026-03-01"
                                << "2026-03-31";
}

void TestPeriodRange::ranges()
{
    QFETCH(QString, code);
    QFETCH(QString, today);
    QFETCH(QString, from);
    QFETCH(QString, to);
    // The result must test true before from and to are read through it.
    const auto range = periodRange(code, today);
    QVERIFY(range);
    QCOMPARE(range->from, from);
    QCOMPARE(range->to, to);
}

void TestPeriodRange::allSendsNothing()
{
    QVERIFY(!periodRange(QStringLiteral("all"), QStringLiteral("2026-03-31")));
    QVERIFY(!periodRange(QStringLiteral("fortnight"), QStringLiteral("2026-03-31")));
    // Called with the code alone, today still gives a range.
    QVERIFY(periodRange(QStringLiteral("today")));
}

void TestPeriodRange::periodsInOrder()
{
    QStringList labels;
    for (const Period &period : periods())
        labels << period.label;
    // The labels must come in this order, with All dates first and Last month last.
    QCOMPARE(
        labels,
        QStringList(
            {"All dates", "Today", "Last 7 days", "Last 30 days", "This month", "Last month"}));
}

QTEST_GUILESS_MAIN(TestPeriodRange)
#include "tst_periodrange.moc"
