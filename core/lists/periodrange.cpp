/*
 * Maps the period codes offered by RangeSelect to calendar dates and keeps a typed range in order.
 * periodRange() works from a given day, so its result can be checked against a fixed day. Its
 * one-argument form uses the current date. withTypedDate() changes one end and holds it at the
 * other end when the two would cross.
 */
#include "core/lists/periodrange.h"

#include "core/formats.h"

namespace tamrik {

const QList<Period> &periods()
{
    // Built once on first call and then shared. "all" comes first, and RangeSelect falls back to
    // index 0 for an unknown code.
    static const QList<Period> list = {
        {QStringLiteral("all"), QStringLiteral("All dates")},
        {QStringLiteral("today"), QStringLiteral("Today")},
        {QStringLiteral("7d"), QStringLiteral("Last 7 days")},
        {QStringLiteral("30d"), QStringLiteral("Last 30 days")},
        {QStringLiteral("month"), QStringLiteral("This month")},
        {QStringLiteral("last_month"), QStringLiteral("Last month")},
    };
    return list;
}

std::optional<DateRange> periodRange(const QString &code, const QString &today)
{
    if (code == QLatin1String("today"))
        return DateRange{today, today};
    // Seven days including today: the six days before it, plus today.
    if (code == QLatin1String("7d"))
        return DateRange{addDays(today, -6), today};
    if (code == QLatin1String("30d"))
        return DateRange{addDays(today, -29), today};
    if (code == QLatin1String("month"))
        return DateRange{monthStart(today), today};
    if (code == QLatin1String("last_month"))
        return DateRange{previousMonthStart(today), previousMonthEnd(today)};
    // "all" also lands here, which means no bounds at all.
    return std::nullopt;
}

std::optional<DateRange> periodRange(const QString &code)
{
    return periodRange(code, tamrik::today());
}

DateRange withTypedDate(DateRange range, RangeEnd end, const QString &date)
{
    if (end == RangeEnd::From) {
        // Compares the texts as strings, which follows date order for year-month-day text. An
        // empty end is open and never causes a clamp.
        const bool afterTo = !date.isEmpty() && !range.to.isEmpty() && date > range.to;
        range.from = afterTo ? range.to : date;
    } else {
        const bool beforeFrom = !date.isEmpty() && !range.from.isEmpty() && date < range.from;
        range.to = beforeFrom ? range.from : date;
    }
    return range;
}

} // namespace tamrik
