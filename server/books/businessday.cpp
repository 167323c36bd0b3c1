/*
 * Turns a moment into its UTC calendar date and reads the date and reason fields that book writes
 * share. Problems are added to the body's field errors, so a caller can gather them all before
 * refusing.
 */
#include "server/books/businessday.h"

#include "core/fieldlimits.h"
#include "server/http/jsonbody.h"

#include <QDateTime>
#include <QTimeZone>

namespace tamrik::server {

QString businessDate(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date().toString(Qt::ISODate);
}

std::optional<QString> readDateUpToToday(JsonBody &body, const QString &field, qint64 nowMs)
{
    const QString today = businessDate(nowMs);
    const std::optional<QString> date
        = body.date(field, today, QStringLiteral("The date cannot be after today"));
    // Checking errors().has first keeps an error body.date already gave, such as a date after
    // today, from being joined by "Enter the date".
    if (!date && !body.errors().has(field))
        body.errors().add(field, QStringLiteral("Enter the date"));
    return date;
}

std::optional<QString> readReason(JsonBody &body)
{
    const QString reason
        = body.boundedText(QStringLiteral("reason"), kLongestReason).value_or(QString());
    // An error boundedText already gave stands alone; the length check runs only on a reason it
    // accepted.
    if (body.errors().has(QStringLiteral("reason")))
        return std::nullopt;
    if (reason.size() < 3) {
        body.errors().add(QStringLiteral("reason"),
                          QStringLiteral("Give a reason of at least 3 characters"));
        return std::nullopt;
    }
    return reason;
}

} // namespace tamrik::server
