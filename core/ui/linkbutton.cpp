/*
 * A flat button drawn as link-coloured text that wraps to its width. Measuring, painting and
 * hit-testing all lay out the text with the same flags, so the height reported for a width, the
 * painted lines and the clickable area agree.
 */
#include "core/ui/linkbutton.h"

#include "core/ui/theme.h"

#include <QPainter>
#include <QRegularExpression>

namespace tamrik {

namespace {

// Shared by textRect and paintEvent so measured and drawn text wrap identically.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

LinkButton::LinkButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect LinkButton::textRect(int width) const
{
    // The width is kept at least 1 so a zero-wide layout pass still measures; the height is
    // unbounded so every wrapped line counts.
    return fontMetrics().boundingRect(
        QRect(0, 0, std::max(width, 1), QWIDGETSIZE_MAX), kTextFlags, text());
}

QSize LinkButton::sizeHint() const
{
    // The preferred size is the text on one line, one pixel wider than its measured width.
    const QRect oneLine = fontMetrics().boundingRect(text());
    return {oneLine.width() + 1, fontMetrics().height()};
}

QSize LinkButton::minimumSizeHint() const
{
    // The minimum width is the widest single word, so wrapping never has to split a word; the
    // height is then that of the text wrapped at that width.
    int widest = 0;
    for (const QString &word :
         text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    return {widest + 1, heightForWidth(widest + 1)};
}

bool LinkButton::hasHeightForWidth() const
{
    return true;
}

int LinkButton::heightForWidth(int width) const
{
    return textRect(width).height();
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont shown = font();
    // The underline marks both hover and keyboard focus.
    shown.setUnderline(underMouse() || hasFocus());
    painter.setFont(shown);
    painter.setPen(Theme::accent());
    painter.drawText(rect(), kTextFlags, text());
}

bool LinkButton::hitButton(const QPoint &position) const
{
    // Only the wrapped text's bounding box takes a click; the widget's empty space beside short
    // lines outside that box does not.
    return textRect(width()).contains(position);
}

} // namespace tamrik

#include "moc_linkbutton.cpp"
