#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

namespace tamrik {

// The JSON value of a response body (any JSON value, scalars included), or none when the body is
// empty or not JSON.
std::optional<QJsonValue> readJsonBody(const QByteArray &body);

} // namespace tamrik
