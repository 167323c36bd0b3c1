#pragma once

#include <QString>

#include <array>

namespace tamrik {

// The zoom factors of the whole window, in order.
inline constexpr std::array kZoomLevels{0.8, 0.9, 1.0, 1.1, 1.25, 1.5};
inline constexpr double kActualSize = 1.0;

bool isZoomLevel(double factor);
// One level up or down, stopping at 1.5 and 0.8.
double zoomedIn(double factor);
double zoomedOut(double factor);
// The status bar's "Zoom 125%"; empty at actual size.
QString zoomStatusText(double factor);

} // namespace tamrik
