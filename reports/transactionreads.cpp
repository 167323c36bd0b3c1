/*
 * Binds the register read to the read cache: the query's entries form the cache key, paired with a
 * fetch of that page, so registerPage opens a watched read and showRegisterPage points it at
 * another page or filter.
 */
#include "reports/transactionreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik::transactionreads {

namespace {

QJsonArray pageKey(const QueryParams &query)
{
    QJsonObject part;
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"register"_s, part};
}

ReadFetch pageFetch(ApiClient &api, const QueryParams &query)
{
    // Holds api by reference and query by copy, so the client must outlive the read.
    return [&api, query] {
        return api.register_().list(query);
    };
}

} // namespace

Read<RegisterPage>
registerPage(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner)
{
    return {cache.watch(pageKey(query), pageFetch(api, query), {}, owner), &recordOf<RegisterPage>};
}

void showRegisterPage(const Read<RegisterPage> &read, ApiClient &api, const QueryParams &query)
{
    read->setRead(pageKey(query), pageFetch(api, query));
}

} // namespace tamrik::transactionreads
