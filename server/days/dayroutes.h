#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// GET /days, GET /days/{date}, GET /days/{date}/mine, POST /days/close and
// POST /days/{date}/reopen.
void registerDayRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
