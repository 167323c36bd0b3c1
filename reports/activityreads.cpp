/*
 * Reads activity pages through the shared read cache. Each query becomes a cache key made of
 * "audit" and the query's parameters, together with a fetch that lists the audit using that query.
 * page starts a watched read, showPage points an existing read at another query, and allOf fetches
 * once and keeps only the entries.
 */
#include "reports/activityreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik::activityreads {

namespace {

QJsonArray pageKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"audit"_s, part};
}

ReadFetch pageFetch(ApiClient &api, const QueryParams &query)
{
    // api is captured by reference, so the ApiClient must outlive every read that uses this fetch;
    // the query is copied into the function.
    return [&api, query] {
        return api.audit().list(query);
    };
}

} // namespace

Read<ActivityPage> page(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(pageKey(query), pageFetch(api, query), {}, owner), &recordOf<ActivityPage>};
}

void showPage(const Read<ActivityPage> &read, ApiClient &api, const QueryParams &query)
{
    read->setRead(pageKey(query), pageFetch(api, query));
}

QFuture<QList<ActivityEntry>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query)
{
    return cache.fetch(pageKey(query), pageFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<ActivityPage>(answer).items; });
}

} // namespace tamrik::activityreads
