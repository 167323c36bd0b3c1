#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace tamrik {

// Runs one host command (session_load, device_name, …) and answers its JSON result; a failure
// is a failed future. The application passes HostCommands::invoke; tests pass their own host.
using HostCommandRunner
    = std::function<QFuture<QJsonValue>(const QString &command, const QJsonObject &arguments)>;

} // namespace tamrik
