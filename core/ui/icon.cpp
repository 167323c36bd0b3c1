/*
 * Draws the app's SVG stroke icons in a chosen colour. Each source is read once from the
 * resources, its "currentColor" is swapped for the stroke colour's hex, and it is rendered onto a
 * transparent pixmap at the device pixel ratio. icon builds a fixed set of sizes once per name,
 * colour and ratio and keeps the result until the application ends. iconAtEverySize instead hands
 * a StrokeIconEngine to the QIcon, which draws and keeps each size on demand. Both give a null
 * icon when the source is missing or empty.
 */
#include "core/ui/icon.h"

#include "core/ui/theme.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>

namespace tamrik {

namespace {

QByteArray svgSource(const QString &name)
{
    // A missing or unreadable file is cached as an empty array too, so an unknown name is looked
    // up only once and every caller sees it as empty.
    static QHash<QString, QByteArray> sources;
    auto it = sources.constFind(name);
    if (it != sources.constEnd())
        return *it;
    QFile file(QStringLiteral(":/tamrik/icons/%1.svg").arg(name));
    QByteArray source;
    if (file.open(QIODevice::ReadOnly))
        source = file.readAll();
    sources.insert(name, source);
    return source;
}

// Draws the icon at whatever size a button asks for, so it stays sharp at every zoom.
class StrokeIconEngine final : public QIconEngine
{
public:
    StrokeIconEngine(const QString &name, const QColor &color, int smallestDrawn)
        : m_name(name)
        , m_color(color)
        , m_smallestDrawn(smallestDrawn)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect.topLeft(), scaledPixmap(rect.size(), mode, state, ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const int side = std::min(size.width(), size.height());
        // The key leaves out the icon state, so on and off share one pixmap; only size, scale and
        // mode tell entries apart.
        const QString key = QStringLiteral("%1/%2/%3").arg(side).arg(scale).arg(int(mode));
        if (const auto found = m_drawn.constFind(key); found != m_drawn.constEnd())
            return *found;
        // Never drawn below m_smallestDrawn: with smallestDrawn 16, side 12 and scale 2 it is
        // drawn at 16 (32 × 32 device pixels), then scaled to 24 × 24 with ratio 2.
        QPixmap drawn = iconPixmap(m_name, std::max(side, m_smallestDrawn), m_color, scale);
        if (side < m_smallestDrawn) {
            drawn = drawn.scaled(
                QSize(side, side) * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            drawn.setDevicePixelRatio(scale);
        }
        // The style derives the greyed look from the coloured pixmap, so a disabled icon follows
        // the platform's usual dimming.
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            drawn = QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
        }
        m_drawn.insert(key, drawn);
        return drawn;
    }

    QIconEngine *clone() const override
    {
        return new StrokeIconEngine(m_name, m_color, m_smallestDrawn);
    }

private:
    QString m_name;
    QColor m_color;
    int m_smallestDrawn;
    // Each size is drawn once: buttons ask again on every paint.
    QHash<QString, QPixmap> m_drawn;
};

// Every screen asks for the same few icons each time it is built. Emptied with the application, as
// pixmaps must not outlive it.
QHash<QString, QIcon> &drawnIcons()
{
    // Allocated once and never freed, so static destruction cannot run after the application; the
    // post routine empties it when the application object is torn down.
    static auto *icons = [] {
        auto *made = new QHash<QString, QIcon>;
        qAddPostRoutine([] { drawnIcons().clear(); });
        return made;
    }();
    return *icons;
}

} // namespace

QPixmap iconPixmap(const QString &name, int sizePx, const QColor &color, qreal devicePixelRatio)
{
    QByteArray source = svgSource(name);
    if (source.isEmpty())
        return {};
    const QColor stroke = color.isValid() ? color : Theme::mutedText();
    // The SVG's strokes use currentColor; swapping in the hex name is what colours them.
    source.replace("currentColor", stroke.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(source);
    QPixmap pixmap(QSize(sizePx, sizePx) * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon icon(const QString &name, const QColor &color)
{
    if (svgSource(name).isEmpty())
        return {};
    // Without a GUI application a ratio of 1 is assumed.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QColor stroke = color.isValid() ? color : Theme::mutedText();
    // The key carries the colour with alpha and the ratio, so the same name in two colours or on
    // another pixel ratio is drawn and kept separately.
    const QString key
        = QStringLiteral("%1/%2/%3").arg(name, stroke.name(QColor::HexArgb)).arg(ratio);
    QHash<QString, QIcon> &drawn = drawnIcons();
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QIcon result;
    // The usual sizes; a button at another zoom gets the nearest, scaled.
    for (const int size : {16, 20, 24, 32, 48})
        result.addPixmap(iconPixmap(name, size, stroke, ratio));
    drawn.insert(key, result);
    return result;
}

QIcon iconAtEverySize(const QString &name, const QColor &color, int smallestDrawn)
{
    if (svgSource(name).isEmpty())
        return {};
    return QIcon(new StrokeIconEngine(name, color, smallestDrawn));
}

} // namespace tamrik
