#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// GET /reports/overview, /reports/cash-trend and /reports/profit.
void registerReportRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
