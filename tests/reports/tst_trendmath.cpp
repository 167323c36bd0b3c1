/*
 * Exercises the chart helpers with data-driven QTest cases: monotoneCurve turns points into curve
 * segments, cediLabel writes axis money labels, valueTicks picks value-axis ticks and spacedLabels
 * thins date labels. Each _data slot fills a table, and the matching slot fetches one row at a
 * time, so each row runs as its own case. The cases only compare inputs with results.
 */
#include "reports/trendaxis.h"
#include "reports/trendcurve.h"

#include <QTest>

#include <algorithm>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestTrendMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void curveStaysBetweenNeighbours_data();
    void curveStaysBetweenNeighbours();
    void curvePassesThroughEveryPoint();
    void cediLabels_data();
    void cediLabels();
    void ticksCoverTheLargestValue_data();
    void ticksCoverTheLargestValue();
    void crowdedDatesAreSkipped_data();
    void crowdedDatesAreSkipped();
};

using Points = QList<QPointF>;

void TestTrendMath::curveStaysBetweenNeighbours_data()
{
    QTest::addColumn<Points>("points");
    QTest::addRow("spike between zeros") << Points{{0, 0}, {10, 0}, {20, 100}, {30, 0}, {40, 0}};
    QTest::addRow("step up and flat") << Points{{0, 0}, {10, 0}, {20, 50}, {30, 50}, {40, 50}};
    QTest::addRow("steep rise then gentle")
        << Points{{0, 0}, {10, 90}, {20, 95}, {30, 100}, {40, 100}};
    QTest::addRow("uneven spacing") << Points{{0, 10}, {1, 80}, {30, 81}, {31, 0}};
    QTest::addRow("two points") << Points{{0, 5}, {10, 50}};
    QTest::addRow("zigzag") << Points{{0, 0}, {5, 40}, {10, 0}, {15, 40}, {20, 0}};
    QTest::addRow("falling run") << Points{{0, 100}, {10, 60}, {20, 55}, {30, 0}};
}

// A day with nothing received must never be drawn below zero, nor a peak above its value.
void TestTrendMath::curveStaysBetweenNeighbours()
{
    QFETCH(Points, points);
    const QList<CurveSegment> segments = monotoneCurve(points);
    // One segment joins each adjacent pair of points, so n points give n - 1 segments, and the
    // two-point row gives exactly one.
    QCOMPARE(segments.size(), points.size() - 1);
    for (const CurveSegment &segment : segments) {
        const double low = std::min(segment.start.y(), segment.end.y());
        const double high = std::max(segment.start.y(), segment.end.y());
        double lastX = segment.start.x();
        // Samples 201 evenly spaced parameters from 0 to 1 inclusive, so both ends of a segment
        // are checked as well as its interior.
        for (int step = 0; step <= 200; ++step) {
            const QPointF p = segment.at(step / 200.0);
            // The 1e-9 slack absorbs floating-point rounding; the spike row fails, for instance,
            // if the curve dips below 0 beside its 100 peak.
            QVERIFY2(p.y() >= low - 1e-9 && p.y() <= high + 1e-9,
                     qPrintable(u"y %1 outside %2..%3"_s.arg(p.y()).arg(low).arg(high)));
            QVERIFY(p.x() >= lastX - 1e-9);
            lastX = p.x();
        }
    }
}

void TestTrendMath::curvePassesThroughEveryPoint()
{
    const Points points{{0, 3}, {10, 7}, {25, 2}, {30, 9}};
    const QList<CurveSegment> segments = monotoneCurve(points);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // QCOMPARE on QPointF compares fuzzily, so each segment's ends must match the input points
        // up to rounding.
        QCOMPARE(segments.at(i).at(0), points.at(i));
        QCOMPARE(segments.at(i).at(1), points.at(i + 1));
    }
    QVERIFY(monotoneCurve({{0, 1}}).isEmpty());
}

