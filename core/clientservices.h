#pragma once

#include <QFuture>
#include <QString>

#include <functional>

#include "core/api/apiclient.h"
#include "core/api/httptransport.h"
#include "core/api/serveraddress.h"
#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/errors/clienterrorreporter.h"
#include "core/errors/diagnosticlog.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/session/companyunits.h"
#include "core/session/hostcommandrunner.h"
#include "core/session/session.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"

class QSettings;

namespace tamrik {

class Location;

// What the computer the client runs on gives it: the company server's built-in address, the host
// commands (credential store, hardware probe, computer name), the preferences, where the
// diagnostic log goes and how the program starts again.
struct ClientHost
{
    QString baseUrl;
    HostCommandRunner commands;
    QSettings &settings;
    QString logPath = DiagnosticLog::defaultPath();
    std::function<void()> reload = {};
};

// The client's object graph, built once: transport, session, server client, error reporter, read
// cache, notices, who is signed in, the shell, the zoom, the company's units and the router over
// the given routes, joined in the context every page receives. The program and every test rig build
// it here, so they run the same wiring.
class ClientServices final
{
    Q_DISABLE_COPY_MOVE(ClientServices)

public:
    // signedIn: who the router and pages take to be signed in, in place of the server's answer
    // (tests that choose it); none in the program.
    ClientServices(ClientHost host, RouteTable routes, AuthState *signedIn = nullptr);

    AppContext &context() { return m_context; }
    HttpTransport &transport() { return m_transport; }
    ServerAddress &serverAddress() { return m_serverAddress; }
    Session &session() { return m_session; }
    ApiClient &api() { return m_api; }
    DiagnosticLog &log() { return m_log; }
    ClientErrorReporter &reporter() { return m_reporter; }
    ReadCache &cache() { return m_cache; }
    Notices &notices() { return m_notices; }
    AuthProvider &auth() { return m_auth; }
    Shell &shell() { return m_shell; }
    Appearance &appearance() { return m_appearance; }
    CompanyUnits &units() { return m_units; }
    Router &router() { return m_router; }

    // The saved session and the device identity, read from the host.
    QFuture<void> loadStored();
    // Shows the first location at once (its "Loading…" until the server has answered), then
    // loads what is stored and asks the server who the session belongs to.
    void start(const Location &first);

private:
    HostCommandRunner m_commands;
    HttpTransport m_transport;
    ServerAddress m_serverAddress;
    Session m_session;
    ApiClient m_api;
    DiagnosticLog m_log;
    ClientErrorReporter m_reporter;
    ReadCache m_cache;
    Notices m_notices;
    AuthProvider m_auth;
    Shell m_shell;
    Appearance m_appearance;
    CompanyUnits m_units;
    Router m_router;
    AppContext m_context;
};

} // namespace tamrik
