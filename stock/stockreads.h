#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "stock/types.h"

#include <QFuture>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the stock and aggregator screens, each under its fixed key.
namespace stockreads {

// (stock, overview): the gold on hand.
Read<StockOverview> overview(ReadCache &cache, ApiClient &api, QObject *owner);
// (stock, adjustments): the stock counts, newest first.
Read<QList<StockCount>> counts(ReadCache &cache, ApiClient &api, QObject *owner);

// (aggregators, {search, page, pageSize}): one page of the register.
Read<AggregatorList>
aggregators(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves a register read to another page or search.
void showAggregators(const Read<AggregatorList> &read, ApiClient &api, const QueryParams &query);
// Every aggregator a query matches (the export), answered through the cache without being shown.
QFuture<QList<Aggregator>>
allAggregators(ReadCache &cache, ApiClient &api, const QueryParams &query);

// (aggregators, id): one aggregator with its deliveries.
Read<Aggregator> aggregator(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);
// (aggregators, id, account): its account lines.
Read<AggregatorAccount>
account(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);

} // namespace stockreads

} // namespace tamrik
