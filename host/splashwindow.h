#pragma once

#include <QImage>
#include <QWidget>

class QVariantAnimation;
class QAbstractAnimation;

namespace tamrik {

// The start-up splash: the brand mark, the name, the line under it and a sweeping bar, painted
// on a transparent, frameless, always-on-top window that never takes the focus.
class SplashWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    static constexpr int kIntroMs = 900;
    static constexpr int kTaglineDelayMs = 250;
    static constexpr int kSweepMs = 1200;
    static constexpr int kFadeMs = 550;

    // With reducedMotion nothing moves: the page appears at once and never fades.
    // Drawn at the zoom of the window it hands over to.
    explicit SplashWindow(bool reducedMotion, double zoom = 1.0, QWidget *parent = nullptr);

    // 0 while hidden, 1 once the column has fully come in.
    qreal introProgress() const { return m_intro; }
    // 1 until the fade-out runs, then down to 0.
    qreal pageOpacity() const { return 1.0 - m_fade; }
    bool isSweeping() const;

public slots:
    void fadeOut();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *animation(int durationMs, qreal *target);
    void renderLayers();
    void paintLayer(QPainter &painter, const QImage &layer, qreal centerX, qreal top) const;
    void paintBar(QPainter &painter, const QRectF &bar) const;

    bool m_reducedMotion;
    double m_zoom;
    bool m_introStarted = false;
    qreal m_intro = 0;
    qreal m_tagline = 0;
    qreal m_sweep = 0;
    qreal m_fade = 0;
    QAbstractAnimation *m_introAnimation = nullptr;
    QVariantAnimation *m_sweepAnimation = nullptr;
    QVariantAnimation *m_fadeAnimation = nullptr;
    // Pre-rendered mark and texts with their shadows; the animations only move and blend them.
    QImage m_markLayer;
    QImage m_nameLayer;
    QImage m_taglineLayer;
};

} // namespace tamrik
