#include "core/ui/icon.h"

#include "core/ui/theme.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tamrik {

namespace {

QByteArray svgSource(const QString &name)
{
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

} // namespace

QPixmap iconPixmap(const QString &name, int sizePx, const QColor &color, qreal devicePixelRatio)
{
    QByteArray source = svgSource(name);
    if (source.isEmpty())
        return {};
    const QColor stroke = color.isValid() ? color : Theme::mutedText();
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
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QIcon result;
    for (const int size : {16, 20, 24, 32, 48})
        result.addPixmap(iconPixmap(name, Theme::px(size), color, ratio));
    return result;
}

} // namespace tamrik
