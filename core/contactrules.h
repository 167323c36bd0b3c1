#pragma once

#include <QString>

// The contact rules of the client's forms, on trimmed text.
namespace tamrik {

// "+233 20 000 0000", "0200000": a + or a digit, then at least six digits, spaces or hyphens.
bool isValidPhone(const QString &trimmedPhone);
// Some text, an at sign, some text, a dot and some text, with no spaces anywhere.
bool isValidContactEmail(const QString &trimmedEmail);

} // namespace tamrik
