#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The company's money as the ledger holds it.
void registerTreasuryRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
