#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// GET /register.
void registerRegisterRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
