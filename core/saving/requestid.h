#pragma once

#include <QString>

namespace tamrik {

// A new identifier for one opening of a form that moves money or gold. The form sends the same
// one when a failed save is retried, so the server records the write once even when the first
// answer was lost on the way back.
QString newRequestId();

} // namespace tamrik
