/*
 * Builds the client's services in member declaration order, each from those already built. It
 * wires the reporter to the router's location and a server change to a session and cache reset.
 * Routing starts before the stored session is read.
 */
#include "core/clientservices.h"

#include "core/api/continueon.h"
#include "core/router/location.h"
#include "core/session/startuploads.h"

namespace tamrik {

ClientServices::ClientServices(ClientHost host, RouteTable routes, AuthState *signedIn)
    : m_commands(std::move(host.commands))
    , m_transport(host.baseUrl)
    , m_serverAddress(host.settings, host.baseUrl, m_transport)
    , m_session(m_commands, m_transport)
    , m_api(m_transport, m_session)
    , m_log(host.logPath)
    , m_reporter(m_transport, m_session, m_log)
    , m_auth(m_api, m_session, m_cache)
    , m_shell(host.settings)
    , m_router(std::move(routes), signedIn ? *signedIn : m_auth)
    , m_context{.router = m_router,
                .auth = signedIn ? *signedIn : m_auth,
                .shell = m_shell,
                .appearance = m_appearance,
                .host = m_commands,
                .api = m_api,
                .session = m_session,
                .cache = m_cache,
                .notices = m_notices,
                .authProvider = m_auth,
                .reporter = m_reporter,
                .units = m_units,
                .server = m_serverAddress,
                .reload = std::move(host.reload)}
{
    // The route is read at each report, not once here.
    m_reporter.setRouteSource([this] { return m_router.location().toString(); });
    // A session and the reads of one server mean nothing to another.
    QObject::connect(&m_serverAddress, &ServerAddress::changed, &m_auth, [this] {
        m_session.clearSession();
        m_cache.clear();
    });
}

QFuture<void> ClientServices::loadStored()
{
    return startUpLoads(m_session, m_transport, m_commands);
}

void ClientServices::start(const Location &first)
{
    m_router.start(m_context, first);
    // m_auth.start runs once the stored loads have finished, whether they succeeded or failed,
    // because the lambda ignores the result.
    continueOn(&m_auth, loadStored(), [this](const QFuture<void> &) { m_auth.start(); });
}

} // namespace tamrik
