/*
 * Draws a small legend: a line in the chart series colour followed by the inflows name, sized to
 * fit both exactly.
 */
#include "reports/trendlegend.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"
#include "reports/overviewrules.h"

#include <QFontMetrics>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr double kType = 12;
constexpr int kSwatch = 14;
constexpr int kGap = 6;
constexpr int kLegendHeight = 20;

} // namespace

TrendLegend::TrendLegend(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"trendLegend"_s);
    setAccessibleName(kInflowsName.toString());
    // A fixed policy keeps the widget at sizeHint, which is measured from the same font and text
    // that paintEvent draws.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TrendLegend::sizeHint() const
{
    const QFontMetrics metrics(sizes::themeFont(this, kType));
    // Width is the swatch plus the gap, scaled by sizes::px, plus the text's advance. paintEvent
    // starts the text at the same offset, so the two must change together.
    return {sizes::px(this, kSwatch + kGap) + metrics.horizontalAdvance(kInflowsName.toString()),
            sizes::px(this, kLegendHeight)};
}

void TrendLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    painter.setPen(QPen(Theme::chartSeries(), sizes::px(this, 2), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(1, middle), QPointF(sizes::px(this, kSwatch) - 1, middle));
    painter.setFont(sizes::themeFont(this, kType));
    painter.setPen(Theme::mutedText());
    painter.drawText(rect().adjusted(sizes::px(this, kSwatch + kGap), 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     kInflowsName.toString());
}

} // namespace tamrik

#include "moc_trendlegend.cpp"
