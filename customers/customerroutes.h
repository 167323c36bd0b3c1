#pragma once

namespace tamrik {

class RouteTable;

// The customer screens: the register at /customers.
void registerCustomerRoutes(RouteTable &routes);

} // namespace tamrik
