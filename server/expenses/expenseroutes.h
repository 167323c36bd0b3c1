#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// GET /expenses, POST /expenses and POST /expenses/{id}/void.
void registerExpenseRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
