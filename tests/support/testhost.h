#pragma once

#include "core/session/hostcommandrunner.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace tamrik {
class CredentialStore;
class HardwareProbe;
} // namespace tamrik

namespace tamrik::test {

// The seven host commands over a credential store and a hardware probe, with a computer name of
// the test's choosing and any command made to fail, for client tests that run without the host.
class TestHost
{
public:
    TestHost(CredentialStore &store, HardwareProbe &probe);

    HostCommandRunner runner();
    QFuture<QJsonValue> invoke(const QString &command, const QJsonObject &arguments);

    void setComputerName(std::optional<QString> name) { m_computerName = std::move(name); }
    void failCommand(const QString &command) { m_failing.insert(command); }
    // Every command asked so far, in order.
    const QStringList &commands() const { return m_commands; }

private:
    CredentialStore &m_store;
    HardwareProbe &m_probe;
    std::optional<QString> m_computerName;
    QSet<QString> m_failing;
    QStringList m_commands;
};

} // namespace tamrik::test
