#pragma once

namespace tamrik::server {

class Router;
struct ServerContext;

// Company sign-up and e-mail confirmation.
void registerRegistrationRoutes(Router &router, ServerContext &context);
// Sign-in, token refresh, sign-out and who is signed in.
void registerSignInRoutes(Router &router, ServerContext &context);
// Changing, forgetting and recovering a password.
void registerPasswordRoutes(Router &router, ServerContext &context);

} // namespace tamrik::server
