#pragma once

namespace tamrik {

class Router;
struct ServerContext;

// The company's money as the ledger holds it.
void registerTreasuryRoutes(Router &router, ServerContext &context);

} // namespace tamrik
