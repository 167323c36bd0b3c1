/*
 * Builds the day end's cached reads: each watches a ReadCache key, fetches through api.days() and
 * turns the reply into records with recordOf or recordsOf. The show functions point an existing
 * read at another date's key instead of making a new watch.
 */
#include "money/dayreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik::dayreads {

namespace {

// The company key (days, date) is the start of the own key (days, date, mine), and both sit under
// the closed-days key (days).
QJsonArray summaryKey(const QString &date)
{
    return {u"days"_s, date};
}

QJsonArray mineKey(const QString &date)
{
    return {u"days"_s, date, u"mine"_s};
}

} // namespace

Read<DaySummary> summary(ReadCache &cache, ApiClient &api, const QString &date, QObject *owner)
{
    // The fetch lambda keeps api by reference, so the ApiClient has to outlive the watched read.
    return {cache.watch(
                summaryKey(date), [&api, date] { return api.days().summary(date); }, {}, owner),
            &recordOf<DaySummary>};
}

// Reuses the read already given, changing its key and fetch to the new date.
void showSummary(const Read<DaySummary> &read, ApiClient &api, const QString &date)
{
    read->setRead(summaryKey(date), [&api, date] { return api.days().summary(date); });
}

Read<OwnDaySummary> mine(ReadCache &cache, ApiClient &api, const QString &date, QObject *owner)
{
    return {cache.watch(
                mineKey(date), [&api, date] { return api.days().mine(date); }, {}, owner),
            &recordOf<OwnDaySummary>};
}

void showMine(const Read<OwnDaySummary> &read, ApiClient &api, const QString &date)
{
    read->setRead(mineKey(date), [&api, date] { return api.days().mine(date); });
}

Read<QList<ClosedDay>> closedDays(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"days"_s}, [&api] { return api.days().list(); }, {}, owner),
            &recordsOf<ClosedDay>};
}

} // namespace tamrik::dayreads
