#pragma once

#include "core/api/querystring.h"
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

} // namespace customerreads

} // namespace tamrik
