#pragma once

namespace tamrik::server {

class Router;
class TextSender;
struct ServerContext;

// Sending a purchase's receipt to the customer, and the record of every attempt.
void registerReceiptRoutes(Router &router, ServerContext &context, TextSender &texts);

} // namespace tamrik::server
