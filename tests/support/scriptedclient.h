#pragma once

#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

namespace tamrik::test {

// The scripted server, made before the client that talks to it.
struct ScriptedServerFirst
{
    ScriptedServer server;
};

// The whole client against a scripted server.
struct ScriptedClient : ScriptedServerFirst, TestClient
{
    explicit ScriptedClient(RouteTable routes, const TestClientOptions &options = {})
        : TestClient(server.baseUrl(), std::move(routes), options)
    {}

    // What the client sent to the path, oldest first.
    QList<CapturedRequest> requests(const QByteArray &path) const
    {
        QList<CapturedRequest> found;
        for (const CapturedRequest &request : server.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
};

} // namespace tamrik::test
