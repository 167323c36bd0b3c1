#pragma once

namespace tamrik::server {

class GoogleSignIn;
class Router;
struct ServerContext;

// "Sign in with Google": the start page, the provider's callback and the app's hand-off poll.
void registerGoogleRoutes(Router &router, ServerContext &context, GoogleSignIn &google);

} // namespace tamrik::server
