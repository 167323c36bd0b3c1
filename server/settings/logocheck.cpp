/*
 * Validates a logo data URL in order of cost: overall length, a known PNG or WebP prefix, strict
 * Base64 decoding, image dimensions from the header, and finally a full decode. It returns the
 * first failing message, or nothing when the logo passes.
 */
#include "server/settings/logocheck.h"

#include "core/logolimits.h"

#include <QBuffer>
#include <QImageReader>

namespace tamrik::server {

std::optional<QString> checkLogoDataUrl(const QString &dataUrl)
{
    const QString tooLarge
        = QStringLiteral("That logo is too large. Choose a smaller or simpler image.");
    const QString unreadable = QStringLiteral("That logo image could not be read.");
    // The length is checked before any decoding, so an oversized string is rejected without work.
    if (dataUrl.size() > kMaxLogoDataUrlLength)
        return tooLarge;
    struct Kind
    {
        QString prefix;
        QByteArray format;
    };
    const Kind kinds[] = {{QStringLiteral("data:image/png;base64,"), "png"},
                          {QStringLiteral("data:image/webp;base64,"), "webp"}};
    // The prefix chooses the format the reader is forced to use, so PNG bytes under a WebP prefix
    // fail to read.
    for (const Kind &kind : kinds) {
        if (!dataUrl.startsWith(kind.prefix))
            continue;
        // With AbortOnBase64DecodingErrors, any invalid Base64 character makes the result fail
        // rather than being skipped.
        const auto decoded = QByteArray::fromBase64Encoding(
            dataUrl.mid(kind.prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return unreadable;
        QBuffer buffer;
        buffer.setData(decoded.decoded);
        QImageReader reader(&buffer, kind.format);
        // size() reads only the header, so oversized dimensions are rejected before the full image
        // is decoded.
        const QSize size = reader.size();
        if (!size.isValid())
            return unreadable;
        if (size.width() > kLogoMaxWidth || size.height() > kLogoMaxHeight)
            return tooLarge;
        // A valid header does not guarantee readable pixel data, so the whole image is decoded
        // once before it is accepted.
        if (reader.read().isNull())
            return unreadable;
        return std::nullopt;
    }
    // Reached when no prefix matched, including for an empty string.
    return QStringLiteral("The logo must be a PNG or WebP image.");
}

} // namespace tamrik::server
