#pragma once

#include "server/http/router.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace httplib {
class Server;
}

namespace tamrik::server {

// cpp-httplib with its thread pool in front of the Router: TLS when a certificate is given,
// plain HTTP only on loopback addresses.
class HttpServer
{
public:
    using Logger = std::function<void(const QString &line)>;

    HttpServer(const Router &router, Logger logger);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    // Binds the listening socket (port 0 picks a free one) and gives the port; throws
    // std::runtime_error with a sentence for the operator when it cannot. A connection silent
    // for idleTimeout is closed.
    int bind(const QString &host,
             int port,
             const QString &certFile,
             const QString &keyFile,
             std::chrono::seconds idleTimeout);
    // Serves until stop(); call after bind().
    void serve();
    // Returns once serve() is accepting connections on another thread.
    void waitUntilServing() const;
    void stop();

    static bool isLoopbackHost(const QString &host);

private:
    const Router &m_router;
    Logger m_logger;
    std::unique_ptr<httplib::Server> m_server;
};

} // namespace tamrik::server
