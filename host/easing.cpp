#include "host/easing.h"

#include <QPointF>

namespace tamrik {

// Builds the CSS ease curve as one cubic Bézier from (0,0) to (1,1) with control points (0.25,0.1)
// and (0.25,1).
QEasingCurve cssEase()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace tamrik
