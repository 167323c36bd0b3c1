/*
 * Draws a rounded block in a slightly lightened line colour at a fixed zoomed height across the
 * available width. The static paint lets other code draw the same block into any rectangle at a
 * given zoom.
 */
#include "core/ui/skeleton.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QPainter>

namespace tamrik {

namespace {
constexpr int kRadius = 6;
}

Skeleton::Skeleton(int designHeight, QWidget *parent)
    : QWidget(parent)
{
    sizes::setFixedHeight(this, designHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Loading…"));
}

void Skeleton::paint(QPainter &painter, const QRectF &rect, double zoom)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::line().lighter(104));
    // The corner radius scales with the zoom as well: 6 design pixels at zoom 1.5 give a radius of
    // 9.
    const int radius = Theme::px(kRadius, zoom);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void Skeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), sizes::zoomOf(this));
}

} // namespace tamrik

#include "moc_skeleton.cpp"
