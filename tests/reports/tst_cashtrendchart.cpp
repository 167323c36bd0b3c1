/*
 * Tests CashTrendChart by rendering it and inspecting the pixels. Rendered sizes a chart to a
 * fixed width and its own height hint, feeds it days of receipts given in cedis, and grabs it into
 * an ARGB32 image. The helpers around that image redraw a label's text on the chart's own
 * background, count pixels that differ beyond a tolerance, test whether a rectangle holds any ink,
 * and list the rows where the series colour shows in a column. The tests use these to check the
 * chart's height, the axis label text and rounding, the peak meeting its grid line, the line
 * staying above zero, the spacing of the date labels, and the tool tip lookup.
 */
#include "core/formats.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "reports/cashtrendchart.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Every render uses this width, so label and point positions are comparable across tests.
constexpr int kWidth = 900;

// Consecutive days from 1 March with the given receipts in cedis.
QList<TrendPoint> daysOf(const QList<qint64> &cedis)
{
    // Each day's cedis become pesewas by multiplying by 100: {0, 300} gives the first day with 0
    // and the next day with 30,000.
    QList<TrendPoint> points;
    for (qsizetype i = 0; i < cedis.size(); ++i)
        points.append({QDate(2026, 3, 1).addDays(i).toString(Qt::ISODate), cedis.at(i) * 100});
    return points;
}

struct Rendered
{
    explicit Rendered(const QList<qint64> &cedis)
    {
        // The chart is sized before it gets its points, and grab() paints it at that size.
        // Converting to ARGB32 makes pixel() values comparable with the images built in
        // expected().
        chart.resize(kWidth, chart.sizeHint().height());
        chart.setPoints(daysOf(cedis));
        image = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Looks up a value-axis label by its exact text and gives nullopt when the chart did not lay
    // one out.
    std::optional<CashTrendChart::Label> valueLabel(const QString &text) const
    {
        for (const CashTrendChart::Label &label : chart.valueLabels()) {
            if (label.text == text)
                return label;
        }
        return std::nullopt;
    }

    // The label's text drawn alone the way the chart draws it, on the chart's own background.
    QImage expected(const CashTrendChart::Label &label) const
    {
        // The fill colour is sampled 2 px left of the label, so the antialiased edges of the text
        // blend with the same background the chart used. This assumes that pixel carries no ink.
        QImage drawn(label.rect.size(), QImage::Format_ARGB32);
        drawn.fill(image.pixel(label.rect.left() - 2, label.rect.top()));
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(sizes::themeFont(&chart, 11));
        painter.setPen(Theme::mutedText());
        painter.drawText(
            QRect(QPoint(0, 0), label.rect.size()), Qt::AlignRight | Qt::AlignVCenter, label.text);
        return drawn;
    }

    // Each channel may stray by up to 39 from the series colour, so antialiased edge pixels of the
    // line still count as line.
    bool isSeries(int x, int y) const
    {
        const QColor pixel = image.pixelColor(x, y);
        const QColor series = Theme::chartSeries();
        return std::abs(pixel.red() - series.red()) < 40
               && std::abs(pixel.green() - series.green()) < 40
               && std::abs(pixel.blue() - series.blue()) < 40;
    }

    // The rows of the image where the series colour shows in a column.
    QList<int> seriesRows(int x) const
    {
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            if (isSeries(x, y))
                rows.append(y);
        }
        return rows;
    }

    CashTrendChart chart;
    QImage image;
};

// Walks a's size, so b must be at least as large. A pixel counts when its three channel
// differences sum past 24: (10, 10, 10) sums to 30 and counts, while (8, 8, 8) sums to 24 and does
// not.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                    + std::abs(p.blue() - q.blue())
                > 24)
                ++differing;
        }
    }
    return differing;
}

// The background is sampled 2 px left of the rectangle, and any pixel inside that differs from it
// even slightly counts as ink.
bool hasInk(const QImage &image, const QRect &rect)
{
    const QColor background = image.pixelColor(rect.left() - 2, rect.top());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

class TestCashTrendChart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeIsFixedHeight();
    void valueLabelsAreDrawnAsTheirText_data();
    void valueLabelsAreDrawnAsTheirText();
    void peakReachesItsGridLine();
    void quietDaysAreNeverDrawnBelowZero();
    void dateLabelsKeepTheirDistance();
    void toolTipNamesTheDayUnderThePointer();
};

// Resizing to 500 px tall leaves both the size hint and the maximum height at 224.
void TestCashTrendChart::sizeIsFixedHeight()
{
    CashTrendChart chart;
    chart.resize(kWidth, 500);
    QCOMPARE(chart.sizeHint().height(), 224);
    QCOMPARE(chart.maximumHeight(), 224);
}

void TestCashTrendChart::valueLabelsAreDrawnAsTheirText_data()
{
    // Each row names the data, a label that must be drawn, and a different wording of the same
    // value that must not be drawn.
    QTest::addColumn<QList<qint64>>("cedis");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("notLabel");
    // The largest day sets the axis: up to 1000 in steps of 200, so 800 reads in full.
    QTest::addRow("999 in full below a thousand")
        << QList<qint64>{0, 300, 999, 450} << u"GH\u20B5 800"_s << u"GH\u20B5 0.8k"_s;
    // The same data as the row above: the axis top at 1000 must read 1k, not 1000.
    QTest::addRow("a thousand as 1k")
        << QList<qint64>{0, 300, 999, 450} << u"GH\u20B5 1k"_s << u"GH\u20B5 1000"_s;
    // Up to 1500 in steps of 500: the top line reads 2k, rounded.
    QTest::addRow("1500 as 2k") << QList<qint64>{200, 1500, 700} << u"GH\u20B5 2k"_s
                                << u"GH\u20B5 1.5k"_s;
}

