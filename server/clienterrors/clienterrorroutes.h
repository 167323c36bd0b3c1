#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Reports of failures inside the client, kept for the support desk; a few per computer an hour.
void registerClientErrorRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
