#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Money between the company and its customers: recording a payment either way, and the
// customer's statement of account.
void registerPaymentRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
