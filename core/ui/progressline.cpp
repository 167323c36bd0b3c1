/*
 * Paints a pill-shaped track in the line colour and, over it, an accent bar whose width follows
 * the clamped percentage.
 */
#include "core/ui/progressline.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

ProgressLine::ProgressLine(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("progressLine"));
    // Goes through sizes, so the height is applied again when the window's zoom changes.
    sizes::setFixedHeight(this, kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressLine::setFilledPercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Repaints only on a real change; a value of 150 is first clamped to 100.
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

void ProgressLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    // A radius of half the height gives fully round ends.
    const qreal radius = track.height() / 2.0;
    painter.setBrush(Theme::line());
    painter.drawRoundedRect(track, radius, radius);
    if (m_percent == 0)
        return;
    QRectF filled = track;
    // The height is the floor, so small shares stay round: on an 8 px high, 200 px wide bar, 2%
    // gives 4 px, which is raised to 8.
    filled.setWidth(std::max(track.height(), track.width() * m_percent / 100.0));
    painter.setBrush(Theme::accent());
    painter.drawRoundedRect(filled, radius, radius);
}

} // namespace tamrik

#include "moc_progressline.cpp"
