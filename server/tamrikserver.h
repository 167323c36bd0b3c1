#pragma once

#include "server/serverconfig.h"

#include <QString>

#include <memory>

namespace tamrik::server {

class AuditLog;
class Database;
class Router;
struct ServerContext;

// The whole company server: store, mail, accounts and every business area behind one HTTP
// listener. Used by main() and by the tests, which start it on a free loopback port.
class TamrikServer
{
public:
    // Opens the store (running its migrations); throws StoreError.
    explicit TamrikServer(ServerConfig config);
    ~TamrikServer();
    TamrikServer(const TamrikServer &) = delete;
    TamrikServer &operator=(const TamrikServer &) = delete;

    // Binds and serves on a background thread; gives the port. Throws std::runtime_error.
    int start();
    // Binds and serves on this thread until stop().
    void run();
    void stop();

    QString publicUrl() const;
    Database &database();
    AuditLog &auditLog();
    // For work the server does on itself through its own endpoints (the demo company).
    const Router &router() const;
    ServerContext &context();
    // Sends queued e-mail that is due now instead of at the next planned moment; for tests that
    // move their clock.
    void sendDueMail();

private:
    struct Parts;
    int bind();

    std::unique_ptr<Parts> m_parts;
};

} // namespace tamrik::server
