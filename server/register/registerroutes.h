#pragma once

namespace tamrik {

class Router;
struct ServerContext;

// GET /register.
void registerRegisterRoutes(Router &router, ServerContext &context);

} // namespace tamrik
