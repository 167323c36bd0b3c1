/*
 * Serves GET /audit to callers with the Audit capability. It turns query parameters into an
 * AuditFilter for listAuditEntries() and returns one page, gathering all field problems and
 * throwing them together before anything is read.
 */
#include "server/audit/auditroutes.h"

#include "server/access/routeaccess.h"
#include "server/audit/auditentries.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/servercontext.h"

#include <limits>

namespace tamrik::server {

namespace {

ApiResponse listAudit(ServerContext &context, ApiRequest &request)
{
    const auto &query = request.query;
    FieldErrors errors;
    AuditFilter filter;
    // The company always comes from the signed-in user, never from the query, so a listing stays
    // inside that one company.
    filter.companyId = request.user().companyId;
    filter.search = query.value(QStringLiteral("search")).trimmed();
    filter.entityType = query.value(QStringLiteral("entityType"));
    if (!filter.entityType.isEmpty() && !labelOf(activityAreaLabels(), filter.entityType))
        errors.add(QStringLiteral("entityType"), QStringLiteral("Choose an area from the list"));
    QString userId = query.value(QStringLiteral("userId"));
    // Without see_all a person reads only their own entries.
    if (!roleCodeCan(request.user().role, Capability::SeeAll))
        userId = QString::number(request.user().userId);
    if (!userId.isEmpty()) {
        const auto id = positiveNumber(userId, std::numeric_limits<qint64>::max());
        if (!id)
            errors.add(QStringLiteral("userId"), QStringLiteral("Choose a person from the list"));
        // The 0 stored for a bad id is never used, because throwIfAny() stops the request first.
        filter.userId = id.value_or(0);
    }
    for (const QString &name : {QStringLiteral("from"), QStringLiteral("to")}) {
        const QString date = query.value(name);
        if (date.isEmpty())
            continue;
        // Only the first ten characters are parsed, so a full timestamp is cut down to its day.
        const std::optional<qint64> start = dayStartMs(date.left(10));
        if (!start) {
            errors.add(name, QStringLiteral("Enter a date as YYYY-MM-DD"));
            continue;
        }
        // from becomes the day's start. to becomes its day's start plus kDayMs, an exclusive bound
        // that entries must fall before.
        if (name == QStringLiteral("from"))
            filter.fromMs = *start;
        else
            filter.toMs = *start + kDayMs;
    }
    const PageRequest paging = PageRequest::read(query, errors);
    errors.throwIfAny();
    const AuditPage page = listAuditEntries(context.db, filter, paging.pageSize, paging.offset());
    return ApiResponse::json(paging.answer(page.items, page.total));
}

} // namespace

void registerAuditRoutes(Router &router, ServerContext &context)
{
    router.add("GET", "/audit", RouteAccess::of(Access{Capability::Audit}), context, listAudit);
}

} // namespace tamrik::server
