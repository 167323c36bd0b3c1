#pragma once

namespace tamrik {

class RouteTable;

// The stock screens: the gold inventory at /inventory, the aggregator register at /aggregators
// and an aggregator's page at /aggregators/:id.
void registerStockRoutes(RouteTable &routes);

} // namespace tamrik
