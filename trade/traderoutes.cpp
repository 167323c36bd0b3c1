/*
 * Registers the three trade paths, each with its check and a factory that builds the page from the
 * context and the match. Only the receipt route's factory captures the URL opener, which falls
 * back to the system handler when the caller passes none.
 */
#include "trade/traderoutes.h"

#include "core/router/routetable.h"
#include "trade/buygoldpage.h"
#include "trade/receiptpage.h"
#include "trade/salespage.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Outside the desktop host: only a secure web address goes to the system.
QFuture<void> openWithSystem(const QString &address)
{
    // Only an https address with a non-empty host is opened; any other scheme or a relative
    // address is dropped without notice, and the returned future is ready either way, so callers
    // cannot tell whether anything opened.
    const QUrl url(address, QUrl::StrictMode);
    if (url.scheme() == u"https"_s && !url.host().isEmpty())
        QDesktopServices::openUrl(url);
    return QtFuture::makeReadyFuture();
}

} // namespace

void registerTradeRoutes(RouteTable &routes, OpenUrl openUrl)
{
    if (!openUrl)
        openUrl = openWithSystem;
    routes.add({u"/sales"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SalesPage(context, match);
                }});
    routes.add({u"/buy-gold"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new BuyGoldPage(context, match);
                }});
    routes.add({u"/buy-gold/:id/receipt"_s,
                RouteCheck::SignedIn,
                [openUrl](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ReceiptPage(context, match, openUrl);
                }});
}

} // namespace tamrik
