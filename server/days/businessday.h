#pragma once

#include <QMap>
#include <QString>

namespace tamrik {

class FieldErrors;

// The business calendar date (YYYY-MM-DD) of a moment in milliseconds. Business time is
// Africa/Accra, which is UTC all year.
QString businessDate(qint64 ms);

// A calendar date query parameter (from, to): empty when absent; a value that is not a date adds
// its message to errors.
QString
dateParameter(const QMap<QString, QString> &query, const QString &name, FieldErrors &errors);

} // namespace tamrik
