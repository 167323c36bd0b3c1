/*
 * Checks phone numbers and contact addresses by regex on text the caller has trimmed; Unicode
 * properties let \s and \S cover all Unicode spaces.
 */
#include "core/contactrules.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tamrik {

bool isValidPhone(const QString &trimmedPhone)
{
    // At least seven characters: "0200000" and "+123456" pass, while "+12345" fails.
    static const QRegularExpression pattern(u"^[+0-9][0-9\\s-]{6,}$"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(trimmedPhone).hasMatch();
}

bool isValidContactEmail(const QString &trimmedEmail)
{
    static const QRegularExpression pattern(u"^\\S+@\\S+\\.\\S+$"_s,
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(trimmedEmail).hasMatch();
}

} // namespace tamrik
