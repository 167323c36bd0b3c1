/*
 * Draws a pill-shaped label whose colours come from the tone and whose size comes from the text,
 * measured in a medium font of size 12 at the zoom. The static sizeFor and paint let table cells
 * draw the same badge without a widget. The widget calls both with its window's zoom, so its
 * hinted size and its drawing agree.
 */
#include "core/ui/badge.h"

#include "core/ui/sizes.h"

#include <QFontMetrics>
#include <QPainter>

namespace tamrik {

namespace {
QFont badgeFont(double zoom)
{
    return Theme::font(12, zoom, QFont::Medium);
}
} // namespace

Badge::Badge(Tone tone, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void Badge::setTone(Tone tone)
{
    m_tone = tone;
    update();
}

void Badge::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    // The new text changes the hinted size, so the layout is asked again before repainting.
    updateGeometry();
    update();
}

QSize Badge::sizeFor(const QString &text, double zoom)
{
    const QFontMetrics metrics(badgeFont(zoom));
    // The width is the text's advance plus one Small space on each side; the height adds one Tight
    // space to the line height.
    return {metrics.horizontalAdvance(text) + 2 * Theme::px(Space::Small, zoom),
            metrics.height() + Theme::px(Space::Tight, zoom)};
}

QSize Badge::sizeHint() const
{
    return sizeFor(m_text, sizes::zoomOf(this));
}

void Badge::paint(QPainter &painter, const QRect &rect, Tone tone, const QString &text, double zoom)
{
    const ToneColors colors = Theme::tone(tone);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.background);
    // Moving the edges in by half a pixel centres the 1-pixel border on whole pixels, and a radius
    // of half the height gives fully round ends.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(colors.foreground);
    painter.setFont(badgeFont(zoom));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize size = sizeHint();
    // The badge keeps its hinted size even when the layout gives it more height; it is centred
    // vertically and drawn from the left edge.
    const QRect rect(QPoint(0, (height() - size.height()) / 2), size);
    paint(painter, rect, m_tone, m_text, sizes::zoomOf(this));
}

} // namespace tamrik

#include "moc_badge.cpp"
