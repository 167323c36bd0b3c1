#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "reports/activitytypes.h"

#include <QFuture>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the activity log.
namespace activityreads {

// (audit, {search, entityType, userId, from, to, page, pageSize}): one page of the log.
Read<ActivityPage> page(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves the read to another page or filter.
void showPage(const Read<ActivityPage> &read, ApiClient &api, const QueryParams &query);
// Every entry a query matches (the export), answered through the cache without being shown.
QFuture<QList<ActivityEntry>> allOf(ReadCache &cache, ApiClient &api, const QueryParams &query);

} // namespace activityreads

} // namespace tamrik
