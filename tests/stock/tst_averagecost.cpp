/*
 * Checks averageCostPerGram, which turns a cost in pesewas and a weight in milligrams into pesewas
 * per gram. The cost is scaled by 1,000 mg per gram, divided by the weight, and halves round away
 * from zero. It throws with a message instead of returning when the weight is zero or the average
 * would pass kLargestExactInteger. One data-driven test compares results, and the other compares
 * exception texts.
 */
#include "stock/averagecost.h"

#include <QTest>

#include <stdexcept>

using namespace tamrik;

class TestAverageCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void refuses_data();
    void refuses();
};

void TestAverageCost::roundsHalfAwayFromZero_data()
{
    QTest::addColumn<qint64>("costPesewas");
    QTest::addColumn<qint64>("weightMg");
    QTest::addColumn<qint64>("average");

    // 1,000,000 × 1,000 / 7,000 = 142,857.14, which rounds to 142,857.
    QTest::addRow("142,857.14 rounds down")
        << qint64(1'000'000) << qint64(7'000) << qint64(142'857);
    QTest::addRow("166,666.67 rounds up") << qint64(1'000'000) << qint64(6'000) << qint64(166'667);
    QTest::addRow("exactly 250") << qint64(500) << qint64(2'000) << qint64(250);
    QTest::addRow("166.67 rounds up") << qint64(500) << qint64(3'000) << qint64(167);
    QTest::addRow("exactly 125") << qint64(500) << qint64(4'000) << qint64(125);
    // 1 × 1,000 / 2,000 is exactly 0.5 and goes up to 1. With 2,001 mg it is 0.49975 and goes down
    // to 0.
    QTest::addRow("a half goes up") << qint64(1) << qint64(2'000) << qint64(1);
    QTest::addRow("just under a half goes down") << qint64(1) << qint64(2'001) << qint64(0);
    // A negative half moves away from zero, to -1. A negative weight flips the sign, so two
    // negatives give a positive average.
    QTest::addRow("a negative half goes down") << qint64(-1) << qint64(2'000) << qint64(-1);
    QTest::addRow("negative cost") << qint64(-1'000'000) << qint64(6'000) << qint64(-166'667);
    QTest::addRow("negative weight") << qint64(1'000'000) << qint64(-6'000) << qint64(-166'667);
    QTest::addRow("both negative") << qint64(-1'000'000) << qint64(-6'000) << qint64(166'667);
    QTest::addRow("no cost") << qint64(0) << qint64(6'000) << qint64(0);
    // cost × 1000 is beyond 64 bits here, yet the average is small.
    QTest::addRow("huge cost over huge weight")
        << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max()
        << qint64(1'000);
    // With exactly 1,000 mg (one gram) the average equals the cost, so the limit itself is still
    // returned.
    QTest::addRow("the largest exact average")
        << kLargestExactInteger << qint64(1'000) << kLargestExactInteger;
}

void TestAverageCost::roundsHalfAwayFromZero()
{
    QFETCH(qint64, costPesewas);
    QFETCH(qint64, weightMg);
    QFETCH(qint64, average);
    QCOMPARE(averageCostPerGram(costPesewas, weightMg), average);
}

void TestAverageCost::refuses_data()
{
    QTest::addColumn<qint64>("costPesewas");
    QTest::addColumn<qint64>("weightMg");
    QTest::addColumn<QString>("message");

    // Zero weight is refused even when the cost is also zero.
    QTest::addRow("no weight") << qint64(500) << qint64(0) << "Division by zero";
    QTest::addRow("no cost and no weight") << qint64(0) << qint64(0) << "Division by zero";
    // One past the limit is refused whatever its sign.
    QTest::addRow("one past the largest exact average")
        << kLargestExactInteger + 1 << qint64(1'000) << "Amount is too large";
    QTest::addRow("negative and too large")
        << -(kLargestExactInteger + 1) << qint64(1'000) << "Amount is too large";
    // Over a single milligram, the largest cost would need max × 1,000, far past the limit.
    QTest::addRow("the largest cost over one milligram")
        << std::numeric_limits<qint64>::max() << qint64(1) << "Amount is too large";
}

void TestAverageCost::refuses()
{
    QFETCH(qint64, costPesewas);
    QFETCH(qint64, weightMg);
    QFETCH(QString, message);
    // A returned value fails the row and shows the value; a refusal passes only if its what() text
    // matches exactly.
    try {
        const qint64 average = averageCostPerGram(costPesewas, weightMg);
        QFAIL(qPrintable(QStringLiteral("gave %1").arg(average)));
    } catch (const std::exception &refusal) {
        QCOMPARE(QString::fromUtf8(refusal.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestAverageCost)
#include "tst_averagecost.moc"
