/*
 * Counts and stores client error reports in the client_errors table; the count is what the report
 * route compares against its hourly limit.
 */
#include "server/clienterrors/clienterrorrecords.h"

#include "server/store/database.h"

namespace tamrik::server {

qint64 reportsSince(Database &db, const QString &deviceId, qint64 sinceMs)
{
    // Counts by device id alone, across companies, and only reports strictly after sinceMs.
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM client_errors WHERE device_id = ? AND at > ?"),
                {deviceId, sinceMs})
        .toLongLong();
}

void storeClientError(Database &db, const ClientErrorReport &report)
{
    // The values bind in column order; no length is cut here.
    db.exec(QStringLiteral("INSERT INTO client_errors (company_id, user_id, device_id, at, kind, "
                           "message, stack, route, app_version, user_agent) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {report.companyId,
             report.userId,
             report.deviceId,
             report.at,
             report.kind,
             report.message,
             report.stack,
             report.route,
             report.appVersion,
             report.userAgent});
}

} // namespace tamrik::server
