#include "server/audit/auditroutes.h"

#include "server/access/routeaccess.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
ApiResponse listAudit(ServerContext &context, ApiRequest &request)
{
    const auto &query = request.query;
    FieldErrors errors;
    QStringList where{QStringLiteral("company_id = ?")};
    QVariantList values{request.user().companyId};

    const QString search = query.value(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        where << QStringLiteral(
            "(LOWER(user_name) LIKE ? ESCAPE '!' OR LOWER(action) LIKE ? ESCAPE '!' "
            "OR LOWER(summary) LIKE ? ESCAPE '!')");
        const QString pattern = containsPattern(search);
        values << pattern << pattern << pattern;
    }
    const QString entityType = query.value(QStringLiteral("entityType"));
    if (!entityType.isEmpty()) {
        if (!labelOf(activityAreaLabels(), entityType))
            errors.add(QStringLiteral("entityType"),
                       QStringLiteral("Choose an area from the list"));
        where << QStringLiteral("entity_type = ?");
        values << entityType;
    }
    QString userId = query.value(QStringLiteral("userId"));
    // Without see_all a person reads only their own entries.
    if (!roleCodeCan(request.user().role, Capability::SeeAll))
        userId = QString::number(request.user().userId);
    if (!userId.isEmpty()) {
        const auto id = positiveNumber(userId, std::numeric_limits<qint64>::max());
        if (!id)
            errors.add(QStringLiteral("userId"), QStringLiteral("Choose a person from the list"));
        where << QStringLiteral("user_id = ?");
        values << id.value_or(0);
    }
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        const QString date = query.value(name);
        if (date.isEmpty())
            continue;
        const std::optional<qint64> start = dayStartMs(date.left(10));
        if (!start) {
            errors.add(name, QStringLiteral("Enter a date as YYYY-MM-DD"));
            continue;
        }
        where << (name == QStringLiteral("from") ? QStringLiteral("at >= ?")
                                                 : QStringLiteral("at < ?"));
        values << (name == QStringLiteral("from") ? *start : *start + kDayMs);
    }
    const PageRequest paging = PageRequest::read(query, errors);
    errors.throwIfAny();

    const QString filter = where.join(QStringLiteral(" AND "));
    const qint64 total
        = context.db
              .scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE ") + filter, values)
              .toLongLong();
    QVariantList pageValues = values;
    pageValues << paging.pageSize << paging.offset();
    QSqlQuery rows = context.db.exec(
        QStringLiteral(
            "SELECT id, at, user_name, action, entity_type, summary FROM audit_log WHERE ")
            + filter + QStringLiteral(" ORDER BY seq DESC LIMIT ? OFFSET ?"),
        pageValues);
    QJsonArray items;
    while (rows.next()) {
        items.append(
            QJsonObject{{QStringLiteral("id"), rows.value(0).toLongLong()},
                        {QStringLiteral("timestamp"), isoMoment(rows.value(1).toLongLong())},
                        {QStringLiteral("userName"), rows.value(2).toString()},
                        {QStringLiteral("action"), rows.value(3).toString()},
                        {QStringLiteral("entityType"), rows.value(4).toString()},
                        {QStringLiteral("summary"), rows.value(5).toString()}});
    }
    return ApiResponse::json(paging.answer(items, total));
}

} // namespace

void registerAuditRoutes(Router &router, ServerContext &context)
{
    router.add("GET", "/audit", RouteAccess::of(Access{Capability::Audit}), context, listAudit);
}

} // namespace tamrik::server
