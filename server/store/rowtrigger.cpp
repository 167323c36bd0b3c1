/*
 * Builds the DDL for one trigger. SQLite gets a single statement with the body inline. PostgreSQL
 * gets a plpgsql function that holds the body, plus a trigger that calls it, and both take the
 * trigger's name.
 */
#include "server/store/rowtrigger.h"

namespace tamrik::server {

QStringList createTrigger(const RowTrigger &trigger, Database::Dialect dialect)
{
    // A body of A and B becomes "A; B;", since every statement needs its own terminator inside
    // BEGIN … END.
    const QString body = trigger.body.join(QStringLiteral("; ")) + QLatin1Char(';');
    if (dialect == Database::Dialect::Sqlite)
        return {QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN %4 END")
                    .arg(trigger.name, trigger.event, trigger.table, body)};
    // PostgreSQL runs a trigger's statements through a function of its own.
    return {QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2 "
                           "RETURN NULL; END $$")
                .arg(trigger.name, body),
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(trigger.name, trigger.event, trigger.table)};
}

} // namespace tamrik::server
