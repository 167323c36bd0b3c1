/*
 * Builds the messages for values beyond the business's limits, formatting each limit the way forms
 * show numbers, and applies the text length limits to a form's error map.
 */
#include "core/fieldlimits.h"

#include "core/formats.h"

namespace tamrik {

QString tooLongMessage(qsizetype longest)
{
    return QStringLiteral("Use at most %1 characters").arg(formatCount(longest));
}

QString tooHeavyMessage()
{
    // Converts the milligram limit to whole grams, so the message reads "Enter at most 1,000,000
    // g".
    return QStringLiteral("Enter at most %1 g").arg(formatCount(kLargestWeightMg / 1000));
}

QString tooLargeAmountMessage()
{
    return QStringLiteral("Enter at most %1").arg(formatMoney(kLargestAmountPesewas));
}

QString tooHighRateMessage()
{
    return QStringLiteral("Enter at most %1").arg(formatMoney(kLargestRatePesewas));
}

void checkTextLimits(QMap<QString, QString> &errors, std::initializer_list<TextLimit> fields)
{
    for (const TextLimit &limit : fields) {
        // A message already present for the field wins, so each field keeps its first error.
        // Length is counted after trimming, so surrounding spaces never push a field over its
        // limit.
        if (!errors.contains(limit.field) && limit.text.trimmed().size() > limit.longest)
            errors.insert(limit.field, tooLongMessage(limit.longest));
    }
}

} // namespace tamrik
