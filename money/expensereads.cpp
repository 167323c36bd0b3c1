/*
 * Wraps the expenses list endpoint as cache reads keyed by their query. list creates a watched
 * read for an owner, and showList points that same read at a new query. allOf fetches once through
 * the cache without watching and returns only the items, for the export.
 */
#include "money/expensereads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik::expensereads {

namespace {

// The key is ("expenses", {params}). Queries with the same entries share one cache slot, so the
// list and the export differ only through their page and pageSize entries.
QJsonArray listKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"expenses"_s, part};
}

ReadFetch listFetch(ApiClient &api, const QueryParams &query)
{
    // api is captured by reference and the query by copy, so the ApiClient must outlive every
    // fetch the cache keeps.
    return [&api, query] {
        return api.expenses().list(query);
    };
}

} // namespace

Read<ExpensePage> list(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(listKey(query), listFetch(api, query), {}, owner), &recordOf<ExpensePage>};
}

void showList(const Read<ExpensePage> &read, ApiClient &api, const QueryParams &query)
{
    read->setRead(listKey(query), listFetch(api, query));
}

QFuture<QList<Expense>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query)
{
    return cache.fetch(listKey(query), listFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<ExpensePage>(answer).items; });
}

} // namespace tamrik::expensereads
