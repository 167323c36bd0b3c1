#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "money/expensetypes.h"

#include <QFuture>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the expenses screen.
namespace expensereads {

// (expenses, {search, category, createdById, from, to, page, pageSize}): one page of the list.
Read<ExpensePage> list(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves a list read to another page, search or filter.
void showList(const Read<ExpensePage> &read, ApiClient &api, const QueryParams &query);
// Every expense a query matches (the export), answered through the cache without being shown.
QFuture<QList<Expense>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query);

} // namespace expensereads

} // namespace tamrik
