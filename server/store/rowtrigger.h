#pragma once

#include "server/store/database.h"

#include <QStringList>

namespace tamrik::server {

// Statements the database runs after every row change of one table, written once in the SQL
// both engines share: NEW and OLD name the row, as each engine spells them.
struct RowTrigger
{
    QString name;
    QString table;
    QString event; // INSERT, DELETE or UPDATE OF column, …
    QStringList body;
};

// The statements that create the trigger in this dialect.
QStringList createTrigger(const RowTrigger &trigger, Database::Dialect dialect);

} // namespace tamrik::server
