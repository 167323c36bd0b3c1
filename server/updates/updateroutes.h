#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// The update manifest and the signed packages published in --updates-dir.
void registerUpdateRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
