#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The company's people: list, add, role, active, password reset by an administrator, remove.
void registerUserRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
