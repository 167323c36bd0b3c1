/*
 * Exposes the three company reports as GET routes, all requiring the Reports capability. Each
 * handler builds a CompanyReports for the caller's company and returns its JSON.
 */
#include "server/reports/reportroutes.h"

#include "server/access/routeaccess.h"
#include "server/days/dateparameter.h"
#include "server/http/router.h"
#include "server/reports/companyreports.h"
#include "server/servercontext.h"

namespace tamrik::server {

namespace {

// A fresh CompanyReports per request, scoped to the signed-in caller's company.
CompanyReports reportsFor(ServerContext &context, ApiRequest &request)
{
    return CompanyReports(context.db, context.clock, request.user().companyId);
}

ApiResponse companyOverview(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(reportsFor(context, request).overview());
}

ApiResponse cashTrend(ServerContext &context, ApiRequest &request)
{
    return ApiResponse::json(reportsFor(context, request).cashTrend());
}

ApiResponse profit(ServerContext &context, ApiRequest &request)
{
    // Both dates are read before throwing, so one response names every bad date. Empty bounds pass
    // through to profit as an open period.
    FieldErrors errors;
    const QString from = dateParameter(request.query, QStringLiteral("from"), errors);
    const QString to = dateParameter(request.query, QStringLiteral("to"), errors);
    errors.throwIfAny();
    return ApiResponse::json(reportsFor(context, request).profit(from, to));
}

} // namespace

void registerReportRoutes(Router &router, ServerContext &context)
{
    const RouteAccess readers = RouteAccess::of(Access{Capability::Reports});
    router.add("GET", "/reports/overview", readers, context, companyOverview);
    router.add("GET", "/reports/cash-trend", readers, context, cashTrend);
    router.add("GET", "/reports/profit", readers, context, profit);
}

} // namespace tamrik::server
