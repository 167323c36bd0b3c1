/*
 * Shows the start-up splash, a column of brand mark, name, tagline and a progress bar centred in a
 * translucent window. The mark and the texts are drawn once, with their shadows, into padded
 * images for the screen's density. After that each frame only places, fades and scales those
 * images. Progress values between 0 and 1 (intro, tagline, sweep, fade) are written by Qt
 * animations and read by paintEvent. The intro and sweep start on the first show, and fadeOut runs
 * the fade once. With reduced motion no animation is created and the values are fixed at their end
 * states.
 */
#include "host/splashwindow.h"

#include "core/ui/theme.h"
#include "host/appidentity.h"
#include "host/brandmark.h"
#include "host/easing.h"
#include "host/shadow.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace tamrik {

namespace {
// Window size in design pixels, passed through Theme::px at the window's zoom.
constexpr double kWidth = 460;
constexpr double kHeight = 320;
constexpr double kGap = 14;
constexpr double kBarWidth = 120;
constexpr double kBarHeight = 2;
constexpr double kBarMargin = 8;
// How far below its place the column starts before rising in.
constexpr double kRise = 8;
// The name and the line under it, with their letters spread by a share of their size.
constexpr double kNameSize = 30;
constexpr double kNameSpread = 0.5;
constexpr double kTaglineSize = 11;
constexpr double kTaglineSpread = 0.32;
// The column grows from 98% to full size as it comes in; the page grows to 103% as it fades.
constexpr double kStartScale = 0.98;
constexpr double kFadeScale = 1.03;
// The sweeping highlight is 40% of the bar's width, so 48 of its 120 design pixels.
constexpr double kHighlightShare = 0.4;
// Room around each layer for its shadow.
constexpr double kLayerPad = 36;

const QColor kNameColor(0xe8, 0xd6, 0xa8);
const QColor kHighlight(0xd4, 0xaf, 0x5a);

// One shadow pass: how far down it is offset, its blur in design pixels and its alpha out of 255.
struct Halo
{
    double dy;
    int blur;
    int alpha;
};
// Three dark shadows so white text reads on light and dark wallpapers alike.
constexpr Halo kTextHalo[] = {{1, 1, 170}, {0, 3, 100}, {0, 8, 60}};
// A single, softer shadow under the brand mark, set 4 design pixels down.
constexpr Halo kMarkShadow = {4, 6, 100};

QImage transparentImage(QSizeF logicalSize, qreal ratio)
{
    // The size is multiplied by the ratio so the image has device pixels, while the ratio lets
    // painters use logical coordinates. The fill matters because a new QImage holds undefined
    // pixels.
    QImage image((logicalSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// Draws content (painted by paint on a transparent layer) over its own shadows.
template<typename Paint>
QImage withShadows(
    QSizeF contentSize, qreal ratio, double zoom, std::initializer_list<Halo> halos, Paint paint)
{
    // The padding goes on every side so the blur has room and is not cut at the image edge.
    // paintLayer takes it back off when placing the layer.
    const double pad = Theme::px(kLayerPad, zoom);
    const QSizeF size(contentSize.width() + 2 * pad, contentSize.height() + 2 * pad);
    QImage content = transparentImage(size, ratio);
    {
        QPainter painter(&content);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The content sits at (pad, pad) inside the padded image. The inner painter scope ends it
        // before the image is read below.
        paint(painter, QRectF(QPointF(pad, pad), contentSize));
    }
    QImage layer = transparentImage(size, ratio);
    {
        QPainter painter(&layer);
        for (const Halo &halo : halos) {
            const QColor dark(0, 0, 0, halo.alpha);
            // Each halo is a blurred copy of the content shifted down by its offset. The blur is
            // taken through Theme::px, then times the ratio, because shadowOf blurs in device
            // pixels. Halos are drawn in order, and the content goes last on top.
            painter.drawImage(QPointF(0, Theme::px(halo.dy, zoom)),
                              shadowOf(content, dark, qRound(Theme::px(halo.blur, zoom) * ratio)));
        }
        painter.drawImage(QPointF(0, 0), content);
    }
    return layer;
}

QImage
textLayer(const QString &text, const QFont &font, const QColor &color, qreal ratio, double zoom)
{
    const QFontMetricsF metrics(font);
    // Letter spacing also follows the last letter; leave it out so the word sits centred.
    const double width = metrics.horizontalAdvance(text) - font.letterSpacing();
    return withShadows(QSizeF(width, metrics.height()),
                       ratio,
                       zoom,
                       {kTextHalo[0], kTextHalo[1], kTextHalo[2]},
                       [&](QPainter &painter, const QRectF &box) {
                           painter.setFont(font);
                           painter.setPen(color);
                           // drawText takes the baseline, so the ascent is added to place the
                           // text's top at the box's top.
                           painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()),
                                            text);
                       });
}
} // namespace

SplashWindow::SplashWindow(bool reducedMotion, double zoom, QWidget *parent)
    : QWidget(parent,
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus)
    , m_reducedMotion(reducedMotion)
    , m_zoom(zoom)
{
    setWindowTitle(kProductName);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing the splash must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setFixedSize(Theme::px(kWidth, m_zoom), Theme::px(kHeight, m_zoom));
    // Centred on the available area of the screen Qt placed it on; without a screen it stays where
    // it was.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The end states are set directly and the constructor returns before any animation is built.
    // The animation pointers stay null, so fadeOut never fades and isSweeping is false. A sweep of
    // 0.5 centres the highlight: with a 120-wide bar and 48-wide highlight its left edge is at -48
    // + 0.5 × 168 = 36, spanning 36 to 84.
    if (m_reducedMotion) {
        m_intro = 1;
        m_tagline = 1;
        m_sweep = 0.5;
        return;
    }
    // The name and mark come in over kIntroMs. The tagline waits kTaglineDelayMs, then comes in
    // over the same length, so it ends 1150 ms after the show. The group takes ownership of the
    // animations added to it.
    auto *intro = new QParallelAnimationGroup(this);
    intro->addAnimation(animation(kIntroMs, &m_intro));
    auto *tagline = new QSequentialAnimationGroup(intro);
    tagline->addPause(kTaglineDelayMs);
    tagline->addAnimation(animation(kIntroMs, &m_tagline));
    intro->addAnimation(tagline);
    m_introAnimation = intro;

    // animation() gives no parent, so the sweep and fade are parented here to be deleted with the
    // window.
    m_sweepAnimation = animation(kSweepMs, &m_sweep);
    m_sweepAnimation->setParent(this);
    m_sweepAnimation->setEasingCurve(QEasingCurve::InOutSine);
    // It loops with no end, running from 0 to 1 and jumping back. Both ends put the highlight
    // fully outside the bar, so the jump is not seen.
    m_sweepAnimation->setLoopCount(-1);

    m_fadeAnimation = animation(kFadeMs, &m_fade);
    m_fadeAnimation->setParent(this);
}

QVariantAnimation *SplashWindow::animation(int durationMs, qreal *target)
{
    auto *created = new QVariantAnimation;
    created->setDuration(durationMs);
    created->setStartValue(0.0);
    created->setEndValue(1.0);
    created->setEasingCurve(cssEase());
    // Each step stores the eased value in the member it was made for and schedules a repaint. The
    // window is the connection's context, so no step runs after the window is gone.
    connect(created, &QVariantAnimation::valueChanged, this, [this, target](const QVariant &v) {
        *target = v.toReal();
        update();
    });
    return created;
}

bool SplashWindow::isSweeping() const
{
    return m_sweepAnimation && m_sweepAnimation->state() == QAbstractAnimation::Running;
}

void SplashWindow::fadeOut()
{
    // Starts only from a stopped state with no fade yet. Repeated calls while fading, or after the
    // fade has ended at 1, do nothing.
    if (m_fadeAnimation && m_fadeAnimation->state() == QAbstractAnimation::Stopped && m_fade == 0)
        m_fadeAnimation->start();
}

void SplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show starts the intro and the sweep. A later show leaves them alone, so a
    // sweep stopped by hideEvent is not restarted.
    if (m_introStarted || m_reducedMotion)
        return;
    m_introStarted = true;
    m_introAnimation->start();
    m_sweepAnimation->start();
}

