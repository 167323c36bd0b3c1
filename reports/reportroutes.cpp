#include "reports/reportroutes.h"

#include "core/router/routetable.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerReportRoutes(RouteTable &routes)
{
    Q_UNUSED(routes);
}

} // namespace tamrik
