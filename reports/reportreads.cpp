/*
 * Builds the report screens' cached reads, each made from a watch on the cache under a JSON-array
 * key, a fetch lambda and a converter into the typed result. The recent-movements key includes its
 * query parameters. Each search therefore gets its own cache entry, and showRecentMovements
 * retargets an existing read with the same key shape that recentMovements uses.
 */
#include "reports/reportreads.h"

#include "core/api/apiclient.h"
#include "core/api/querystring.h"
#include "core/saving/readcache.h"
#include "customers/customerreads.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik::reportreads {

namespace {

// The key is [area, {name: value, ...}]. For example, ("register", search "ring", pageSize 6) and
// search "" give two different keys.
QJsonArray keyOf(const QString &area, const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {area, part};
}

QueryParams recentQuery(const QString &search)
{
    // The page size is always kRecentMovements; only the search varies.
    return {{u"search"_s, search}, {u"pageSize"_s, kRecentMovements}};
}

ReadFetch recentFetch(ApiClient &api, const QString &search)
{
    // The API client is captured by reference and must outlive the read. The query is copied into
    // the lambda.
    return [&api, query = recentQuery(search)] {
        return api.register_().list(query);
    };
}

} // namespace

Read<CompanyOverview> overview(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"reports"_s, u"overview"_s},
                [&api] { return api.reports().overview(); },
                {},
                owner),
            &recordOf<CompanyOverview>};
}

Read<QList<TrendPoint>> cashTrend(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"reports"_s, u"cash-trend"_s},
                [&api] { return api.reports().cashTrend(); },
                {},
                owner),
            &recordsOf<TrendPoint>};
}

Read<RegisterPage>
recentMovements(ReadCache &cache, ApiClient &api, const QString &search, QObject *owner)
{
    return {
        cache.watch(keyOf(u"register"_s, recentQuery(search)), recentFetch(api, search), {}, owner),
        &recordOf<RegisterPage>};
}

void showRecentMovements(const Read<RegisterPage> &read, ApiClient &api, const QString &search)
{
    // It builds the key and fetch exactly as recentMovements does, so switching back to a search
    // reuses that search's entry.
    read->setRead(keyOf(u"register"_s, recentQuery(search)), recentFetch(api, search));
}

Read<CustomerPage> customersWithBalance(ReadCache &cache, ApiClient &api, QObject *owner)
{
    // The filter and page size go to the customer list read as ordinary query parameters.
    return customerreads::list(
        cache, api, {{u"withBalanceOnly"_s, true}, {u"pageSize"_s, kCustomersWithBalance}}, owner);
}

} // namespace tamrik::reportreads
