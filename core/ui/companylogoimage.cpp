/*
 * Decodes a logo stored as a base64 "data:image/…" URL into a QImage, returning a null image when
 * the prefix, the comma or the base64 marker is missing.
 */
#include "core/ui/companylogoimage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QImage logoImageOf(const CompanyLogo &logo)
{
    const QString &dataUrl = logo.dataUrl;
    const qsizetype comma = dataUrl.indexOf(u',');
    if (!dataUrl.startsWith("data:image/"_L1) || comma < 0
        || !dataUrl.left(comma).endsWith(";base64"_L1)) {
        return {};
    }
    return QImage::fromData(QByteArray::fromBase64(dataUrl.mid(comma + 1).toLatin1()));
}

} // namespace tamrik
