#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tamrik {

// One of our own stroke icons (core/ui/icons/<name>.svg, 24 × 24), drawn in the given colour
// (muted text by default). An unknown name gives a null icon.
QIcon icon(const QString &name, const QColor &color = QColor());
// The same icon drawn at each size it is shown at, and kept: for icons whose size follows the
// zoom. Below smallestDrawn it is drawn at that size and scaled down.
QIcon iconAtEverySize(const QString &name, const QColor &color, int smallestDrawn);

// The same icon as a pixmap of sizePx × sizePx logical pixels for the device pixel ratio given.
QPixmap iconPixmap(const QString &name, int sizePx, const QColor &color, qreal devicePixelRatio);

} // namespace tamrik
