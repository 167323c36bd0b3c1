#pragma once

#include <QColor>
#include <QWidget>

#include <chrono>

namespace tamrik {

// Fades in what a widget shows over its plain background: a cover of the background's colour laid
// over the widget clears to transparent, then goes. Over a plain background this looks the same as
// fading the content's opacity, without drawing the whole content again on every frame.
class FadeCover final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FadeCover)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    FadeCover(QWidget *covered, QColor background, std::chrono::milliseconds duration);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_background;
    qreal m_opacity = 1.0;
};

} // namespace tamrik
