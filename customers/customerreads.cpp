#include "customers/customerreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tamrik::customerreads {

namespace {

// The list's key: the query's values by name after the read's name.
QJsonArray listKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"parties"_s, part};
}

ReadFetch listFetch(ApiClient &api, const QueryParams &query)
{
    return [&api, query] {
        return api.parties().list(query);
    };
}

} // namespace

Read<CustomerPage> list(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(listKey(query), listFetch(api, query), {}, owner), &recordOf<CustomerPage>};
}

void showList(const Read<CustomerPage> &read, ApiClient &api, const QueryParams &query)
{
    read->setRead(listKey(query), listFetch(api, query));
}

QFuture<QList<Customer>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query)
{
    return cache.fetch(listKey(query), listFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<CustomerPage>(answer).items; });
}

} // namespace tamrik::customerreads
