#include "reports/reportroutes.h"

#include "core/router/routetable.h"
#include "reports/financialreportpage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerReportRoutes(RouteTable &routes)
{
    routes.add({u"/financial-report"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new FinancialReportPage(context, match);
                }});
}

} // namespace tamrik
