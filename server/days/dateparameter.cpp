/*
 * Reads a date query parameter after trimming it. An absent or blank value gives an empty string.
 * A value dayStartMs rejects also gives an empty string and records an error under the parameter's
 * name.
 */
#include "server/days/dateparameter.h"

#include "server/clock.h"
#include "server/http/httperror.h"

namespace tamrik::server {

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

} // namespace tamrik::server
