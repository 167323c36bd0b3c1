#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The gold on hand and the counts of it.
void registerStockRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
