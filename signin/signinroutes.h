#pragma once

namespace tamrik {

class RouteTable;

// Puts the screens outside the frame in place of their placeholders.
void registerSignInRoutes(RouteTable &routes);

} // namespace tamrik
