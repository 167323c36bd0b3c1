#include "reports/reportroutes.h"

#include "core/router/routetable.h"
#include "reports/activitylogpage.h"
#include "reports/financialreportpage.h"
#include "reports/transactionspage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerReportRoutes(RouteTable &routes)
{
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
}

} // namespace tamrik
