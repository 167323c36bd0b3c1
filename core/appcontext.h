#pragma once

#include <functional>

#include "core/session/hostcommandrunner.h"

namespace tamrik {

class ApiClient;
class Appearance;
class AuthProvider;
class AuthState;
class ClientErrorReporter;
class CompanyUnits;
class Notices;
class ReadCache;
class Router;
class ServerAddress;
class Session;
class Shell;

// The long-lived objects of the client, built once by ClientServices and handed to every page and
// part of the frame; nothing else is global, so a test builds services of its own.
struct AppContext
{
    Router &router;
    AuthState &auth;
    Shell &shell;
    Appearance &appearance;
    HostCommandRunner host;
    ApiClient &api;
    Session &session;
    ReadCache &cache;
    Notices &notices;
    AuthProvider &authProvider;
    ClientErrorReporter &reporter;
    CompanyUnits &units;
    ServerAddress &server;
    // Builds the client again from its start, keeping the stored session ("Reload").
    std::function<void()> reload = {};
};

} // namespace tamrik
