/*
 * A scroll area that centres pages in a width-capped column and adds motion: a fade when the path
 * changes, and a rubber-band overscroll for the wheel. Wheel scrolling past the top or bottom
 * pushes an offset into m_overscroll and shifts the canvas by it. A single-shot timer then starts
 * an eased animation that returns the offset to zero. placeCanvas is where the canvas gets its
 * position, from the scroll bars plus that offset. Reduced motion turns off both the fade and the
 * overscroll.
 */
#include "core/frame/contentarea.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "core/frame/fadecover.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

namespace {

// A strong ease-out: quick to start, long to settle.
QEasingCurve springCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.22, 1.0), QPointF(0.36, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// One notch of a mouse wheel scrolls about 100 px.
constexpr double kPixelsPerNotch = 100.0;
// Qt reports wheel angles in eighths of a degree, and a standard 15 degree notch is 120.
constexpr double kEighthsPerNotch = 120.0;

} // namespace

ContentArea::ContentArea(bool reducedMotion, QWidget *parent)
    : QScrollArea(parent)
    , m_reducedMotion(reducedMotion)
{
    setObjectName(QStringLiteral("contentArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("contentCanvas"));
    auto *row = new QHBoxLayout(m_canvas);
    row->setSpacing(0);
    m_column = new QWidget(m_canvas);
    m_column->setObjectName(QStringLiteral("contentColumn"));
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    // Equal stretches on both sides centre the column once it reaches its maximum width.
    row->addStretch(0);
    row->addWidget(m_column, 1);
    row->addStretch(0);
    setWidget(m_canvas);

    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleDelay);
    connect(&m_settle, &QTimer::timeout, this, &ContentArea::springBack);
    m_spring = new QVariantAnimation(this);
    m_spring->setDuration(static_cast<int>(kSpringBack.count()));
    m_spring->setEasingCurve(springCurve());
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_overscroll.setOffset(value.toDouble());
        placeCanvas();
    });
    applySizes();
}

QSize ContentArea::sizeHint() const
{
    // The largest hint a scroll area gives, which any real screen reaches.
    const int line = fontMetrics().height();
    return {36 * line, 24 * line};
}

void ContentArea::applySizes()
{
    sizes::setMargins(m_canvas->layout(), m_wide ? Space::Page : Space::Large);
    sizes::setMaximumWidth(m_column, kMaxWidth);
}

void ContentArea::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    applySizes();
}

void ContentArea::setPage(QWidget *page)
{
    if (page == m_page)
        return;
    if (m_page) {
        m_columnLayout->removeWidget(m_page);
        m_page->hide();
    }
    m_page = page;
    if (page != nullptr) {
        m_columnLayout->addWidget(page);
        page->show();
    }
}

void ContentArea::pathChanged()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    if (m_reducedMotion)
        return;
    // Any earlier cover is removed first, so quick navigation shows one fade at a time.
    delete m_fade;
    m_fade = new FadeCover(viewport(), Theme::canvas(), kFadeIn);
}

void ContentArea::wheelEvent(QWheelEvent *event)
{
    QScrollBar *bar = verticalScrollBar();
    const bool canScroll = bar->maximum() > bar->minimum();
    if (m_reducedMotion || !canScroll) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // A touchpad's pixel delta is used as it is. One wheel notch up gives an angleDelta of 120, so
    // -120 * 100 / 120 = -100, and a negative distance means upward.
    const double distance = !event->pixelDelta().isNull()
                                ? -event->pixelDelta().y()
                                : -event->angleDelta().y() * kPixelsPerNotch / kEighthsPerNotch;
    const bool beyondTop = distance < 0 && bar->value() == bar->minimum();
    const bool beyondBottom = distance > 0 && bar->value() == bar->maximum();
    // At an edge the native scroll is skipped. The spring is stopped so the push acts on the
    // current offset, and each new push restarts the settle timer.
    if (beyondTop || beyondBottom) {
        m_spring->stop();
        m_overscroll.push(distance);
        placeCanvas();
        m_settle.start();
        event->accept();
        return;
    }
    m_settle.stop();
    // Scrolling back inside the range first releases any leftover overscroll.
    if (m_overscroll.offset() != 0)
        springBack();
    QScrollArea::wheelEvent(event);
}

void ContentArea::springBack()
{
    m_settle.stop();
    if (m_overscroll.offset() == 0)
        return;
    m_spring->stop();
    m_spring->setStartValue(m_overscroll.offset());
    m_spring->setEndValue(0.0);
    m_spring->start();
}

void ContentArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    // QScrollArea has just moved the canvas to the plain scroll position, so the overscroll offset
    // is applied again on top of it.
    placeCanvas();
}

void ContentArea::placeCanvas()
{
    m_canvas->move(-horizontalScrollBar()->value(),
                   -verticalScrollBar()->value() + qRound(m_overscroll.offset()));
}

} // namespace tamrik

#include "moc_contentarea.cpp"
