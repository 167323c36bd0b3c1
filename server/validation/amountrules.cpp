/*
 * Range checks for money in pesewas and weight in milligrams. Both share checkRange, with the
 * ceiling from the field limits and its text formatted for the message on each call.
 */
#include "server/validation/amountrules.h"

#include "core/formats.h"

#include <algorithm>

namespace tamrik::server {

namespace {

std::optional<QString>
checkRange(qint64 value, qint64 least, qint64 largest, const QString &largestText)
{
    if (value > largest)
        return QStringLiteral("Enter at most %1").arg(largestText);
    // The floor is least but never below -largest: with least = -1000 and largest = 500, values
    // from -500 up pass and -600 gets the "at least" message.
    if (value >= std::max(least, -largest))
        return std::nullopt;
    if (least > 0)
        return QStringLiteral("Enter more than 0");
    if (least == 0)
        return QStringLiteral("Enter 0 or more");
    return QStringLiteral("Enter at least -%1").arg(largestText);
}

} // namespace

std::optional<QString> checkAmountPesewas(qint64 pesewas, qint64 least)
{
    return checkRange(pesewas, least, kLargestAmountPesewas, formatMoney(kLargestAmountPesewas));
}

std::optional<QString> checkWeightMg(qint64 milligrams, qint64 least)
{
    return checkRange(
        milligrams, least, kLargestWeightMg, formatWeight(kLargestWeightMg, WeightUnit::Grams));
}

} // namespace tamrik::server
