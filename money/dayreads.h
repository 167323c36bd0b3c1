#pragma once

#include "core/saving/read.h"
#include "money/daytypes.h"

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the day end.
namespace dayreads {

// (days, date): the company's day.
Read<DaySummary> summary(ReadCache &cache, ApiClient &api, const QString &date, QObject *owner);
void showSummary(const Read<DaySummary> &read, ApiClient &api, const QString &date);
// (days, date, mine): the signed-in person's part of the day.
Read<OwnDaySummary> mine(ReadCache &cache, ApiClient &api, const QString &date, QObject *owner);
void showMine(const Read<OwnDaySummary> &read, ApiClient &api, const QString &date);
// (days): the closed days, newest first.
Read<QList<ClosedDay>> closedDays(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace dayreads

} // namespace tamrik
