#pragma once

#include <QList>
#include <QString>

namespace tamrik::server {

class Database;

// A column as the database declares it.
struct TableColumn
{
    QString name;
    bool whole = false;    // an integer column (INTEGER, BIGINT); the others hold text
    bool required = false; // NOT NULL
};

// The table's columns in their declared order, from the engine's own catalogue.
QList<TableColumn> tableColumns(Database &db, const QString &table);

} // namespace tamrik::server
