#include "server/store/tablecolumns.h"

#include "server/store/database.h"

namespace tamrik::server {

QList<TableColumn> tableColumns(Database &db, const QString &table)
{
    QSqlQuery rows = db.exec(
        db.dialect() == Database::Dialect::Sqlite
            ? QStringLiteral(
                "SELECT name, type, \"notnull\" FROM pragma_table_info(?) ORDER BY cid")
            : QStringLiteral("SELECT column_name, data_type, CASE WHEN is_nullable = 'NO' THEN 1 "
                             "ELSE 0 END FROM information_schema.columns WHERE table_schema = "
                             "current_schema() AND table_name = ? ORDER BY ordinal_position"),
        {table});
    QList<TableColumn> columns;
    while (rows.next())
        columns.append(
            {rows.value(0).toString(),
             rows.value(1).toString().contains(QStringLiteral("int"), Qt::CaseInsensitive),
             rows.value(2).toInt() != 0});
    return columns;
}

} // namespace tamrik::server
