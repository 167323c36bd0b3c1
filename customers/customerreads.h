#pragma once

#include "core/api/querystring.h"
#include "core/lists/periodrange.h"
#include "core/saving/read.h"
#include "customers/types.h"

#include <QFuture>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the customer screens, each under its fixed key.
namespace customerreads {

// (parties, {search, withBalanceOnly, page, pageSize}): one page of the register.
Read<CustomerPage> list(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves a list read to another page, search or filter of the register.
void showList(const Read<CustomerPage> &read, ApiClient &api, const QueryParams &query);
// The same read for every customer a query matches (the export), answered through the cache
// without being shown.
QFuture<QList<Customer>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query);

// (parties, id): the customer with every payment on the account.
Read<CustomerAccount> account(ReadCache &cache, ApiClient &api, qint64 id, QObject *owner);
// (parties, id, statement, {from, to}): the statement of a period; an empty date is left out.
Read<Statement>
statement(ReadCache &cache, ApiClient &api, qint64 id, const DateRange &range, QObject *owner);
// Moves a statement read to another period.
void showStatement(const Read<Statement> &read, ApiClient &api, qint64 id, const DateRange &range);

} // namespace customerreads

} // namespace tamrik
