/*
 * Returns one page of a company's audit log, newest first. The WHERE clause is built from
 * whichever filters are set. Each condition's placeholders are pushed onto values in the same
 * order, and both the count and the page query use that same list.
 */
#include "server/audit/auditentries.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonObject>
#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

AuditPage listAuditEntries(Database &db, const AuditFilter &filter, qint64 limit, qint64 offset)
{
    QStringList where{QStringLiteral("company_id = ?")};
    QVariantList values{filter.companyId};
    // One pattern is bound three times, to match the user name, the action or the summary. ESCAPE
    // '!' makes '!' the LIKE escape character in that pattern.
    if (!filter.search.isEmpty()) {
        where << QStringLiteral(
            "(LOWER(user_name) LIKE ? ESCAPE '!' OR LOWER(action) LIKE ? ESCAPE '!' "
            "OR LOWER(summary) LIKE ? ESCAPE '!')");
        const QString pattern = containsPattern(filter.search);
        values << pattern << pattern << pattern;
    }
    if (!filter.entityType.isEmpty()) {
        where << QStringLiteral("entity_type = ?");
        values << filter.entityType;
    }
    if (filter.userId) {
        where << QStringLiteral("user_id = ?");
        values << *filter.userId;
    }
    // From is inclusive and to is exclusive. For example, from 1000 to 2000 includes an entry at
    // 1000 but not one at 2000.
    if (filter.fromMs) {
        where << QStringLiteral("at >= ?");
        values << *filter.fromMs;
    }
    if (filter.toMs) {
        where << QStringLiteral("at < ?");
        values << *filter.toMs;
    }
    const QString conditions = where.join(QStringLiteral(" AND "));
    AuditPage page;
    // The total ignores limit and offset, so it counts every matching entry.
    page.total
        = db.scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE ") + conditions, values)
              .toLongLong();
    // LIMIT and OFFSET come after all the filter placeholders, so their values are added at the
    // end of the list.
    QSqlQuery rows = db.exec(
        QStringLiteral(
            "SELECT id, at, user_name, action, entity_type, summary FROM audit_log WHERE ")
            + conditions + QStringLiteral(" ORDER BY seq DESC LIMIT ? OFFSET ?"),
        values + QVariantList{limit, offset});
    const SqlRow row(rows);
    while (rows.next()) {
        page.items.append(
            QJsonObject{{QStringLiteral("id"), row.value("id").toLongLong()},
                        {QStringLiteral("timestamp"), isoMoment(row.value("at").toLongLong())},
                        {QStringLiteral("userName"), row.value("user_name").toString()},
                        {QStringLiteral("action"), row.value("action").toString()},
                        {QStringLiteral("entityType"), row.value("entity_type").toString()},
                        {QStringLiteral("summary"), row.value("summary").toString()}});
    }
    return page;
}

} // namespace tamrik::server
