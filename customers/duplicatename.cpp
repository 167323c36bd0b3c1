/*
 * Decides whether two customer names look like the same person. Both names are normalised, then
 * compared for equality or by an edit distance that stops once it exceeds a limit. similarNames
 * applies that test against each existing name and keeps the matches.
 */
#include "customers/duplicatename.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace tamrik {

namespace {

// The edit limit also caps the length difference, since each extra character costs at least one
// insertion.
constexpr int kMaxEdits = 2;
constexpr int kMinComparedLength = 5;

} // namespace

QString normalisedName(const QString &name)
{
    QString normalised;
    normalised.reserve(name.size());
    // Lower-cases first, then drops spaces, punctuation and any letter outside a to z, so
    // "Ama-Boateng" becomes "amaboateng".
    for (const QChar c : name.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            normalised.append(c);
    }
    return normalised;
}

BoundedDistance boundedEditDistance(const QString &a, const QString &b, int limit)
{
    // Only two rows of b.size() + 1 entries are kept. The first row is 0..b, the cost of building
    // each prefix of b from nothing.
    const qsizetype columns = b.size() + 1;
    QList<int> previous(columns);
    QList<int> current(columns);
    for (qsizetype j = 0; j < columns; ++j)
        previous[j] = static_cast<int>(j);

    BoundedDistance result;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int rowMinimum = current[0];
        for (qsizetype j = 1; j < columns; ++j) {
            // A substitution is free when the two characters match.
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            rowMinimum = std::min(rowMinimum, current[j]);
        }
        ++result.rowsComputed;
        // Row minima never decrease, so the distance already exceeds the limit.
        if (rowMinimum > limit)
            return result;
        std::swap(previous, current);
    }
    // After the last swap, previous holds the final row, and its last entry is the full distance.
    // With an empty a, no row is computed and the distance is b.size().
    if (previous[columns - 1] <= limit)
        result.distance = previous[columns - 1];
    return result;
}

bool isSimilarName(const QString &a, const QString &b)
{
    const QString left = normalisedName(a);
    const QString right = normalisedName(b);
    if (left.isEmpty() || right.isEmpty())
        return false;
    if (left == right)
        return true;
    // For example, "kwame" and "kwamena" differ in length by 2 and are 2 edits apart, so they are
    // similar. "ama" and "amma" are under 5 characters and so are not similar despite one edit.
    if (std::abs(left.size() - right.size()) > kMaxEdits
        || std::min(left.size(), right.size()) < kMinComparedLength)
        return false;
    return boundedEditDistance(left, right, kMaxEdits).distance.has_value();
}

QStringList similarNames(const QString &name, const QStringList &existing)
{
    QStringList similar;
    for (const QString &candidate : existing) {
        if (isSimilarName(name, candidate))
            similar.append(candidate);
    }
    return similar;
}

} // namespace tamrik
