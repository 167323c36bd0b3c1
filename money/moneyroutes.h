#pragma once

namespace tamrik {

class RouteTable;

void registerMoneyRoutes(RouteTable &routes);

} // namespace tamrik
