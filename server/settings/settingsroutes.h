#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The company settings and its logo.
void registerSettingsRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
