#pragma once

#include <functional>

#include "core/session/hostcommandrunner.h"

namespace tamrik {

class ApiClient;
class Appearance;
class AuthProvider;
class AuthState;
class ClientErrorReporter;
class Notices;
class ReadCache;
class Router;
class Session;
class Shell;

// The long-lived objects of the client, built once by app/main.cpp and handed to every page and
// part of the frame; nothing else is global, so a test builds a context of its own. A context
// built for the router alone leaves the server side empty.
struct AppContext
{
    Router &router;
    AuthState &auth;
    Shell &shell;
    Appearance &appearance;
    HostCommandRunner host = {};
    ApiClient *api = nullptr;
    Session *session = nullptr;
    ReadCache *cache = nullptr;
    Notices *notices = nullptr;
    AuthProvider *authProvider = nullptr;
    ClientErrorReporter *reporter = nullptr;
    // Builds the client again from its start, keeping the stored session ("Reload").
    std::function<void()> reload = {};
};

} // namespace tamrik
