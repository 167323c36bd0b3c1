#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The aggregators with their accounts, and the gold delivered to them.
void registerAggregatorRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
