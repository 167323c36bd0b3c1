#pragma once

#include "server/store/database.h"

#include <QList>
#include <QStringList>

namespace tamrik {

// One step of the schema. Statements use %ID% for an auto-numbered key column, which each
// dialect spells its own way; applied steps are never edited, new ones are appended.
struct Migration
{
    int version;
    QStringList statements;
};

const QList<Migration> &migrations();
QString adaptToDialect(const QString &statement, Database::Dialect dialect);

} // namespace tamrik
