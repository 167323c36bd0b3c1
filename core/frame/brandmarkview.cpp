#include "core/frame/brandmarkview.h"

#include <QEvent>
#include <QPainter>

#include "core/ui/theme.h"
#include "host/brandmark.h"

namespace tamrik {

BrandMarkView::BrandMarkView(double designWidth, QWidget *parent)
    : QWidget(parent)
    , m_designWidth(designWidth)
{
    applySize();
}

void BrandMarkView::applySize()
{
    setFixedSize(Theme::px(m_designWidth),
                 Theme::px(m_designWidth * kBrandMarkHeight / kBrandMarkWidth));
}

void BrandMarkView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applySize();
    QWidget::changeEvent(event);
}

void BrandMarkView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBrandMark(painter, QRectF(rect()));
}

} // namespace tamrik
