#pragma once

#include "core/logolimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>

// Turning a chosen image file into the company logo's data URL: checked by its content, fitted
// for printing and encoded small enough for the server to keep.
namespace tamrik {

inline constexpr qint64 kMaxLogoFileBytes = 10485760; // 10 MiB
inline constexpr int kLogoWebpQuality = 85;

inline constexpr QStringView kLogoWrongType = u"Choose a PNG, JPEG, WebP, GIF or SVG image";
inline constexpr QStringView kLogoTooLarge = u"That file is over 10 MB. Choose a smaller image.";
inline constexpr QStringView kLogoUnreadable = u"That image could not be opened";
inline constexpr QStringView kLogoNoSurface = u"This computer could not prepare the image";
inline constexpr QStringView kLogoTooDetailed
    = u"That image is too detailed to use as a logo. Try a simpler version.";
inline constexpr QStringView kLogoUnusable = u"That image could not be used";

// Either the data URL to send with PUT /settings/logo or the message to show as an error notice.
struct LogoImage
{
    QString dataUrl;
    QString error;

    bool isOk() const { return error.isEmpty(); }
};

// The media type of an accepted image, judged by its content (the first bytes of the file
// suffice): image/png, image/jpeg, image/webp, image/gif, image/svg+xml or image/bmp; empty for
// anything else.
QString logoMediaType(const QByteArray &head);

// The size an image of `natural` size is drawn at: fitted within 600 × 240 and never enlarged,
// each side rounded and at least 1. A side reported as 0 counts as 600 wide or 240 high.
QSize fittedLogoSize(QSize natural);

// The checks in order (type, size, decoding), then the image drawn at its fitted size on a
// transparent background and encoded as PNG, or as WebP at quality 0.85 when the PNG data URL
// would be longer than 250000 characters.
LogoImage prepareLogo(const QByteArray &bytes);
// The image a logo data URL holds (base64 after the comma); a null image when it holds none.
QImage imageOfDataUrl(const QString &dataUrl);

// As prepareLogo, reading only the start of the file until its type and size have passed.
LogoImage prepareLogoFile(const QString &path);

} // namespace tamrik
