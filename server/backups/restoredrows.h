#pragma once

#include "server/store/tablecolumns.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

// The rows of one books table from a backup, held to the rules of the endpoints that write them:
// a known column, the column's type (whole numbers a double holds exactly, text, no empty value
// where one is needed), amounts and weights within the business ceilings, and each table's own
// ranges, enumerations and field rules. Gives the first row at fault, a column at fault in it and
// why ("purchases row 2, value_pesewas: Enter a whole number."), or nothing when all pass.
std::optional<QString> restoredRowsProblem(const QString &table,
                                           const QList<TableColumn> &columns,
                                           const QJsonArray &rows,
                                           qint64 nowMs);

} // namespace tamrik::server
