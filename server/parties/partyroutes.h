#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Customers (parties): the register with each account, the picker's options, one customer, add
// and edit.
void registerPartyRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