void SplashWindow::renderLayers()
{
    const qreal ratio = devicePixelRatioF();
    m_markLayer = withShadows(
        QSizeF(Theme::px(kBrandMarkWidth, m_zoom), Theme::px(kBrandMarkHeight, m_zoom)),
        ratio,
        m_zoom,
        {kMarkShadow},
        [](QPainter &painter, const QRectF &box) { paintBrandMark(painter, box); });

    QFont name = Theme::font(kNameSize, m_zoom, QFont::DemiBold);
    // Absolute spacing of half the scaled font size, so the gap between letters grows with zoom.
    name.setLetterSpacing(QFont::AbsoluteSpacing, Theme::px(kNameSize, m_zoom) * kNameSpread);
    m_nameLayer = textLayer(kProductName, name, kNameColor, ratio, m_zoom);

    QFont line = Theme::font(kTaglineSize, m_zoom, QFont::Medium);
    line.setLetterSpacing(QFont::AbsoluteSpacing, Theme::px(kTaglineSize, m_zoom) * kTaglineSpread);
    m_taglineLayer = textLayer(
        QStringLiteral("Gold Management System").toUpper(), line, Qt::white, ratio, m_zoom);
}

void SplashWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing to sweep once the splash has gone.
    if (m_sweepAnimation)
        m_sweepAnimation->stop();
}

