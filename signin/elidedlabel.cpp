/*
 * Single-line label that keeps the full text aside and, when it does not fit, shows it shortened
 * in the middle with an ellipsis and puts the full text in the tooltip. The size hints ask for the
 * whole text's width and allow shrinking to about three ellipses. elide runs again after a text,
 * size, font or style change.
 */
#include "signin/elidedlabel.h"

#include <QEvent>

namespace tamrik {

namespace {

const QString kEllipsis = QStringLiteral("…");

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(false);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    // Uses the full text's width rather than the shown one, so a layout can give the label room to
    // show everything again.
    return {widthAround(fontMetrics().horizontalAdvance(m_fullText)), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Three ellipses wide, so even at its smallest the label keeps a fragment of the text around
    // the ellipsis.
    return {widthAround(fontMetrics().horizontalAdvance(kEllipsis) * 3),
            QLabel::minimumSizeHint().height()};
}

int ElidedLabel::widthAround(int textWidth) const
{
    const QMargins margins = contentsMargins();
    // One pixel more for the rounding of a text's width.
    return textWidth + margins.left() + margins.right() + 2 * margin() + 1;
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // Font and style changes alter text widths, so both the hints and the shortening are redone.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        elide();
    }
}

void ElidedLabel::elide()
{
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().horizontalAdvance(m_fullText) <= room
                              ? m_fullText
                              : fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, room);
    // setText runs only when the shown text differs, avoiding needless updates on every resize.
    if (shown != text())
        setText(shown);
    // The tooltip is cleared whenever the whole text fits.
    setToolTip(shown == m_fullText ? QString() : m_fullText);
}

} // namespace tamrik

#include "moc_elidedlabel.cpp"
