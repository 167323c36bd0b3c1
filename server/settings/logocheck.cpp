#include "server/settings/logocheck.h"

#include <QBuffer>
#include <QImageReader>

namespace tamrik {

std::optional<QString> checkLogoDataUrl(const QString &dataUrl)
{
    if (dataUrl.size() > kLogoMaxChars)
        return QStringLiteral("That logo is too large. Choose a smaller or simpler image.");
    struct Kind
    {
        QString prefix;
        QByteArray format;
    };
    const Kind kinds[] = {{QStringLiteral("data:image/png;base64,"), "png"},
                          {QStringLiteral("data:image/webp;base64,"), "webp"}};
    for (const Kind &kind : kinds) {
        if (!dataUrl.startsWith(kind.prefix))
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(
            dataUrl.mid(kind.prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return QStringLiteral("That logo image could not be read.");
        QBuffer buffer;
        buffer.setData(decoded.decoded);
        QImageReader reader(&buffer, kind.format);
        if (reader.read().isNull())
            return QStringLiteral("That logo image could not be read.");
        return std::nullopt;
    }
    return QStringLiteral("The logo must be a PNG or WebP image.");
}

} // namespace tamrik
