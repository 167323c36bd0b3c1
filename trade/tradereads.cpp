/*
 * Builds the cached reads of the trade screens. Each function has the cache watch a JSON-array key
 * with a closure that fetches through the API client. It pairs the watched entry with a decoder
 * into the typed record or list.
 */
#include "trade/tradereads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace tradereads {

Read<PurchasePage> recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner)
{
    const QJsonObject query{{u"page"_s, 1}, {u"pageSize"_s, 8}};
    return {cache.watch(
                QJsonArray{u"purchases"_s, query},
                [&api] {
                    // The page and size are written out again here instead of reusing query, so
                    // the two must be kept equal or the entry under the key would hold a different
                    // page from the one its key names.
                    return api.purchases().list({{u"page"_s, 1}, {u"pageSize"_s, 8}});
                },
                {},
                owner),
            &recordOf<PurchasePage>};
}

Read<Purchase> purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"purchases"_s, id},
                [&api, id] { return api.purchases().get(id); },
                {},
                owner),
            &recordOf<Purchase>};
}

Read<QList<ReceiptSend>>
receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"purchases"_s, id, u"sends"_s},
                [&api, id] { return api.purchases().receiptSends(id); },
                {},
                owner),
            &recordsOf<ReceiptSend>};
}

} // namespace tradereads

} // namespace tamrik
