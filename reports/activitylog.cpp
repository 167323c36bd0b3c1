/*
 * Turns the activity filters into query parameters for the audit list and words actions for
 * display and export. Both query builders start from filterQuery, so the list and the export
 * always ask for the same filtered set and differ only in paging.
 */
#include "reports/activitylog.h"

#include "core/formats.h"
#include "core/lists/periodrange.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QueryParams filterQuery(const ActivityFilters &filters, const QString &today)
{
    QueryParams query;
    if (const QString search = filters.search.trimmed(); !search.isEmpty())
        query.set(u"search"_s, search);
    if (!filters.area.isEmpty())
        query.set(u"entityType"_s, filters.area);
    if (filters.userId)
        query.set(u"userId"_s, *filters.userId);
    // When periodRange gives no range, neither from nor to is sent.
    if (const std::optional<DateRange> range = periodRange(filters.period, today)) {
        query.set(u"from"_s, range->from);
        query.set(u"to"_s, range->to);
    }
    return query;
}

} // namespace

QueryParams activityListQuery(const ActivityFilters &filters, const QString &today, int page)
{
    // Each call builds a fresh query, so the same filters and page always give the same
    // parameters.
    return filterQuery(filters, today).set(u"page"_s, page).set(u"pageSize"_s, kActivityPageSize);
}

QueryParams activityExportQuery(const ActivityFilters &filters, const QString &today)
{
    // The export asks for one page of kActivityExportPageSize entries instead of paging, so it
    // gets at most that many.
    return filterQuery(filters, today).set(u"pageSize"_s, kActivityExportPageSize);
}

QString actionWords(const QString &action)
{
    if (action == u"gold_bought"_s)
        return u"Gold purchased"_s;
    return humanize(action);
}

ExportRows activityExportRows(const QList<ActivityEntry> &entries)
{
    // The export keeps the timestamp as the server sent it, while the table shows it formatted.
    ExportRows rows{{u"When"_s, u"User"_s, u"Action"_s, u"Record"_s}};
    for (const ActivityEntry &entry : entries)
        rows.append({entry.timestamp, entry.userName, actionWords(entry.action), entry.summary});
    return rows;
}

} // namespace tamrik
