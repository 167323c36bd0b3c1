/*
 * Lays a cover of the background's colour over a widget and animates its opacity from 1 to 0 over
 * the given duration. The cover deletes itself when the animation finishes. An event filter on the
 * covered widget keeps the cover the same size and on top of any children added during the fade.
 */
#include "core/frame/fadecover.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace tamrik {

FadeCover::FadeCover(QWidget *covered, QColor background, std::chrono::milliseconds duration)
    : QWidget(covered)
    , m_background(background)
{
    setObjectName(QStringLiteral("fadeCover"));
    // Clicks go through to the content underneath while the fade runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(covered->rect());
    covered->installEventFilter(this);
    raise();
    show();
    auto *fade = new QPropertyAnimation(this, "opacity", this);
    fade->setDuration(static_cast<int>(duration.count()));
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    fade->start();
}

void FadeCover::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void FadeCover::paintEvent(QPaintEvent *)
{
    QColor colour = m_background;
    // The alpha follows the animated opacity, so at 0 the fill is fully transparent.
    colour.setAlphaF(static_cast<float>(m_opacity));
    QPainter(this).fillRect(rect(), colour);
}

bool FadeCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Whatever the covered widget gains while fading stays under the cover.
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        raise();
    return QWidget::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_fadecover.cpp"
