#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Whether a new customer's name looks like one already on record. The client warns with it
// before adding a customer and the server uses the very same rules.
namespace tamrik {

// Lower-cased, keeping only the letters a to z and the digits 0 to 9.
QString normalisedName(const QString &name);

// The edit distance (insertions, deletions and substitutions, each costing 1) of two texts when
// it is at most `limit`; none beyond. Rows are computed one at a time and the work stops after
// the first row whose every entry exceeds the limit.
struct BoundedDistance
{
    std::optional<int> distance;
    int rowsComputed = 0; // rows after the initial one

    friend bool operator==(const BoundedDistance &, const BoundedDistance &) = default;
};
BoundedDistance boundedEditDistance(const QString &a, const QString &b, int limit);

// Equal once normalised; or, both normalised names being at least 5 characters long and their
// lengths differing by at most 2, at most 2 edits apart. A name with nothing left after
// normalising is similar to none, since there is nothing to compare.
bool isSimilarName(const QString &a, const QString &b);

// The names among `existing` similar to `name`, in their order.
QStringList similarNames(const QString &name, const QStringList &existing);

} // namespace tamrik
