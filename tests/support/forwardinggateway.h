#pragma once

#include "tests/support/scriptedserver.h"

#include <QString>

namespace tamrik::test {

// A loopback gateway in front of a live server: the paths a test lists are passed on as they
// are, and a test may answer any path itself (refusing it, or recording it and passing it on).
class ForwardingGateway
{
public:
    explicit ForwardingGateway(const QString &target);

    QString baseUrl() const { return m_server.baseUrl(); }
    // Passes every request of the method and path on to the server.
    void forward(const QByteArray &method, const QByteArray &path);
    void on(const QByteArray &method, const QByteArray &path, ScriptedServer::Handler handler);
    // The server's answer to the request.
    CannedAnswer pass(const CapturedRequest &request) const;

private:
    int m_port;
    ScriptedServer m_server;
};

} // namespace tamrik::test
