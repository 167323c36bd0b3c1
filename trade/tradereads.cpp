#include "trade/tradereads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace tradereads {

namespace {

// The register's key: the query's values by name after the read's name.
QJsonArray registerKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"purchases"_s, part};
}

ReadFetch registerFetch(ApiClient &api, const QueryParams &query)
{
    return [&api, query] {
        return api.purchases().list(query);
    };
}

} // namespace

Read<PurchaseRegisterPage>
purchaseRegister(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(registerKey(query), registerFetch(api, query), {}, owner),
            &recordOf<PurchaseRegisterPage>};
}

void showPurchaseRegister(const Read<PurchaseRegisterPage> &read,
                          ApiClient &api,
                          const QueryParams &query)
{
    read->setRead(registerKey(query), registerFetch(api, query));
}

QFuture<QList<Purchase>> allPurchasesOf(ReadCache &cache, ApiClient &api, const QueryParams &query)
{
    return cache.fetch(registerKey(query), registerFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<PurchasePage>(answer).items; });
}

Read<Holdings> holdings(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"reports"_s, u"overview"_s},
                [&api] { return api.reports().overview(); },
                {},
                owner),
            &recordOf<Holdings>};
}

Read<PurchasePage> recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner)
{
    const QJsonObject query{{u"page"_s, 1}, {u"pageSize"_s, 8}};
    return {cache.watch(
                QJsonArray{u"purchases"_s, query},
                [&api] {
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
