#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tamrik {

// A period of RangeSelect, sent to the server as the query parameters `from` and `to`.
struct Period
{
    QString code;
    QString label;
};

struct DateRange
{
    QString from;
    QString to;

    friend bool operator==(const DateRange &, const DateRange &) = default;
};

// all, today, 7d, 30d, month, last_month with their labels, in the order offered.
const QList<Period> &periods();

// The calendar dates of a period as of the given day (year-month-day); nothing for `all` or an
// unknown code.
std::optional<DateRange> periodRange(const QString &code, const QString &today);
// The same as of the computer's own calendar date.
std::optional<DateRange> periodRange(const QString &code);

// A date typed into "From" or "To", held at the other end when the two would cross: "From" is
// never after "To".
enum class RangeEnd { From, To };
DateRange withTypedDate(DateRange range, RangeEnd end, const QString &date);

} // namespace tamrik
