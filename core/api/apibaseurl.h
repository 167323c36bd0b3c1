#pragma once

#include <QString>

namespace tamrik {

// The company server this build talks to: the TAMRIK_API_BASE_URL build option, which the
// configure step only accepts as https:// or as http:// to a loopback host.
QString apiBaseUrl();

} // namespace tamrik
