#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Reading the activity log, filtered and paged.
void registerAuditRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
