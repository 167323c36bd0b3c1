#include "reports/trendcurve.h"

#include <algorithm>
#include <cmath>

namespace tamrik {

namespace {

double signOf(double value)
{
    return value < 0 ? -1.0 : 1.0;
}

// The tangent at an inner point from the secants on either side, limited so that the Hermite
// piece on each side stays within its two ends (after Fritsch and Carlson, in Steffen's form).
double innerTangent(QPointF before, QPointF at, QPointF after)
{
    const double h0 = at.x() - before.x();
    const double h1 = after.x() - at.x();
    const double s0 = h0 != 0 ? (at.y() - before.y()) / h0 : 0;
    const double s1 = h1 != 0 ? (after.y() - at.y()) / h1 : 0;
    if (s0 * s1 <= 0)
        return 0;
    const double p = (s0 * h1 + s1 * h0) / (h0 + h1);
    return (signOf(s0) + signOf(s1)) * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(p)});
}

// The tangent at an end, from the secant of its piece and the tangent at the other end.
double endTangent(QPointF from, QPointF to, double otherTangent)
{
    const double h = to.x() - from.x();
    if (h == 0)
        return otherTangent;
    return (3 * (to.y() - from.y()) / h - otherTangent) / 2;
}

} // namespace

QPointF CurveSegment::at(double t) const
{
    const double u = 1 - t;
    return u * u * u * start + 3 * u * u * t * control1 + 3 * u * t * t * control2
           + t * t * t * end;
}

QList<CurveSegment> monotoneCurve(const QList<QPointF> &points)
{
    const qsizetype count = points.size();
    if (count < 2)
        return {};
    QList<double> tangents(count, 0.0);
    for (qsizetype i = 1; i + 1 < count; ++i)
        tangents[i] = innerTangent(points.at(i - 1), points.at(i), points.at(i + 1));
    if (count == 2) {
        const double h = points.at(1).x() - points.at(0).x();
        const double secant = h != 0 ? (points.at(1).y() - points.at(0).y()) / h : 0;
        tangents[0] = tangents[1] = secant;
    } else {
        tangents[0] = endTangent(points.at(0), points.at(1), tangents.at(1));
        tangents[count - 1]
            = endTangent(points.at(count - 1), points.at(count - 2), tangents.at(count - 2));
    }
    QList<CurveSegment> segments;
    segments.reserve(count - 1);
    for (qsizetype i = 0; i + 1 < count; ++i) {
        const QPointF a = points.at(i);
        const QPointF b = points.at(i + 1);
        const double third = (b.x() - a.x()) / 3;
        segments.append({a,
                         {a.x() + third, a.y() + tangents.at(i) * third},
                         {b.x() - third, b.y() - tangents.at(i + 1) * third},
                         b});
    }
    return segments;
}

} // namespace tamrik
