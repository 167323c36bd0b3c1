/*
 * Gives the UTC calendar date of a millisecond moment, and reads an optional date query parameter,
 * which comes back empty when blank or when dayStartMs rejects it.
 */
#include "server/days/businessday.h"

#include "server/clock.h"
#include "server/http/httperror.h"

#include <QDateTime>

namespace tamrik {

QString businessDate(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date().toString(Qt::ISODate);
}

QString dateParameter(const QMap<QString, QString> &query, const QString &name, FieldErrors &errors)
{
    const QString value = query.value(name).trimmed();
    if (value.isEmpty())
        return {};
    if (!dayStartMs(value)) {
        errors.add(name, QStringLiteral("Enter a date as YYYY-MM-DD"));
        return {};
    }
    return value;
}

} // namespace tamrik
