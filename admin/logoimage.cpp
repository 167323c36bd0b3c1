#include "admin/logoimage.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Enough of a file to tell its type, also for an SVG behind a long XML prolog.
constexpr qint64 kSniffBytes = 64 * 1024;

const QString kSvgType = u"image/svg+xml"_s;

LogoImage failure(QStringView message)
{
    return {QString(), message.toString()};
}

// The first element of an XML document, when the text is XML.
struct XmlRoot
{
    QString name;
    QXmlStreamAttributes attributes;
};

std::optional<XmlRoot> xmlRoot(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return XmlRoot{xml.name().toString(), xml.attributes()};
    }
    return std::nullopt;
}

// Content sniffing can miss an SVG when comments or a doctype push its <svg> element beyond the
// bytes it looks at.
bool isSvgDocument(const QByteArray &head)
{
    const std::optional<XmlRoot> root = xmlRoot(head);
    return root && root->name == u"svg"_s;
}

// Whether the root <svg> element gives a width, a height or a view box. Without any, the image
// has no size of its own (the renderer would make one up).
bool svgHasOwnSize(const QByteArray &bytes)
{
    const std::optional<XmlRoot> root = xmlRoot(bytes);
    return root
           && (root->attributes.hasAttribute(u"width"_s)
               || root->attributes.hasAttribute(u"height"_s)
               || root->attributes.hasAttribute(u"viewBox"_s));
}

QString dataUrlOf(const QImage &image, const char *format, QLatin1StringView mediaType, int quality)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return u"data:"_s + mediaType + u";base64,"_s + QString::fromLatin1(encoded.toBase64());
}

// A decoded picture that can draw itself at any size: rendered for SVG, resampled for the rest.
class DecodedLogo
{
public:
    static std::optional<DecodedLogo> decode(const QByteArray &bytes, const QString &mediaType);

    QSize naturalSize() const;
    bool drawOn(QPainter &painter, QSize size) const;

private:
    QImage m_raster;
    QSize m_svgSize;
    std::unique_ptr<QSvgRenderer> m_svg;
};

std::optional<DecodedLogo> DecodedLogo::decode(const QByteArray &bytes, const QString &mediaType)
{
    DecodedLogo logo;
    if (mediaType == kSvgType) {
        logo.m_svg = std::make_unique<QSvgRenderer>(bytes);
        if (!logo.m_svg->isValid())
            return std::nullopt;
        if (svgHasOwnSize(bytes))
            logo.m_svgSize = logo.m_svg->defaultSize();
        return logo;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = mediaType.mid(mediaType.indexOf(u'/') + 1).toLatin1();
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true); // photos taken on their side show upright
    logo.m_raster = reader.read();
    if (logo.m_raster.isNull())
        return std::nullopt;
    return logo;
}

QSize DecodedLogo::naturalSize() const
{
    if (m_svg)
        return m_svgSize;
    return m_raster.size();
}

bool DecodedLogo::drawOn(QPainter &painter, QSize size) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect target(QPoint(0, 0), size);
    if (m_svg) {
        m_svg->render(&painter, target);
        return true;
    }
    if (size == m_raster.size()) {
        painter.drawImage(target, m_raster);
        return true;
    }
    // Resampled by area rather than drawn scaled, which would skip pixels on a large reduction.
    const QImage scaled = m_raster.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    painter.drawImage(target, scaled);
    return true;
}

// The steps after the type and size checks.
LogoImage prepareAccepted(const QByteArray &bytes, const QString &mediaType)
{
    const std::optional<DecodedLogo> logo = DecodedLogo::decode(bytes, mediaType);
    if (!logo)
        return failure(kLogoUnreadable);

    const QSize size = fittedLogoSize(logo->naturalSize());
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return failure(kLogoNoSurface);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        if (!painter.isActive())
            return failure(kLogoNoSurface);
        if (!logo->drawOn(painter, size))
            return failure(kLogoNoSurface);
    }

    QString dataUrl = dataUrlOf(canvas, "png", "image/png"_L1, -1);
    if (dataUrl.size() > kMaxLogoDataUrlLength)
        dataUrl = dataUrlOf(canvas, "webp", "image/webp"_L1, kLogoWebpQuality);
    if (dataUrl.size() > kMaxLogoDataUrlLength || !dataUrl.startsWith(u"data:image/"_s))
        return failure(kLogoTooDetailed);
    return {dataUrl, QString()};
}

} // namespace

QString logoMediaType(const QByteArray &head)
{
    static const QStringList accepted{
        u"image/png"_s, u"image/jpeg"_s, u"image/webp"_s, u"image/gif"_s, kSvgType, u"image/bmp"_s};
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    for (const QString &name : accepted) {
        if (type.inherits(name))
            return name;
    }
    if (type.inherits(u"text/plain"_s) && isSvgDocument(head))
        return kSvgType;
    return {};
}

QSize fittedLogoSize(QSize natural)
{
    const double width = natural.width() > 0 ? natural.width() : kLogoMaxWidth;
    const double height = natural.height() > 0 ? natural.height() : kLogoMaxHeight;
    const double scale = std::min({1.0, kLogoMaxWidth / width, kLogoMaxHeight / height});
    return {std::max(1, qRound(width * scale)), std::max(1, qRound(height * scale))};
}

LogoImage prepareLogo(const QByteArray &bytes)
{
    const QString mediaType = logoMediaType(bytes.left(kSniffBytes));
    if (mediaType.isEmpty())
        return failure(kLogoWrongType);
    if (bytes.size() > kMaxLogoFileBytes)
        return failure(kLogoTooLarge);
    return prepareAccepted(bytes, mediaType);
}

LogoImage prepareLogoFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(kLogoUnusable);
    const QString mediaType = logoMediaType(file.peek(kSniffBytes));
    if (mediaType.isEmpty())
        return failure(kLogoWrongType);
    if (file.size() > kMaxLogoFileBytes)
        return failure(kLogoTooLarge);
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return failure(kLogoUnusable);
    return prepareAccepted(bytes, mediaType);
}

QImage imageOfDataUrl(const QString &dataUrl)
{
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    if (!dataUrl.startsWith(QStringLiteral("data:image/")) || comma < 0)
        return {};
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

} // namespace tamrik
