#pragma once

#include "tests/server/httpendpoint.h"

#include <QProcess>
#include <QString>

namespace tamrik::test {

// tamrik-server (the program named by TAMRIK_SERVER_BINARY) in a process of its own, on a free
// loopback port, as a machine of a deployment runs it.
class ServerProcess final : public HttpEndpoint
{
public:
    // Waits until the server serves; fails the test program when it does not start.
    ServerProcess(const QString &databaseUrl, const QString &dataDir);
    // Stops the server as the service manager would.
    ~ServerProcess();
    Q_DISABLE_COPY_MOVE(ServerProcess)

    // SIGKILL: no shutdown of any kind; returns once the process is gone.
    bool kill();

private:
    QProcess m_process;
    bool m_killed = false; // by kill(), so its end is no fault
};

} // namespace tamrik::test
