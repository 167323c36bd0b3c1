/*
 * Resolves the company server address: the built-in default, and a check that either refuses a
 * user-given address or turns it into the form the client keeps.
 */
#include "core/api/apibaseurl.h"

#include <QHostAddress>
#include <QUrl>

namespace tamrik {

QString apiBaseUrl()
{
    return QStringLiteral(TAMRIK_API_BASE_URL);
}

std::optional<QString> allowedApiBaseUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return std::nullopt;
    const bool loopback
        = url.host() == QStringLiteral("localhost") || QHostAddress(url.host()).isLoopback();
    const bool allowed = url.scheme() == QStringLiteral("https")
                         || (url.scheme() == QStringLiteral("http") && loopback);
    if (!allowed)
        return std::nullopt;
    QString kept = url.toString();
    while (kept.endsWith(u'/'))
        kept.chop(1);
    return kept;
}

} // namespace tamrik
