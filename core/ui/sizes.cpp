/*
 * Keeps layout and widget sizes in design units so they can be scaled again when a window's zoom
 * changes. Each setter stores the design value in a dynamic property on the object and also
 * applies it at the current zoom. applySizes later reads those properties back and applies them at
 * a new zoom. The zoom itself is a property on the top-level window; zoomOf reads it and gives 1.0
 * when it is absent.
 */
#include "core/ui/sizes.h"

#include "core/ui/icon.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QWidget>

namespace tamrik::sizes {

namespace {

// Dynamic properties holding design sizes; each is applied again by applySizes.
constexpr char kWindowZoom[] = "tamrikZoom";
constexpr char kMargins[] = "tamrikMargins";
constexpr char kSpacing[] = "tamrikSpacing";
constexpr char kGridSpacing[] = "tamrikGridSpacing";
// Maps a spacer's address, written as a decimal string, to its Space value.
constexpr char kGaps[] = "tamrikGaps";
// Maps a row number, written as a string, to its Space value.
constexpr char kRowHeights[] = "tamrikRowHeights";
constexpr char kFixedWidth[] = "tamrikFixedWidth";
constexpr char kFixedHeight[] = "tamrikFixedHeight";
constexpr char kMinimumWidth[] = "tamrikMinimumWidth";
constexpr char kMinimumHeight[] = "tamrikMinimumHeight";
constexpr char kMaximumWidth[] = "tamrikMaximumWidth";
constexpr char kMaximumHeight[] = "tamrikMaximumHeight";
constexpr char kIconSize[] = "tamrikIconSize";
constexpr char kIcon[] = "tamrikIcon";
constexpr char kTextMargin[] = "tamrikTextMargin";
constexpr char kIconColor[] = "tamrikIconColor";

// A layout not yet set on a widget has no parentWidget, so it is sized at zoom 1.0 until
// applySizes reaches it.
double zoomOfLayout(const QLayout *layout)
{
    return zoomOf(layout->parentWidget());
}

// Stored as a list in left, top, right, bottom order, the order marginsAt reads.
QVariant marginsValue(DesignSize left, DesignSize top, DesignSize right, DesignSize bottom)
{
    return QVariantList{left.pixels, top.pixels, right.pixels, bottom.pixels};
}

// A missing entry reads as 0, which gives a zero margin on that side.
QMargins marginsAt(const QVariant &value, double zoom)
{
    const QVariantList sides = value.toList();
    return {Theme::px(sides.value(0).toDouble(), zoom),
            Theme::px(sides.value(1).toDouble(), zoom),
            Theme::px(sides.value(2).toDouble(), zoom),
            Theme::px(sides.value(3).toDouble(), zoom)};
}

// An unset property converts to 0, so callers test isValid first.
int pxOf(const QObject *object, const char *name, double zoom)
{
    return Theme::px(object->property(name).toDouble(), zoom);
}

void applyLayout(QLayout *layout, double zoom)
{
    if (const QVariant margins = layout->property(kMargins); margins.isValid())
        layout->setContentsMargins(marginsAt(margins, zoom));
    if (layout->property(kSpacing).isValid())
        layout->setSpacing(pxOf(layout, kSpacing, zoom));
    auto *grid = qobject_cast<QGridLayout *>(layout);
    // The point's x is the horizontal spacing and its y the vertical, as the grid overload of
    // setSpacing stores them.
    if (const QVariant spacing = layout->property(kGridSpacing); grid && spacing.isValid()) {
        grid->setHorizontalSpacing(Theme::px(spacing.toPoint().x(), zoom));
        grid->setVerticalSpacing(Theme::px(spacing.toPoint().y(), zoom));
    }
    if (const QVariant rows = layout->property(kRowHeights); grid && rows.isValid()) {
        const QVariantMap heights = rows.toMap();
        // Keys are strings: the key "2" turns back into row 2 through toInt.
        for (auto it = heights.cbegin(); it != heights.cend(); ++it)
            grid->setRowMinimumHeight(it.key().toInt(), Theme::px(it.value().toInt(), zoom));
    }
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (const QVariant gaps = layout->property(kGaps); box && gaps.isValid()) {
        // Keyed by the spacer's address: a spacer item is no QObject to carry a property.
        const QVariantMap heights = gaps.toMap();
        for (int i = 0; i < layout->count(); ++i) {
            QSpacerItem *spacer = layout->itemAt(i)->spacerItem();
            // The key is built before the null test; items that are not spacers are then skipped
            // by that test.
            const QString key = QString::number(quintptr(spacer));
            if (spacer == nullptr || !heights.contains(key))
                continue;
            const int size = Theme::px(heights.value(key).toInt(), zoom);
            // In a horizontal box the gap is a width and in a vertical one a height; the other
            // side stays 0 with a Minimum policy.
            const bool across = box->direction() == QBoxLayout::LeftToRight
                                || box->direction() == QBoxLayout::RightToLeft;
            spacer->changeSize(across ? size : 0,
                               across ? 0 : size,
                               across ? QSizePolicy::Fixed : QSizePolicy::Minimum,
                               across ? QSizePolicy::Minimum : QSizePolicy::Fixed);
        }
        // changeSize alone does not make the layout lay itself out again, so the layout is
        // invalidated after the pass.
        layout->invalidate();
    }
}

} // namespace

// Every widget reads its window's zoom, so one property on the top-level window governs the whole
// tree. A null widget or an unset property gives 1.0.
double zoomOf(const QWidget *widget)
{
    if (widget == nullptr)
        return 1.0;
    const QVariant zoom = widget->window()->property(kWindowZoom);
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

int px(const QWidget *widget, DesignSize size)
{
    return Theme::px(size.pixels, zoomOf(widget));
}

QFont themeFont(const QWidget *widget, double designPixels, QFont::Weight weight)
{
    return Theme::font(designPixels, zoomOf(widget), weight);
}

void setMargins(
    QLayout *layout, DesignSize left, DesignSize top, DesignSize right, DesignSize bottom)
{
    layout->setProperty(kMargins, marginsValue(left, top, right, bottom));
    // Applied through the stored value, so the first use and every later rescale take the same
    // path.
    layout->setContentsMargins(marginsAt(layout->property(kMargins), zoomOfLayout(layout)));
}

void setMargins(QLayout *layout, DesignSize all)
{
    setMargins(layout, all, all, all, all);
}

void setMargins(
    QWidget *widget, DesignSize left, DesignSize top, DesignSize right, DesignSize bottom)
{
    widget->setProperty(kMargins, marginsValue(left, top, right, bottom));
    widget->setContentsMargins(marginsAt(widget->property(kMargins), zoomOf(widget)));
}

void setSpacing(QLayout *layout, Space spacing)
{
    // Stored as the enum's integer, which applyLayout later hands to Theme::px as a plain number.
    layout->setProperty(kSpacing, int(spacing));
    layout->setSpacing(Theme::px(spacing, zoomOfLayout(layout)));
}

void setSpacing(QGridLayout *layout, Space horizontal, Space vertical)
{
    layout->setProperty(kGridSpacing, QPoint(int(horizontal), int(vertical)));
    layout->setHorizontalSpacing(Theme::px(horizontal, zoomOfLayout(layout)));
    layout->setVerticalSpacing(Theme::px(vertical, zoomOfLayout(layout)));
}

void addGap(QBoxLayout *layout, Space gap)
{
    layout->addSpacing(Theme::px(gap, zoomOfLayout(layout)));
    QVariantMap gaps = layout->property(kGaps).toMap();
    // addSpacing appends, so the last item is the spacer just added.
    QSpacerItem *spacer = layout->itemAt(layout->count() - 1)->spacerItem();
    // Keyed by address because a spacer can carry no property; applyLayout matches items by the
    // same key.
    gaps.insert(QString::number(quintptr(spacer)), int(gap));
    layout->setProperty(kGaps, gaps);
}

void setRowMinimumHeight(QGridLayout *layout, int row, Space height)
{
    QVariantMap heights = layout->property(kRowHeights).toMap();
    // setRowMinimumHeight(grid, 2, h) stores {"2": h}, so calling it again for row 2 replaces that
    // entry.
    heights.insert(QString::number(row), int(height));
    layout->setProperty(kRowHeights, heights);
    layout->setRowMinimumHeight(row, Theme::px(height, zoomOfLayout(layout)));
}

void setFixedWidth(QWidget *widget, DesignSize width)
{
    // This setter and the ones below record the design pixels before setting the real size, so
    // applySizes can do it again.
    widget->setProperty(kFixedWidth, width.pixels);
    widget->setFixedWidth(px(widget, width));
}

void setFixedHeight(QWidget *widget, DesignSize height)
{
    widget->setProperty(kFixedHeight, height.pixels);
    widget->setFixedHeight(px(widget, height));
}

void setFixedSize(QWidget *widget, DesignSize width, DesignSize height)
{
    setFixedWidth(widget, width);
    setFixedHeight(widget, height);
}

void setMinimumWidth(QWidget *widget, DesignSize width)
{
    widget->setProperty(kMinimumWidth, width.pixels);
    widget->setMinimumWidth(px(widget, width));
}

void setMinimumHeight(QWidget *widget, DesignSize height)
{
    widget->setProperty(kMinimumHeight, height.pixels);
    widget->setMinimumHeight(px(widget, height));
}

void setMaximumWidth(QWidget *widget, DesignSize width)
{
    widget->setProperty(kMaximumWidth, width.pixels);
    widget->setMaximumWidth(px(widget, width));
}

void setMaximumHeight(QWidget *widget, DesignSize height)
{
    widget->setProperty(kMaximumHeight, height.pixels);
    widget->setMaximumHeight(px(widget, height));
}

void setIconSize(QAbstractButton *button, DesignSize size)
{
    button->setProperty(kIconSize, size.pixels);
    button->setIconSize(QSize(px(button, size), px(button, size)));
}

void setTextMargins(QLineEdit *edit, DesignSize right)
{
    edit->setProperty(kTextMargin, right.pixels);
    edit->setTextMargins(0, 0, px(edit, right), 0);
}

void showIcon(QLabel *label, const QString &name, DesignSize size, const QColor &color)
{
    // The name, colour and size are kept so applySizes can redraw the pixmap at a new zoom.
    label->setProperty(kIcon, name);
    label->setProperty(kIconColor, color);
    label->setProperty(kIconSize, size.pixels);
    label->setPixmap(iconPixmap(name, px(label, size), color, label->devicePixelRatioF()));
}

// Applies again only the sizes recorded by the setters above, on this widget, its layout and every
// layout nested in it. Child widgets are not visited, so callers must call it for each one.
void applySizes(QWidget *widget, double zoom)
{
    if (widget->property(kMargins).isValid())
        widget->setContentsMargins(marginsAt(widget->property(kMargins), zoom));
    if (widget->property(kFixedWidth).isValid())
        widget->setFixedWidth(pxOf(widget, kFixedWidth, zoom));
    if (widget->property(kFixedHeight).isValid())
        widget->setFixedHeight(pxOf(widget, kFixedHeight, zoom));
    if (widget->property(kMinimumWidth).isValid())
        widget->setMinimumWidth(pxOf(widget, kMinimumWidth, zoom));
    if (widget->property(kMinimumHeight).isValid())
        widget->setMinimumHeight(pxOf(widget, kMinimumHeight, zoom));
    if (widget->property(kMaximumWidth).isValid())
        widget->setMaximumWidth(pxOf(widget, kMaximumWidth, zoom));
    if (widget->property(kMaximumHeight).isValid())
        widget->setMaximumHeight(pxOf(widget, kMaximumHeight, zoom));
    if (widget->property(kIconSize).isValid()) {
        const int size = pxOf(widget, kIconSize, zoom);
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setIconSize(QSize(size, size));
        // A label is redrawn only when showIcon stored a name for it; an icon size alone on a
        // label changes nothing.
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->property(kIcon).isValid())
            label->setPixmap(iconPixmap(label->property(kIcon).toString(),
                                        size,
                                        label->property(kIconColor).value<QColor>(),
                                        label->devicePixelRatioF()));
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget);
        edit && edit->property(kTextMargin).isValid())
        edit->setTextMargins(0, 0, pxOf(edit, kTextMargin, zoom), 0);
    if (QLayout *layout = widget->layout()) {
        applyLayout(layout, zoom);
        // findChildren searches recursively, so layouts nested at any depth are covered.
        for (QLayout *inner : layout->findChildren<QLayout *>())
            applyLayout(inner, zoom);
    }
}

// Only records the zoom; nothing is resized until applySizes runs.
void setWindowZoom(QWidget *window, double zoom)
{
    window->setProperty(kWindowZoom, zoom);
}

} // namespace tamrik::sizes
