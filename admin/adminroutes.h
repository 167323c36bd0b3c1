#pragma once

namespace tamrik {

class RouteTable;

// The administration screens: the company settings at /settings.
void registerAdminRoutes(RouteTable &routes);

} // namespace tamrik
