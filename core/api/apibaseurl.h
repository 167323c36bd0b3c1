#pragma once

#include <QString>

#include <optional>

namespace tamrik {

// The company server this build talks to unless the user chose another: the TAMRIK_API_BASE_URL
// build option, which the configure step only accepts under the rule of allowedApiBaseUrl().
QString apiBaseUrl();

// The address as the client keeps it (trimmed, without a trailing "/") when it may be used:
// https:// to any host, or http:// to a loopback host (127.x.x.x, localhost, [::1]), since plain
// HTTP may only stay on this computer. None for anything else.
std::optional<QString> allowedApiBaseUrl(const QString &address);

} // namespace tamrik
