#pragma once

namespace tamrik {
class RouteTable;
}

namespace tamrik::test {

// Placeholder pages under the patterns and checks of the screens the program has built, for tests
// of the router and the frame that need a screen at a path without building it. Register the real
// screens after these to replace them.
void registerStandInRoutes(RouteTable &routes);

} // namespace tamrik::test
