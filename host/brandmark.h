#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tamrik {

// The brand mark, three stacked gold bars drawn as strokes, in a 128 x 84 design-pixel box.
inline constexpr double kBrandMarkWidth = 128;
inline constexpr double kBrandMarkHeight = 84;
inline const QColor kBrandGold = QColor(0xc8, 0xa5, 0x5a);

// Draws the mark scaled to fill target.
void paintBrandMark(QPainter &painter, const QRectF &target, const QColor &color = kBrandGold);

} // namespace tamrik
