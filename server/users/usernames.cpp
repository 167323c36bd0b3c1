/*
 * Turns a person's full name into a sign-in name. usernameStem keeps the ASCII letters and digits
 * of the first word, and freeUsername asks the users table for that stem, then the stem with 2, 3
 * and so on appended, until one is unused.
 */
#include "server/users/usernames.h"

#include "server/store/database.h"

#include <QRegularExpression>

namespace tamrik::server {

QString usernameStem(const QString &fullName)
{
    const QString first
        = fullName.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    QString stem;
    // Compatibility decomposition splits an accented letter into its base letter and a mark, so
    // the loop keeps the base and drops the mark: "Élodie" gives "elodie".
    for (const QChar c : first.normalized(QString::NormalizationForm_KD).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            stem += c;
    }
    return stem.isEmpty() ? QStringLiteral("user") : stem.left(30);
}

QString freeUsername(Database &db, const QString &fullName)
{
    const QString stem = usernameStem(fullName);
    // The loop has no upper bound and returns the first candidate that no row of any company
    // holds.
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? stem : stem + QString::number(n);
        if (!db.scalar(QStringLiteral("SELECT id FROM users WHERE username = ?"), {candidate})
                 .isValid())
            return candidate;
    }
}

} // namespace tamrik::server
