/*
 * Registers the five report screens with the route table. Each entry pairs a path with a
 * RouteCheck and a factory that builds a new page from the app context and the route match. The
 * transactions register needs only RouteCheck::SignedIn. The activity log, financial report,
 * overview and cash movement use RouteCheck::Access.
 */
#include "reports/reportroutes.h"

#include "core/router/routetable.h"
#include "reports/activitylogpage.h"
#include "reports/cashmovementpage.h"
#include "reports/financialreportpage.h"
#include "reports/overviewpage.h"
#include "reports/transactionspage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerReportRoutes(RouteTable &routes)
{
    // Unlike the other four report screens, this one is checked only for a signed-in session.
    routes.add({u"/transactions"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new TransactionsPage(context, match);
                }});
    routes.add({u"/activity-log"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ActivityLogPage(context, match);
                }});
    routes.add({u"/financial-report"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new FinancialReportPage(context, match);
                }});
    routes.add({u"/overview"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new OverviewPage(context, match);
                }});
    routes.add({u"/cash-movement"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new CashMovementPage(context, match);
                }});
}

} // namespace tamrik
