#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QThreadPool>

namespace tamrik {

class CredentialStore;
class HardwareProbe;

// The seven commands the screens may ask of the host: session_load, session_save,
// session_clear, device_load, device_save, device_name and device_hardware.
// Every answer is a future; a failure is a HostCommandError, an unknown command included.
class HostCommands
{
public:
    HostCommands(CredentialStore &store, HardwareProbe &probe);

    QFuture<QJsonValue> invoke(const QString &command, const QJsonObject &arguments = {});

private:
    CredentialStore &m_store;
    HardwareProbe &m_probe;
    // Runs the hardware probes; destroying the commands waits for any probe still running.
    QThreadPool m_workers;
};

} // namespace tamrik
