#include "server/books/businessday.h"

#include "server/clock.h"
#include "server/http/jsonbody.h"

#include <QDateTime>
#include <QTimeZone>

namespace tamrik {

QString businessDate(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).date().toString(Qt::ISODate);
}

std::optional<QString> readDateUpToToday(JsonBody &body, const QString &field, qint64 nowMs)
{
    const std::optional<QString> text = body.text(field);
    if (body.errors().has(field))
        return std::nullopt;
    // Only the first ten characters of a calendar date count.
    const QString date = text.value_or(QString()).trimmed().left(10);
    if (!dayStartMs(date)) {
        body.errors().add(field, QStringLiteral("Enter the date"));
        return std::nullopt;
    }
    if (date > businessDate(nowMs)) {
        body.errors().add(field, QStringLiteral("The date cannot be after today"));
        return std::nullopt;
    }
    return date;
}

std::optional<QString> readReason(JsonBody &body)
{
    const QString reason = body.text(QStringLiteral("reason")).value_or(QString()).trimmed();
    if (body.errors().has(QStringLiteral("reason")))
        return std::nullopt;
    if (reason.size() < 3) {
        body.errors().add(QStringLiteral("reason"),
                          QStringLiteral("Give a reason of at least 3 characters"));
        return std::nullopt;
    }
    return reason;
}

} // namespace tamrik
