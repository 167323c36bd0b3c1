/*
 * Fixes the widget's size to the brand mark's aspect ratio at a given design width, and paints the
 * mark antialiased to fill that whole rectangle.
 */
#include "core/frame/brandmarkview.h"

#include <QPainter>

#include "core/ui/sizes.h"
#include "host/brandmark.h"

namespace tamrik {

BrandMarkView::BrandMarkView(double designWidth, QWidget *parent)
    : QWidget(parent)
{
    sizes::setFixedSize(this, designWidth, designWidth * kBrandMarkHeight / kBrandMarkWidth);
}

void BrandMarkView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark fills the widget's rect, so the fixed size set in the constructor is the drawn
    // size.
    paintBrandMark(painter, QRectF(rect()));
}

} // namespace tamrik

#include "moc_brandmarkview.cpp"
