/*
 * Factory functions wrapping ReadCache watches for the stock and aggregator screens. Each pairs a
 * JSON-array cache key with a fetch lambda that calls ApiClient, and a decoder such as recordOf or
 * recordsOf that turns the answer into the typed value. The aggregator list key embeds its query
 * parameters, so each page or search has its own key.
 */
#include "stock/stockreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik::stockreads {

namespace {

QJsonArray aggregatorsKey(const QueryParams &query)
{
    // Every query parameter becomes a member of the key object, so changing the search, the page
    // or the page size gives a different key.
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"aggregators"_s, part};
}

ReadFetch aggregatorsFetch(ApiClient &api, const QueryParams &query)
{
    // api is captured by reference and must outlive the fetch; query is captured by copy, so the
    // lambda keeps the parameters it was built with.
    return [&api, query] {
        return api.aggregators().list(query);
    };
}

} // namespace

Read<StockOverview> overview(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"stock"_s, u"overview"_s},
                [&api] { return api.stock().overview(); },
                {},
                owner),
            &recordOf<StockOverview>};
}

Read<QList<StockCount>> counts(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"stock"_s, u"adjustments"_s},
                [&api] { return api.stock().adjustments(); },
                {},
                owner),
            &recordsOf<StockCount>};
}

Read<AggregatorList>
aggregators(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    // Key and fetch are built from the same query, so the key always describes what the fetch asks
    // for.
    return {cache.watch(aggregatorsKey(query), aggregatorsFetch(api, query), {}, owner),
            &recordOf<AggregatorList>};
}

void showAggregators(const Read<AggregatorList> &read, ApiClient &api, const QueryParams &query)
{
    // Points the existing read at a new key and fetch instead of making a new read, using the same
    // key rule as aggregators().
    read->setRead(aggregatorsKey(query), aggregatorsFetch(api, query));
}

QFuture<QList<Aggregator>>
allAggregators(ReadCache &cache, ApiClient &api, const QueryParams &query)
{
    // Launch::Sync runs the decoding on the thread that completes the fetch; only the list's items
    // are returned.
    return cache.fetch(aggregatorsKey(query), aggregatorsFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<AggregatorList>(answer).items; });
}

Read<Aggregator> aggregator(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    // id is captured by copy, so later changes to the caller's string do not affect the fetch.
    return {cache.watch(
                QJsonArray{u"aggregators"_s, id},
                [&api, id] { return api.aggregators().get(id); },
                {},
                owner),
            &recordOf<Aggregator>};
}

Read<AggregatorAccount> account(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"aggregators"_s, id, u"account"_s},
                [&api, id] { return api.aggregators().account(id); },
                {},
                owner),
            &recordOf<AggregatorAccount>};
}

} // namespace tamrik::stockreads
