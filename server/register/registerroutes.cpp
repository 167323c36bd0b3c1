/*
 * Serves GET /register: readRegisterRoute reads paging and filter parameters from the query string
 * into a RegisterQuery, collecting every field error before throwing any. It then narrows the
 * query to the caller's own entries unless their role can see all. Finally it hands the query to
 * readRegister for the caller's company and adds the page number and size to the JSON it returns.
 */
#include "server/register/registerroutes.h"

#include "server/access/routeaccess.h"
#include "server/days/dateparameter.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/register/companyregister.h"
#include "server/servercontext.h"

namespace tamrik::server {

namespace {

// The values the kind filter accepts; an empty kind means no kind filter.
const QStringList kKinds{QStringLiteral("gold_purchase"),
                         QStringLiteral("customer_payment"),
                         QStringLiteral("staff_money"),
                         QStringLiteral("gold_delivery"),
                         QStringLiteral("aggregator_payment"),
                         QStringLiteral("expense")};

ApiResponse readRegisterRoute(ServerContext &context, ApiRequest &request)
{
    const QMap<QString, QString> &params = request.query;
    FieldErrors errors;
    // Paging problems go into the same errors as the filters, so one response reports every bad
    // parameter.
    const PageRequest paging = PageRequest::read(params, errors);
    RegisterQuery query;
    query.limit = paging.pageSize;
    query.offset = paging.offset();
    query.kind = params.value(QStringLiteral("kind"));
    if (!query.kind.isEmpty() && !kKinds.contains(query.kind))
        errors.add(QStringLiteral("kind"), QStringLiteral("Choose a kind of movement"));
    // An absent or empty karat leaves the karat filter unset; otherwise only a value
    // positiveNumber accepts with a bound of 24 is used.
    if (const QString karat = params.value(QStringLiteral("karat")); !karat.isEmpty()) {
        if (const std::optional<qint64> value = positiveNumber(karat, 24))
            query.karat = *value;
        else
            errors.add(QStringLiteral("karat"), QStringLiteral("Enter a karat from 1 to 24"));
    }
    if (const QString by = params.value(QStringLiteral("createdById")); !by.isEmpty()) {
        if (const std::optional<qint64> id = positiveNumber(by, std::numeric_limits<qint64>::max()))
            query.createdBy = *id;
        else
            errors.add(QStringLiteral("createdById"), QStringLiteral("Choose a person"));
    }
    // Anything other than exactly "false", including an absent parameter, includes undone entries.
    query.includeUndone = params.value(QStringLiteral("includeUndone")) != QStringLiteral("false");
    query.search = params.value(QStringLiteral("search")).trimmed();
    query.from = dateParameter(params, QStringLiteral("from"), errors);
    query.to = dateParameter(params, QStringLiteral("to"), errors);
    const QString sortBy = params.value(QStringLiteral("sortBy"), QStringLiteral("date"));
    if (sortBy != QStringLiteral("date") && sortBy != QStringLiteral("amount"))
        errors.add(QStringLiteral("sortBy"), QStringLiteral("Sort by date or amount"));
    // An invalid sortBy also leaves byAmount false, but the throw below stops the request before
    // the query runs.
    query.byAmount = sortBy == QStringLiteral("amount");
    const QString order = params.value(QStringLiteral("order"), QStringLiteral("desc"));
    if (order != QStringLiteral("desc") && order != QStringLiteral("asc"))
        errors.add(QStringLiteral("order"), QStringLiteral("Order asc or desc"));
    query.ascending = order == QStringLiteral("asc");
    errors.throwIfAny();
    const Caller &caller = request.user();
    // Callers without SeeAll only see what they created, and this replaces any createdById they
    // sent.
    if (!roleCodeCan(caller.role, Capability::SeeAll))
        query.createdBy = caller.userId;
    QJsonObject page = readRegister(context.db, caller.companyId, query);
    page.insert(QStringLiteral("page"), paging.page);
    page.insert(QStringLiteral("pageSize"), paging.pageSize);
    return ApiResponse::json(page);
}

} // namespace

void registerRegisterRoutes(Router &router, ServerContext &context)
{
    router.add("GET",
               "/register",
               RouteAccess::of(Access{Capability::Record, Capability::SeeAll}),
               context,
               readRegisterRoute);
}

} // namespace tamrik::server
