/*
 * Exposes the treasury and aggregator endpoints as cache reads. Each read registers a fetch under
 * a JSON-array key and converts the answer with recordOf or recordsOf. Only the ledger takes a
 * query, which goes into its key so each page and filter is cached separately. showLedger points
 * an existing ledger read at a new query instead of creating a new read.
 */
#include "money/moneyreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik::moneyreads {

namespace {

// The key is ("treasury", "ledger", {params}). Equal query entries share one slot, and any
// difference in page or filter gives a separate one.
QJsonArray ledgerKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"treasury"_s, u"ledger"_s, part};
}

ReadFetch ledgerFetch(ApiClient &api, const QueryParams &query)
{
    // api is captured by reference and the query by copy, so the ApiClient must outlive the cached
    // fetch.
    return [&api, query] {
        return api.treasury().ledger(query);
    };
}

} // namespace

Read<LedgerPage> ledger(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(ledgerKey(query), ledgerFetch(api, query), {}, owner),
            &recordOf<LedgerPage>};
}

void showLedger(const Read<LedgerPage> &read, ApiClient &api, const QueryParams &query)
{
    read->setRead(ledgerKey(query), ledgerFetch(api, query));
}

// The fixed keys below take no parameters, so every caller of one of these reads shares the same
// cached answer.
Read<MoneyBalances> balances(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"treasury"_s, u"balances"_s},
                [&api] { return api.treasury().balances(); },
                {},
                owner),
            &recordOf<MoneyBalances>};
}

Read<QList<StaffHolding>> staffHoldings(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"treasury"_s, u"staff-holdings"_s},
                [&api] { return api.treasury().staffHoldings(); },
                {},
                owner),
            &recordsOf<StaffHolding>};
}

Read<MyHolding> myHolding(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"treasury"_s, u"my-holding"_s},
                [&api] { return api.treasury().myHolding(); },
                {},
                owner),
            &recordOf<MyHolding>};
}

Read<QList<AggregatorOption>> aggregatorOptions(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"aggregators"_s, u"options"_s},
                [&api] { return api.aggregators().options(); },
                {},
                owner),
            &recordsOf<AggregatorOption>};
}

} // namespace tamrik::moneyreads
