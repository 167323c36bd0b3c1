/*
 * Draws daily inflows as one smoothed line in a plot area inset from the widget edges, with a
 * label column on the left and a date band below. Point positions, value labels and date labels
 * are all recomputed from the current points and size on every call, so setPoints only stores the
 * list and schedules a repaint. The value scale comes from valueTicks applied to the largest daily
 * amount in cedis. Date labels are thinned by spacedLabels, and a tooltip event picks the point
 * nearest the pointer along x.
 */
#include "reports/cashtrendchart.h"

#include "core/formats.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "reports/overviewrules.h"
#include "reports/trendaxis.h"
#include "reports/trendcurve.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Sizes in unscaled pixels; each goes through sizes::px before use, and the label type size goes
// through sizes::themeFont.
constexpr int kHeight = 224;
constexpr int kMinimumWidth = 240;
constexpr int kLabelColumn = 64;
constexpr double kLabelType = 11;
constexpr int kMinDateSpacing = 32;
constexpr int kLineWidth = 2;
constexpr int kTopInset = 8;
constexpr int kRightInset = 8;
constexpr int kDateBand = 22;
constexpr int kLabelGap = 8;

// Amounts are held in pesewas, and dividing by 100 gives cedis, so 12550 pesewas plots as 125.5.
double cedisOf(const TrendPoint &point)
{
    return double(point.inflowPesewas) / 100;
}

// The largest value starts at 0, so an empty list or all-zero days give valueTicks a largest value
// of 0.
ValueTicks ticksOf(const QList<TrendPoint> &points)
{
    double largest = 0;
    for (const TrendPoint &point : points)
        largest = std::max(largest, cedisOf(point));
    return valueTicks(largest);
}

} // namespace

CashTrendChart::CashTrendChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"cashTrendChart"_s);
    setAccessibleName(kInflowsName.toString());
    setMouseTracking(true);
    sizes::setFixedHeight(this, kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CashTrendChart::setPoints(const QList<TrendPoint> &points)
{
    m_points = points;
    update();
}

QSize CashTrendChart::sizeHint() const
{
    return {sizes::px(this, kMinimumWidth * 2), sizes::px(this, kHeight)};
}

QSize CashTrendChart::minimumSizeHint() const
{
    return {sizes::px(this, kMinimumWidth), sizes::px(this, kHeight)};
}

QRectF CashTrendChart::plotArea() const
{
    const QRectF area = rect();
    return area.adjusted(sizes::px(this, kLabelColumn),
                         sizes::px(this, kTopInset),
                         -sizes::px(this, kRightInset),
                         -sizes::px(this, kDateBand));
}

QList<QPointF> CashTrendChart::pointPositions() const
{
    const QRectF plot = plotArea();
    const double top = ticksOf(m_points).top;
    QList<QPointF> positions;
    const qsizetype count = m_points.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Points spread evenly from the left edge to the right edge. With 5 points on a plot 400
        // wide starting at x 64, point 2 sits at 64 + 400·2/4 = 264. A single point goes to the
        // centre, which avoids dividing by count − 1 = 0.
        const double x = count == 1 ? plot.center().x()
                                    : plot.left() + plot.width() * double(i) / double(count - 1);
        // y grows downward, so a value equal to the top tick lands on the plot's top edge and 0
        // lands on its bottom.
        const double y = plot.bottom() - plot.height() * cedisOf(m_points.at(i)) / top;
        positions.append({x, y});
    }
    return positions;
}

QPointF CashTrendChart::pointPosition(qsizetype index) const
{
    return pointPositions().value(index);
}

QList<CashTrendChart::Label> CashTrendChart::valueLabels() const
{
    const ValueTicks ticks = ticksOf(m_points);
    const QRectF plot = plotArea();
    const QFontMetrics metrics(sizes::themeFont(this, kLabelType));
    // Value labels are right-aligned to a line one label gap left of the plot, and vertically
    // centred on their grid line.
    const int right = int(plot.left()) - sizes::px(this, kLabelGap);
    QList<Label> labels;
    for (const double value : ticks.values) {
        const QString text = cediLabel(value);
        const int y = int(std::lround(plot.bottom() - plot.height() * value / ticks.top));
        const int width = metrics.horizontalAdvance(text);
        labels.append(
            {text, QRect(right - width, y - metrics.height() / 2, width, metrics.height())});
    }
    return labels;
}