void TestTrendMath::cediLabels_data()
{
    QTest::addColumn<double>("cedis");
    QTest::addColumn<QString>("label");
    QTest::addRow("zero") << 0.0 << u"GH\u20B5 0"_s;
    QTest::addRow("under a thousand") << 999.0 << u"GH\u20B5 999"_s;
    QTest::addRow("a thousand") << 1000.0 << u"GH\u20B5 1k"_s;
    // 1500 lies exactly halfway between 1k and 2k and is expected to round up.
    QTest::addRow("half rounds up") << 1500.0 << u"GH\u20B5 2k"_s;
    QTest::addRow("rounds down") << 12'400.0 << u"GH\u20B5 12k"_s;
    QTest::addRow("a fraction of a cedi") << 2.5 << u"GH\u20B5 2.5"_s;
}

void TestTrendMath::cediLabels()
{
    QFETCH(double, cedis);
    QFETCH(QString, label);
    QCOMPARE(cediLabel(cedis), label);
}

void TestTrendMath::ticksCoverTheLargestValue_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("step");
    // Even with nothing received, the axis keeps a top of 100, split into steps of 20.
    QTest::addRow("nothing received") << 0.0 << 100.0 << 20.0;
    QTest::addRow("exactly round") << 1000.0 << 1000.0 << 200.0;
    // Just past 1000, the next round top is 1500, giving ticks 0, 500, 1000 and 1500.
    QTest::addRow("just over") << 1001.0 << 1500.0 << 500.0;
    QTest::addRow("small") << 7.0 << 8.0 << 2.0;
    QTest::addRow("large") << 123'456.0 << 150'000.0 << 50'000.0;
}

void TestTrendMath::ticksCoverTheLargestValue()
{
    QFETCH(double, largest);
    QFETCH(double, top);
    QFETCH(double, step);
    const ValueTicks ticks = valueTicks(largest);
    QCOMPARE(ticks.top, top);
    QCOMPARE(ticks.values.constFirst(), 0.0);
    QCOMPARE(ticks.values.constLast(), top);
    for (qsizetype i = 1; i < ticks.values.size(); ++i)
        QCOMPARE(ticks.values.at(i) - ticks.values.at(i - 1), step);
}

using Positions = QList<double>;
using Indexes = QList<qsizetype>;

void TestTrendMath::crowdedDatesAreSkipped_data()
{
    QTest::addColumn<Positions>("centres");
    QTest::addColumn<Positions>("widths");
    QTest::addColumn<Indexes>("drawn");
    QTest::addRow("room for all") << Positions{0, 40, 80} << Positions{20, 20, 20}
                                  << Indexes{0, 1, 2};
    // Centres 20 apart fall under 32 px even though 10 px labels leave 10 px gaps, so only indexes
    // 0 and 2, 40 apart, are kept.
    QTest::addRow("closer than 32 px")
        << Positions{0, 20, 40, 60} << Positions{10, 10, 10, 10} << Indexes{0, 2};
    QTest::addRow("wide labels touch")
        << Positions{0, 35, 70, 105} << Positions{40, 40, 40, 40} << Indexes{0, 2};
    // Labels 40 wide with centres 48 apart end at 20 and start at 28, an 8 px gap, which is just
    // enough.
    QTest::addRow("8 px between is enough")
        << Positions{0, 48, 96} << Positions{40, 40, 40} << Indexes{0, 1, 2};
    // Centres 47 apart leave only a 7 px gap, so every other label is skipped.
    QTest::addRow("less than 8 px between is crowded")
        << Positions{0, 47, 94, 141} << Positions{40, 40, 40, 40} << Indexes{0, 2};
    QTest::addRow("none") << Positions{} << Positions{} << Indexes{};
}

void TestTrendMath::crowdedDatesAreSkipped()
{
    QFETCH(Positions, centres);
    QFETCH(Positions, widths);
    QFETCH(Indexes, drawn);
    // Going by the row names, 32 is the least distance between drawn centres and 8 the least gap
    // between label edges.
    QCOMPARE(spacedLabels(centres, widths, 32, 8), drawn);
}

QTEST_APPLESS_MAIN(TestTrendMath)
#include "tst_trendmath.moc"