void SplashWindow::paintLayer(QPainter &painter,
                              const QImage &layer,
                              qreal centerX,
                              qreal top) const
{
    const QSizeF size = layer.deviceIndependentSize();
    const double pad = Theme::px(kLayerPad, m_zoom);
    // The layer is centred on centerX by its full width. The padding is equal on both sides, so it
    // stays centred. Moving up by the padding puts the content's top at top.
    painter.drawImage(QPointF(centerX - size.width() / 2, top - pad), layer);
}

void SplashWindow::paintBar(QPainter &painter, const QRectF &bar) const
{
    // A radius of half the height makes the track a pill with round ends.
    const double radius = bar.height() / 2;
    QPainterPath track;
    track.addRoundedRect(bar, radius, radius);
    painter.fillPath(track, QColor(255, 255, 255, 56));

    const double highlightWidth = bar.width() * kHighlightShare;
    // The highlight enters from beyond the left end and leaves beyond the right one.
    const double left = bar.left() - highlightWidth + m_sweep * (bar.width() + highlightWidth);
    QLinearGradient gradient(left, 0, left + highlightWidth, 0);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.5, kHighlight);
    gradient.setColorAt(1, Qt::transparent);
    painter.save();
    // Clipping to the track keeps the highlight inside the rounded ends and hides it while it is
    // beyond the bar.
    painter.setClipPath(track);
    painter.fillRect(QRectF(left, bar.top(), highlightWidth, bar.height()), gradient);
    painter.restore();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    // Rendered for the screen the window is on, again when it moves to one of another density.
    if (m_markLayer.isNull() || !qFuzzyCompare(m_markLayer.devicePixelRatio(), devicePixelRatioF()))
        renderLayers();
    QPainter painter(this);
    // Not every platform clears a translucent window between frames; shadows would pile up.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const double gap = Theme::px(kGap, m_zoom);
    const double markHeight = Theme::px(kBrandMarkHeight, m_zoom);
    // The layers include their shadow padding on both sides; subtracting it gives the height the
    // text takes in the column.
    const double nameHeight
        = m_nameLayer.deviceIndependentSize().height() - 2 * Theme::px(kLayerPad, m_zoom);
    const double taglineHeight
        = m_taglineLayer.deviceIndependentSize().height() - 2 * Theme::px(kLayerPad, m_zoom);
    const double barHeight = Theme::px(kBarHeight, m_zoom);
    // The column is the mark, name, tagline and bar with three gaps and the bar margin. The design
    // sizes alone give 3 × 14 + 8 + 2 = 52 pixels beyond the three items.
    const double columnHeight = markHeight + gap + nameHeight + gap + taglineHeight + gap
                                + Theme::px(kBarMargin, m_zoom) + barHeight;
    const QPointF center = QRectF(rect()).center();

    // The whole page: fades out while growing slightly.
    painter.setOpacity(1.0 - m_fade);
    const double pageScale = 1.0 + (kFadeScale - 1.0) * m_fade;
    // Scaling is done about the window's centre, so the page grows evenly in every direction.
    painter.translate(center);
    painter.scale(pageScale, pageScale);
    painter.translate(-center);

    // The column: comes in rising and growing to full size.
    const auto enter = [&](qreal progress, qreal opacity) {
        // The opacity multiplies what is already set, so the page fade, the column's entry and the
        // tagline's own entry all combine.
        painter.setOpacity(painter.opacity() * progress * opacity);
        painter.translate(0, (1.0 - progress) * Theme::px(kRise, m_zoom));
        const double scale = kStartScale + (1.0 - kStartScale) * progress;
        painter.translate(center);
        painter.scale(scale, scale);
        painter.translate(-center);
    };
    enter(m_intro, 1.0);

    // Starting half a column above the centre centres the column vertically.
    double top = center.y() - columnHeight / 2;
    paintLayer(painter, m_markLayer, center.x(), top);
    top += markHeight + gap;
    paintLayer(painter, m_nameLayer, center.x(), top);
    top += nameHeight + gap;

    painter.save();
    // Applied on top of the column's own entry, so the tagline moves and grows twice and never
    // goes above 0.9 opacity. The save and restore keep this off the bar.
    enter(m_tagline, 0.9);
    paintLayer(painter, m_taglineLayer, center.x(), top);
    painter.restore();
    top += taglineHeight + gap + Theme::px(kBarMargin, m_zoom);

    paintBar(painter,
             QRectF(center.x() - Theme::px(kBarWidth, m_zoom) / 2,
                    top,
                    Theme::px(kBarWidth, m_zoom),
                    barHeight));
}

} // namespace tamrik

#include "moc_splashwindow.cpp"
