/*
 * Gives the server the client form's own phone and e-mail checks unchanged, so both sides agree.
 */
#include "server/books/contactrules.h"

#include "customers/customerform.h"

namespace tamrik::server {

bool isPhoneNumber(const QString &trimmed)
{
    return isValidPhone(trimmed);
}

bool isEmailAddress(const QString &trimmed)
{
    return isValidContactEmail(trimmed);
}

} // namespace tamrik::server
