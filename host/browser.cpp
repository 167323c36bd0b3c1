/*
 * Decides which addresses may be handed to the desktop and opens them through QDesktopServices,
 * answering with a ready or an already-failed future.
 */
#include "host/browser.h"

#include "host/hostcommanderror.h"

#include <QDesktopServices>

namespace tamrik {

// Web addresses need a host, and mailto/tel need a path. So "https:foo" and "mailto:" are refused,
// as is any other scheme.
bool isBrowserAddress(const QUrl &address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !address.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel"))
        return !address.path().isEmpty();
    return false;
}

QFuture<void> openInBrowser(const QString &address)
{
    // StrictMode turns malformed input into an invalid URL, which isBrowserAddress then refuses.
    const QUrl url(address, QUrl::StrictMode);
    if (!isBrowserAddress(url))
        return failedHostCommand<void>(QStringLiteral("This address may not be opened."));
    if (!QDesktopServices::openUrl(url))
        return failedHostCommand<void>(QStringLiteral("No program could open the address."));
    return QtFuture::makeReadyFuture();
}

} // namespace tamrik
