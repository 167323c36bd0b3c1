#include "host/brandmark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tamrik {

namespace {
// The mark's own units: a 512 x 336 box, strokes 21 units wide.
constexpr double kUnitsWide = 512;
constexpr double kUnitsHigh = 336;
constexpr double kStroke = 21;

// A gold bar seen from the front: a trapezoid wider at its base.
QPolygonF bar(double baseLeft, double baseRight, double baseY, double inset, double height)
{
    return QPolygonF({QPointF(baseLeft, baseY),
                      QPointF(baseRight, baseY),
                      QPointF(baseRight - inset, baseY - height),
                      QPointF(baseLeft + inset, baseY - height),
                      QPointF(baseLeft, baseY)});
}
} // namespace

void paintBrandMark(QPainter &painter, const QRectF &target, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / kUnitsWide, target.height() / kUnitsHigh);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(bar(40, 240, 284, 40, 100));
    painter.drawPolygon(bar(272, 472, 284, 40, 100));
    painter.drawPolygon(bar(156, 356, 152, 40, 100));
    painter.restore();
}

} // namespace tamrik
