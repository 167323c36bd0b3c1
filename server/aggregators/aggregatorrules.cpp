/*
 * Checks the aggregator dialog's fields and returns a message keyed by each failing field's name,
 * which lets callers add them as field errors directly.
 */
#include "server/aggregators/aggregatorrules.h"

#include "core/contactrules.h"

namespace tamrik::server {

QMap<QString, QString>
aggregatorRuleMessages(const QString &name, const QString &phone, const QString &email)
{
    QMap<QString, QString> messages;
    // A name of zero or one character fails.
    if (name.size() < 2)
        messages.insert(QStringLiteral("name"), QStringLiteral("Enter a name"));
    // Phone and email are optional: they are checked only when filled in.
    if (!phone.isEmpty() && !isValidPhone(phone))
        messages.insert(QStringLiteral("phone"), QStringLiteral("Enter a valid phone number"));
    if (!email.isEmpty() && !isValidContactEmail(email))
        messages.insert(QStringLiteral("email"), QStringLiteral("Enter a valid email"));
    return messages;
}

} // namespace tamrik::server
