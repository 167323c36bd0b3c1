#pragma once

#include <QString>

namespace tamrik::server {

// A bearer or link token: 32 random bytes in Base64url without padding (43 characters).
QString newToken();
// The SHA-256 digest of a secret as 64 lower-case hex digits; the only form a secret is stored in.
QString digestOf(const QString &secret);
// A code to type by hand: groups of four characters from an alphabet without look-alikes,
// joined by hyphens ("XXXX-XXXX" for two groups).
QString newCode(int groups);
// A typed code in the form it was issued: trimmed, upper-cased, inner spaces removed.
QString normalizedCode(const QString &typed);

} // namespace tamrik::server
