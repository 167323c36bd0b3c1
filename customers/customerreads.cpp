/*
 * Creates the customer screens' cached reads, each pairing a cache key built from the read's name
 * and parameters with a fetch that calls the parties API. list, account and statement watch a key
 * for an owner and decode the answer with recordOf. showList and showStatement point an existing
 * read at a new key and fetch. allOf answers a one-off fetch through the same cache and keeps only
 * the items.
 */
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
    // Every query entry goes into the key, so two queries that differ in any value are cached
    // apart.
    for (const auto &[name, value] : query.entries())
        part.insert(name, value);
    return {u"parties"_s, part};
}

ReadFetch listFetch(ApiClient &api, const QueryParams &query)
{
    // The client is captured by reference and the query by value; the client must outlive every
    // read that may fetch.
    return [&api, query] {
        return api.parties().list(query);
    };
}

QJsonArray statementKey(qint64 id, const DateRange &range)
{
    // The period sits in the key as an object, so each from and to pair is cached as its own
    // statement.
    return {u"parties"_s,
            QString::number(id),
            u"statement"_s,
            QJsonObject{{u"from"_s, range.from}, {u"to"_s, range.to}}};
}

ReadFetch statementFetch(ApiClient &api, qint64 id, const DateRange &range)
{
    return [&api, id, range] {
        return api.parties().statement(QString::number(id),
                                       QueryParams{{u"from"_s, range.from}, {u"to"_s, range.to}});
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
    // The answer is decoded synchronously as the fetch completes, and the page's other fields are
    // dropped.
    return cache.fetch(listKey(query), listFetch(api, query))
        .then(QtFuture::Launch::Sync,
              [](const QJsonValue &answer) { return recordOf<CustomerPage>(answer).items; });
}

Read<CustomerAccount> account(ReadCache &cache, ApiClient &api, qint64 id, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"parties"_s, QString::number(id)},
                [&api, id] { return api.parties().get(QString::number(id)); },
                {},
                owner),
            &recordOf<CustomerAccount>};
}

Read<Statement>
statement(ReadCache &cache, ApiClient &api, qint64 id, const DateRange &range, QObject *owner)
{
    return {cache.watch(statementKey(id, range), statementFetch(api, id, range), {}, owner),
            &recordOf<Statement>};
}

void showStatement(const Read<Statement> &read, ApiClient &api, qint64 id, const DateRange &range)
{
    read->setRead(statementKey(id, range), statementFetch(api, id, range));
}

} // namespace tamrik::customerreads
