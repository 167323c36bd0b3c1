#pragma once

#include "core/session/hostcommandrunner.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tamrik {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// How this computer introduces itself to the server, read once at start and kept for the run.
struct DeviceIdentity
{
    QString deviceId;
    std::optional<QString> name;
    std::optional<QString> serial;
    std::optional<QString> mac;
};

// The x-device-* headers, each only when its cleaned value is not empty.
HeaderList deviceHeaders(const DeviceIdentity &identity);

// Reads (or makes and stores) the device id, then the computer's name and hardware. Never fails:
// a failing store or name lookup leaves the identity with what was read so far.
QFuture<DeviceIdentity> loadDeviceIdentity(const HostCommandRunner &host);

} // namespace tamrik
