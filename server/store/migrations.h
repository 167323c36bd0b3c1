#pragma once

#include "server/store/database.h"
#include "server/store/rowtrigger.h"

#include <QList>
#include <QStringList>

namespace tamrik::server {

// One step of the schema. Statements use %ID% for an auto-numbered key column, which each
// dialect spells its own way; triggers are created after the statements. Applied steps are
// never edited, new ones are appended.
struct Migration
{
    int version;
    QStringList statements;
    QList<RowTrigger> triggers = {};
};

const QList<Migration> &migrations();
QString adaptToDialect(const QString &statement, Database::Dialect dialect);

} // namespace tamrik::server
