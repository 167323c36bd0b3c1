#pragma once

namespace tamrik {

class AuthState;
class Router;
class Shell;

// The long-lived objects of the client, built once by app/main.cpp and handed to every page and
// part of the frame; nothing else is global, so a test builds a context of its own.
struct AppContext
{
    Router &router;
    AuthState &auth;
    Shell &shell;
};

} // namespace tamrik
