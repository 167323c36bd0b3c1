#pragma once

namespace tamrik {

class RouteTable;

// The money screens' routes.
void registerMoneyRoutes(RouteTable &routes);

} // namespace tamrik
