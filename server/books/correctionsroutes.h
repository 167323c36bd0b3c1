#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// POST /treasury/reverse and POST /treasury/amend.
void registerCorrectionsRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
