#pragma once

#include "core/api/querystring.h"
#include "core/export/exportrows.h"
#include "reports/activitytypes.h"

#include <QString>

#include <optional>

// The activity log's pure pieces: its filters and the queries of GET /audit made from them, the
// action in words, and the export.
namespace tamrik {

struct ActivityFilters
{
    QString search;
    QString period = QStringLiteral("all");
    QString area;                 // a key of activityAreaLabels(); empty for every area
    std::optional<qint64> userId; // none for everyone
};

inline constexpr int kActivityPageSize = 25;
inline constexpr int kActivityExportPageSize = 100000;

// search, entityType, userId, from and to (each left out when empty), page and pageSize.
QueryParams activityListQuery(const ActivityFilters &filters, const QString &today, int page);
// The same without page, for the whole filtered log.
QueryParams activityExportQuery(const ActivityFilters &filters, const QString &today);

// "gold_bought" reads "Gold purchased"; any other key as humanize gives it.
QString actionWords(const QString &action);

// "activity-log.csv": "When", "User", "Action", "Record", then per entry the timestamp as sent,
// who, the action in words and the summary.
ExportRows activityExportRows(const QList<ActivityEntry> &entries);

} // namespace tamrik
