#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Gold out to an aggregator, taken from the oldest batches first, and its void.
void registerDeliveryRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
