#include "reports/reportroutes.h"

#include "core/router/routetable.h"
#include "reports/cashmovementpage.h"
#include "reports/overviewpage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerReportRoutes(RouteTable &routes)
{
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
