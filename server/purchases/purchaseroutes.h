#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Gold bought from customers: record, read, list with totals, void.
void registerPurchaseRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
