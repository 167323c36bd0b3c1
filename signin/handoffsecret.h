#pragma once

#include <QString>

namespace tamrik {

// A new Google hand-off secret: 32 random bytes from the system's cryptographic source, in
// Base64url without the trailing "=" (43 characters). Never stored.
QString newHandoffSecret();

// What the browser carries instead of the secret: the SHA-256 of the secret's ASCII text, as 64
// lower-case hex digits.
QString handoffFingerprint(const QString &secret);

} // namespace tamrik
