#include "server/books/contactrules.h"

#include "customers/customerform.h"

namespace tamrik {

bool isPhoneNumber(const QString &trimmed)
{
    return isValidPhone(trimmed);
}

bool isEmailAddress(const QString &trimmed)
{
    return isValidEmail(trimmed);
}

} // namespace tamrik
