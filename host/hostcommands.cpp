/*
 * Dispatches host commands by name. Session and device values go to the credential store under two
 * fixed account names, and the device name is answered at once. The hardware probe runs on a
 * worker thread. Store futures are mapped so that every answer is a QJsonValue: stored text or
 * null for loads, and an undefined value for saves and clears. Any other command gives an
 * already-failed future.
 */
#include "host/hostcommands.h"

#include "host/credentialstore.h"
#include "host/devicename.h"
#include "host/hardwareoutput.h"
#include "host/hardwareprobe.h"
#include "host/hostcommanderror.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tamrik {

namespace {
const QString kSessionAccount = QStringLiteral("session");
const QString kDeviceAccount = QStringLiteral("device");

// Probes mostly wait on another process, so a few may run side by side on any machine.
constexpr int kMaxProbes = 4;

QJsonValue valueOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
} // namespace

HostCommands::HostCommands(CredentialStore &store, HardwareProbe &probe)
    : m_store(store)
    , m_probe(probe)
{
    m_workers.setMaxThreadCount(kMaxProbes);
}

QFuture<QJsonValue> HostCommands::invoke(const QString &command, const QJsonObject &arguments)
{
    // A missing entry loads as JSON null rather than as a failure.
    const auto load = [this](const QString &account) {
        return m_store.read(account).then(valueOrNull);
    };
    // The value is checked inside invoke. A non-text value, a missing one included, fails without
    // touching the store.
    const auto save = [this, &arguments](const QString &account) {
        const QJsonValue value = arguments.value(QStringLiteral("value"));
        if (!value.isString())
            return failedHostCommand<QJsonValue>(QStringLiteral("The value must be text."));
        return m_store.write(account, value.toString()).then([] { return QJsonValue(); });
    };

    if (command == QLatin1String("session_load"))
        return load(kSessionAccount);
    if (command == QLatin1String("session_save"))
        return save(kSessionAccount);
    if (command == QLatin1String("session_clear"))
        return m_store.remove(kSessionAccount).then([] { return QJsonValue(); });
    if (command == QLatin1String("device_load"))
        return load(kDeviceAccount);
    if (command == QLatin1String("device_save"))
        return save(kDeviceAccount);
    if (command == QLatin1String("device_name"))
        return QtFuture::makeReadyFuture(deviceName());
    if (command == QLatin1String("device_hardware")) {
        // The probe's blocking read runs off the calling thread. The lambda holds a reference to
        // the probe, so the probe must outlive the run.
        return QtConcurrent::run(
            [&probe = m_probe] { return QJsonValue(parseHardwareOutput(probe.rawOutput())); });
    }
    // The unknown command's name goes into the error text.
    return failedHostCommand<QJsonValue>(QStringLiteral("Unknown host command: %1").arg(command));
}

} // namespace tamrik
