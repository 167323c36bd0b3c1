/*
 * A line edit that starts masked and carries an eye action at its trailing edge. Triggering the
 * action flips the echo mode. setTextShown updates the action's label, tooltip and icon to match.
 * The icon is painted at run time, not loaded from a file.
 */
#include "core/ui/passwordinput.h"

#include "core/ui/theme.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>

namespace tamrik {

namespace {

// An open eye, or the same eye struck through, drawn in the muted text colour.
QIcon eyeIcon(bool struck)
{
    // Drawn at twice the size, so it stays sharp at every zoom.
    const int size = int(Extent::Icon);
    QPixmap pixmap(size * 2, size * 2);
    // A ratio of 2 makes the doubled pixmap report its logical size, so it is shown at
    // Extent::Icon.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The line width is a twelfth of the icon size, so an icon of 24 would get 2-pixel strokes.
    painter.setPen(QPen(Theme::mutedText(), size / 12.0, Qt::SolidLine, Qt::RoundCap));
    const double s = size;
    QPainterPath outline;
    outline.moveTo(s * 0.06, s * 0.5);
    // Two curves, from the left corner to the right through the top and back through the bottom,
    // make the almond outline of the eye.
    outline.quadTo(s * 0.5, s * 0.05, s * 0.94, s * 0.5);
    outline.quadTo(s * 0.5, s * 0.95, s * 0.06, s * 0.5);
    painter.drawPath(outline);
    painter.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.14, s * 0.14);
    if (struck)
        painter.drawLine(QPointF(s * 0.15, s * 0.85), QPointF(s * 0.85, s * 0.15));
    return QIcon(pixmap);
}

} // namespace

PasswordInput::PasswordInput(QWidget *parent)
    : QLineEdit(parent)
    , m_toggle(addAction(eyeIcon(false), QLineEdit::TrailingPosition))
{
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    connect(m_toggle, &QAction::triggered, this, [this] { setTextShown(!isTextShown()); });
    // Called so the action has its label and tooltip from the start.
    setTextShown(false);
}

void PasswordInput::setTextShown(bool shown)
{
    // The echo mode alone holds the state; isTextShown reads it back from here.
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    const QString name = shown ? QStringLiteral("Hide password") : QStringLiteral("Show password");
    m_toggle->setText(name);
    m_toggle->setToolTip(name);
    m_toggle->setIcon(eyeIcon(shown));
}

} // namespace tamrik

#include "moc_passwordinput.cpp"
