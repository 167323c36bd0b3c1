#include "core/ui/skeleton.h"

#include "core/ui/theme.h"

#include <QPainter>

namespace tamrik {

Skeleton::Skeleton(int designHeight, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(Theme::px(designHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Loading…"));
}

void Skeleton::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::line().lighter(104));
    painter.drawRoundedRect(rect, Theme::px(6), Theme::px(6));
    painter.restore();
}

void Skeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace tamrik
