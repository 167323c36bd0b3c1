/*
 * Builds the cached reads behind the financial report. Each read pairs a cache key derived from
 * the period's query parameters with a fetch that calls the matching API endpoint, plus a function
 * that turns the cached JSON into a typed value. The watch functions create a read for an owner.
 * The show functions repoint an existing read at a new period, recomputing key and fetch from the
 * same range so the key always describes the request it caches.
 */
#include "reports/financialreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"
#include "reports/financialrows.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik::financialreads {

namespace {

// Each query entry becomes one field of the key object, so two ranges with the same dates give
// equal keys and share one cached answer; an empty range gives an empty object.
QJsonObject keyPart(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return part;
}

QJsonArray profitKey(const DateRange &range)
{
    return {u"reports"_s, u"profit"_s, keyPart(periodQuery(range))};
}

ReadFetch profitFetch(ApiClient &api, const DateRange &range)
{
    // The query is captured by value but the ApiClient by reference, so the client must outlive
    // every read made here.
    return [&api, query = periodQuery(range)] {
        return api.reports().profit(query);
    };
}

QueryParams totalsQuery(const DateRange &range)
{
    // Asks for a single row, since totalsOf only reads the answer's "totals" object and not the
    // listed purchases.
    return periodQuery(range).set(u"pageSize"_s, 1);
}

// The same key as the purchases register's read of that query, so the two share an answer.
QJsonArray totalsKey(const DateRange &range)
{
    return {u"purchases"_s, keyPart(totalsQuery(range))};
}

ReadFetch totalsFetch(ApiClient &api, const DateRange &range)
{
    return [&api, query = totalsQuery(range)] {
        return api.purchases().list(query);
    };
}

PurchaseTotals totalsOf(const QJsonValue &answer)
{
    // A missing or non-object "totals" field becomes an empty object before it reaches
    // PurchaseTotals::fromJson.
    return PurchaseTotals::fromJson(answer.toObject().value("totals"_L1).toObject());
}

} // namespace

Read<ProfitReport> profit(ReadCache &cache, ApiClient &api, const DateRange &range, QObject *owner)
{
    return {cache.watch(profitKey(range), profitFetch(api, range), {}, owner),
            &recordOf<ProfitReport>};
}

void showProfit(const Read<ProfitReport> &read, ApiClient &api, const DateRange &range)
{
    read->setRead(profitKey(range), profitFetch(api, range));
}

Read<PurchaseTotals>
purchaseTotals(ReadCache &cache, ApiClient &api, const DateRange &range, QObject *owner)
{
    return {cache.watch(totalsKey(range), totalsFetch(api, range), {}, owner), &totalsOf};
}

void showPurchaseTotals(const Read<PurchaseTotals> &read, ApiClient &api, const DateRange &range)
{
    read->setRead(totalsKey(range), totalsFetch(api, range));
}

Read<FinancialPosition> position(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"reports"_s, u"overview"_s},
                [&api] { return api.reports().overview(); },
                {},
                owner),
            &recordOf<FinancialPosition>};
}

} // namespace tamrik::financialreads
