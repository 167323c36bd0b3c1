#pragma once

#include <QMap>
#include <QString>

namespace tamrik::server {

class FieldErrors;

// A calendar date query parameter (from, to): empty when absent; a value that is not a date adds
// its message to errors.
QString
dateParameter(const QMap<QString, QString> &query, const QString &name, FieldErrors &errors);

} // namespace tamrik::server
