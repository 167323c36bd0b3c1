/*
 * Sets the zoom first, then the style sheet, which reads the zoomed sizes from the theme.
 */
#include "core/frame/applyzoom.h"

#include <QApplication>

#include "core/ui/theme.h"

namespace tamrik {

void applyZoom(double factor)
{
    Theme::setZoom(factor);
    qApp->setStyleSheet(Theme::styleSheet());
}

} // namespace tamrik
