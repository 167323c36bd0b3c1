#pragma once

namespace tamrik {

class RouteTable;

// Every screen of the client with its check, each shown as a placeholder naming the screen until
// its subsystem registers the real one under the same pattern. app/ calls this before the
// subsystems.
void registerPlaceholderRoutes(RouteTable &routes);

} // namespace tamrik
