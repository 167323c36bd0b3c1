#pragma once

namespace tamrik {

class Router;
struct ServerContext;

// GET /days, GET /days/{date}, GET /days/{date}/mine, POST /days/close and
// POST /days/{date}/reopen.
void registerDayRoutes(Router &router, ServerContext &context);

} // namespace tamrik
