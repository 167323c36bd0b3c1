#pragma once

#include <QColor>
#include <QString>

#include "core/ui/theme.h"

class QAbstractButton;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

namespace tamrik {

// A size in design pixels: a theme token, or a widget's own named constant.
struct DesignSize
{
    constexpr DesignSize(Extent extent)
        : pixels(int(extent))
    {}
    constexpr DesignSize(Space space)
        : pixels(int(space))
    {}
    constexpr DesignSize(double designPixels)
        : pixels(designPixels)
    {}
    double pixels;
};

namespace sizes {

// Sizes that code sets on widgets and layouts. Each helper keeps the design size on the object
// and applies it at the zoom of the object's window; Appearance applies them again when a widget
// is first polished and when the zoom changes, so an open screen follows the zoom as it is.

double zoomOf(const QWidget *widget);
// A design size at the zoom of the widget's window, for painting and size hints.
int px(const QWidget *widget, DesignSize size);
QFont themeFont(const QWidget *widget, double designPixels, QFont::Weight weight = QFont::Normal);

void setMargins(
    QLayout *layout, DesignSize left, DesignSize top, DesignSize right, DesignSize bottom);
void setMargins(QLayout *layout, DesignSize all);
void setMargins(
    QWidget *widget, DesignSize left, DesignSize top, DesignSize right, DesignSize bottom);
void setSpacing(QLayout *layout, Space spacing);
void setSpacing(QGridLayout *layout, Space horizontal, Space vertical);
void addGap(QBoxLayout *layout, Space gap);
void setRowMinimumHeight(QGridLayout *layout, int row, Space height);

void setFixedWidth(QWidget *widget, DesignSize width);
void setFixedHeight(QWidget *widget, DesignSize height);
void setFixedSize(QWidget *widget, DesignSize width, DesignSize height);
void setMinimumWidth(QWidget *widget, DesignSize width);
void setMinimumHeight(QWidget *widget, DesignSize height);
void setMaximumWidth(QWidget *widget, DesignSize width);
void setMaximumHeight(QWidget *widget, DesignSize height);
void setIconSize(QAbstractButton *button, DesignSize size);
void setTextMargins(QLineEdit *edit, DesignSize right);
// Shows one of our icons as the label's picture, drawn again at each zoom.
void showIcon(QLabel *label, const QString &name, DesignSize size, const QColor &color);

// Applies the recorded sizes of the widget and of its layouts at a zoom.
void applySizes(QWidget *widget, double zoom);
// Marks a window with the zoom its widgets are sized for.
void setWindowZoom(QWidget *window, double zoom);

} // namespace sizes
} // namespace tamrik
