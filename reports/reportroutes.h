#pragma once

namespace tamrik {

class RouteTable;

// The report screens: the overview, cash movement, the financial report, the transactions
// register and the activity log.
void registerReportRoutes(RouteTable &routes);

} // namespace tamrik