// What is on screen at a label's place is exactly its text in 11 px type, right-aligned in the
// 64 px column; a label in another form would differ in width and shape.
void TestCashTrendChart::valueLabelsAreDrawnAsTheirText()
{
    QFETCH(QList<qint64>, cedis);
    QFETCH(QString, label);
    QFETCH(QString, notLabel);
    const Rendered rendered(cedis);
    const std::optional<CashTrendChart::Label> shown = rendered.valueLabel(label);
    QVERIFY2(shown, qPrintable(label));
    // The label must sit wholly inside the 64 px value column on the left.
    QVERIFY(shown->rect.right() < 64);
    QVERIFY(hasInk(rendered.image, shown->rect));
    const QImage drawn = rendered.image.copy(shown->rect);
    // Zero differing pixels against the redrawn text, and more than 10 against the other wording,
    // shows that the comparison can tell the two forms apart.
    QCOMPARE(differingPixels(drawn, rendered.expected(*shown)), 0);
    CashTrendChart::Label other = *shown;
    other.text = notLabel;
    QVERIFY(differingPixels(drawn, rendered.expected(other)) > 10);
}

// With 1500 as the largest day the axis tops out at 2k. The topmost series pixel in the peak's
// column must lie within 2 px of that label's vertical centre.
void TestCashTrendChart::peakReachesItsGridLine()
{
    const Rendered rendered({200, 1500, 700});
    const std::optional<CashTrendChart::Label> top = rendered.valueLabel(u"GH\u20B5 2k"_s);
    QVERIFY(top);
    const QPointF peak = rendered.chart.pointPosition(1);
    const QList<int> rows = rendered.seriesRows(int(peak.x()));
    QVERIFY(!rows.isEmpty());
    QVERIFY2(
        std::abs(rows.constFirst() - top->rect.center().y()) <= 2,
        qPrintable(
            u"line top %1, label centre %2"_s.arg(rows.constFirst()).arg(top->rect.center().y())));
}

// Between a quiet day and a busy one the line dips nowhere under the zero line.
void TestCashTrendChart::quietDaysAreNeverDrawnBelowZero()
{
    // The zero line's row is taken from the centre of the "GH₵ 0" label. Allowing for a 2 px line,
    // no column between the first and the last point may carry series colour below it.
    const Rendered rendered({0, 0, 900, 0, 0, 850, 0});
    const std::optional<CashTrendChart::Label> zero = rendered.valueLabel(u"GH\u20B5 0"_s);
    QVERIFY(zero);
    const int zeroRow = zero->rect.center().y();
    const int lineWidth = 2;
    const int left = int(rendered.chart.pointPosition(0).x());
    const int right = int(rendered.chart.pointPosition(6).x());
    int seriesColumns = 0;
    for (int x = left; x <= right; ++x) {
        const QList<int> rows = rendered.seriesRows(x);
        if (rows.isEmpty())
            continue;
        ++seriesColumns;
        QVERIFY2(rows.constLast() <= zeroRow + lineWidth,
                 qPrintable(u"x %1 drawn at row %2 under zero at %3"_s.arg(x)
                                .arg(rows.constLast())
                                .arg(zeroRow)));
    }
    // More than half the columns must show the series colour, so the check above cannot pass
    // merely because the line was never found.
    QVERIFY(seriesColumns > (right - left) / 2);
}

void TestCashTrendChart::dateLabelsKeepTheirDistance()
{
    // Thirty equal days: the labels must be thinned to between 4 and 29, start at the first day,
    // keep their centres at least 32 px apart without overlapping, and each be drawn.
    QList<qint64> cedis(30, 100);
    const Rendered rendered(cedis);
    const QList<CashTrendChart::Label> labels = rendered.chart.dateLabels();
    QVERIFY(labels.size() > 3);
    QVERIFY(labels.size() < 30);
    QCOMPARE(labels.constFirst().text, formatShortDate(u"2026-03-01"_s));
    for (qsizetype i = 1; i < labels.size(); ++i) {
        QVERIFY(labels.at(i).rect.center().x() - labels.at(i - 1).rect.center().x() >= 32);
        QVERIFY(labels.at(i).rect.left() > labels.at(i - 1).rect.right());
    }
    for (const CashTrendChart::Label &label : labels)
        QVERIFY2(hasInk(rendered.image, label.rect), qPrintable(label.text));
}

void TestCashTrendChart::toolTipNamesTheDayUnderThePointer()
{
    // The image is rendered from the first points, but setPoints replaces them. The tip is read
    // from the chart's current points, so 123,456 pesewas shows as GH₵ 1,234.56.
    Rendered rendered({10, 1234, 20});
    rendered.chart.setPoints(
        {{u"2026-03-01"_s, 1000}, {u"2026-03-02"_s, 123'456}, {u"2026-03-03"_s, 2000}});
    const QPointF middle = rendered.chart.pointPosition(1);
    const std::optional<QString> tip
        = rendered.chart.toolTipAt(QPoint(int(middle.x()) + 3, int(middle.y()) + 20));
    QVERIFY(tip);
    QVERIFY(tip->contains(formatShortDate(u"2026-03-02"_s)));
    QVERIFY(tip->contains(u"Inflows"_s));
    QVERIFY(tip->contains(u"GH\u20B5 1,234.56"_s));
    QVERIFY(!rendered.chart.toolTipAt(QPoint(2, 2)));
}

QTEST_MAIN(TestCashTrendChart)
#include "tst_cashtrendchart.moc"
