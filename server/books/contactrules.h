#pragma once

#include <QString>

namespace tamrik::server {

// The contact rules of the client's forms, for the server's own checks: a phone number starts
// with + or a digit followed by at least six digits, spaces or hyphens; an e-mail address is
// some text, an at sign, some text, a dot and some text, without spaces. Both take trimmed text.
bool isPhoneNumber(const QString &trimmed);
bool isEmailAddress(const QString &trimmed);

} // namespace tamrik::server
