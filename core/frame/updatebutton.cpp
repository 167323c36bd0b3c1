/*
 * A header button whose click and look depend on whether a newer version is known: with one it
 * asks to open the update, without one it asks for a check. setKnownVersion changes the label, the
 * icon tint and the repaint, and paintEvent adds a dot over the icon while a version is set.
 */
#include "core/frame/updatebutton.h"

#include <QPainter>

#include "core/frame/navigationicons.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

UpdateButton::UpdateButton(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("updateButton"));
    setProperty("headerAction", true);
    setCursor(Qt::PointingHandCursor);
    // The choice is made at click time from m_version, so a later setKnownVersion changes what the
    // next click emits.
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_version)
            Q_EMIT openUpdateRequested();
        else
            Q_EMIT checkRequested();
    });
    setKnownVersion(std::nullopt);
}

void UpdateButton::setKnownVersion(const std::optional<QString> &version)
{
    m_version = version;
    const QString label = version ? QStringLiteral("Update to version ") + *version
                                  : QStringLiteral("Check for updates");
    setToolTip(label);
    setAccessibleName(label);
    setIcon(version ? frameIcon(QStringLiteral("download"), Theme::accent())
                    : frameIcon(QStringLiteral("download")));
    // Schedules a repaint so the dot appears or disappears together with the version.
    update();
}

void UpdateButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!m_version)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::tone(Tone::Danger).foreground);
    const int dot = sizes::px(this, kDot);
    const QRect icon(QPoint(0, 0), iconSize());
    // This treats the icon as centred in the button, so its top-left corner is the button's centre
    // minus the icon's centre. The dot then starts two thirds of its width left of the icon's
    // right edge and a third above its top. For a 7 pixel dot, integer division gives offsets of 4
    // and 2.
    const QPoint iconCorner = rect().center() - icon.center();
    // At the top right corner of the icon.
    painter.drawEllipse(
        QRect(iconCorner.x() + icon.width() - dot * 2 / 3, iconCorner.y() - dot / 3, dot, dot));
}

} // namespace tamrik

#include "moc_updatebutton.cpp"
