#pragma once

#include <QList>
#include <QPointF>

namespace tamrik {

// One piece of a curve: a cubic Bézier from start to end through two control points.
struct CurveSegment
{
    QPointF start;
    QPointF control1;
    QPointF control2;
    QPointF end;

    // The point at t in [0, 1].
    QPointF at(double t) const;
};

// A smooth curve through the points (x increasing) that keeps monotone: between two neighbours it
// never rises above the higher or falls below the lower, so a day of no receipts is never drawn
// below zero. Fewer than two points give no segments.
QList<CurveSegment> monotoneCurve(const QList<QPointF> &points);

} // namespace tamrik