QList<CashTrendChart::Label> CashTrendChart::dateLabels() const
{
    const QFontMetrics metrics(sizes::themeFont(this, kLabelType));
    const QList<QPointF> positions = pointPositions();
    QList<QString> texts;
    QList<double> centres;
    QList<double> widths;
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        texts.append(formatShortDate(m_points.at(i).date));
        centres.append(positions.at(i).x());
        widths.append(metrics.horizontalAdvance(texts.constLast()));
    }
    const int top = int(plotArea().bottom()) + sizes::px(this, kLabelGap) / 2;
    QList<Label> labels;
    // spacedLabels yields the indices of the dates to keep, from their centres, widths, the
    // minimum spacing and the gap; only those dates get a label.
    for (const qsizetype i : spacedLabels(
             centres, widths, sizes::px(this, kMinDateSpacing), sizes::px(this, kLabelGap))) {
        const int width = int(widths.at(i));
        labels.append(
            {texts.at(i),
             QRect(int(std::lround(centres.at(i))) - width / 2, top, width, metrics.height())});
    }
    return labels;
}

std::optional<qsizetype> CashTrendChart::nearestPoint(QPoint position) const
{
    const QList<QPointF> positions = pointPositions();
    // The hit area is the plot widened by one pixel on each side, so a pointer on the very edge
    // still finds a point.
    if (positions.isEmpty() || !plotArea().adjusted(-1, -1, 1, 1).contains(position))
        return std::nullopt;
    // Only horizontal distance counts, so any height inside the plot picks the day in that column.
    const auto nearest = std::ranges::min_element(
        positions, {}, [position](const QPointF &p) { return std::abs(p.x() - position.x()); });
    return nearest - positions.begin();
}

std::optional<QString> CashTrendChart::toolTipAt(QPoint position) const
{
    const std::optional<qsizetype> index = nearestPoint(position);
    if (!index)
        return std::nullopt;
    const TrendPoint &point = m_points.at(*index);
    // The cedi value is rounded back to whole pesewas for formatAmount.
    const qint64 pesewas = std::llround(cedisOf(point) * 100);
    return u"<b>%1</b><br>%2&nbsp;&nbsp;GH\u20B5 %3"_s.arg(
        formatShortDate(point.date), kInflowsName.toString(), formatAmount(pesewas));
}

bool CashTrendChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const std::optional<QString> text = toolTipAt(help->pos()))
            QToolTip::showText(help->globalPos(), *text, this);
        else
            QToolTip::hideText();
        // The tooltip event is always consumed; off the plot, any tooltip being shown is hidden.
        return true;
    }
    return QWidget::event(event);
}

void CashTrendChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(sizes::themeFont(this, kLabelType));
    const QRectF plot = plotArea();

    for (const Label &label : valueLabels()) {
        // Each grid line runs through its label's centre plus half a pixel, so the one-pixel
        // antialiased line falls on a single pixel row.
        const double y = label.rect.center().y() + 0.5;
        painter.setPen(QPen(Theme::line(), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::mutedText());
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    painter.setPen(Theme::mutedText());
    for (const Label &label : dateLabels())
        painter.drawText(label.rect, Qt::AlignCenter, label.text);

    // When monotoneCurve returns no segments, painting stops after the labels.
    const QList<CurveSegment> segments = monotoneCurve(pointPositions());
    if (segments.isEmpty())
        return;
    QPainterPath path(segments.constFirst().start);
    for (const CurveSegment &segment : segments)
        path.cubicTo(segment.control1, segment.control2, segment.end);
    painter.setPen(QPen(Theme::chartSeries(),
                        sizes::px(this, kLineWidth),
                        Qt::SolidLine,
                        Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace tamrik

#include "moc_cashtrendchart.cpp"
