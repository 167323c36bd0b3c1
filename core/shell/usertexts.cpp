/*
 * Builds the short texts that name the signed-in user: initials from the full name, and the status
 * bar line with the role's label.
 */
#include "core/shell/usertexts.h"

#include <QRegularExpression>
#include <QStringList>

namespace tamrik {

QString initialsOf(const QString &fullName)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList words = fullName.split(whiteSpace, Qt::SkipEmptyParts);
    QString initials;
    // Empty parts are skipped, so each word has a first character; for example "  ama kofi mensah"
    // gives "AK", and a blank name gives an empty text.
    for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        initials += words.at(i).front();
    return initials.toUpper();
}

QString statusBarUserText(const QString &fullName, Role role)
{
    const QString label = roleLabel(role);
    if (fullName == label)
        return fullName;
    return fullName + QStringLiteral(" · ") + label;
}

} // namespace tamrik
