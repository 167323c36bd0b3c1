/*
 * Steps and formats the window zoom along the sorted kZoomLevels table.
 */
#include "core/shell/zoom.h"

#include <QtMath>

#include <algorithm>

namespace tamrik {

bool isZoomLevel(double factor)
{
    return std::find(kZoomLevels.begin(), kZoomLevels.end(), factor) != kZoomLevels.end();
}

double zoomedIn(double factor)
{
    // upper_bound finds the first level above factor, so 1.2 goes to 1.25; past 1.5 it reaches the
    // end and 1.5 is kept.
    const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), factor);
    return next == kZoomLevels.end() ? kZoomLevels.back() : *next;
}

double zoomedOut(double factor)
{
    // lower_bound finds the first level not below factor, and the one before it is the next
    // smaller, so 1.2 gives 1.1.
    const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), factor);
    return next == kZoomLevels.begin() ? kZoomLevels.front() : *(next - 1);
}

QString zoomStatusText(double factor)
{
    if (factor == kActualSize)
        return {};
    return QStringLiteral("Zoom %1%").arg(qRound(factor * 100));
}

} // namespace tamrik
