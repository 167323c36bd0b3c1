#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tamrik {

// "00-1A-2B-3C-4D-5E" -> "00:1a:2b:3c:4d:5e"; null when nothing is left after trimming.
QJsonValue normalizeMac(const QString &candidate);

// Turns a probe's raw "serial|mac" output into the hardware record {serial, mac}; both fields
// are always present and null when empty or missing.
QJsonObject parseHardwareOutput(const QByteArray &output);

} // namespace tamrik
