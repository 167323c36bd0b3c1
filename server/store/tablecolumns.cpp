#include "server/store/tablecolumns.h"

#include "server/store/database.h"
#include "server/store/sqlrow.h"

namespace tamrik::server {

QList<TableColumn> tableColumns(Database &db, const QString &table)
{
    QSqlQuery rows = db.exec(
        db.dialect() == Database::Dialect::Sqlite
            ? QStringLiteral(
                "SELECT name, type, \"notnull\" AS required FROM pragma_table_info(?) ORDER BY cid")
            : QStringLiteral("SELECT column_name AS name, data_type AS type, CASE WHEN "
                             "is_nullable = 'NO' THEN 1 ELSE 0 END AS required FROM "
                             "information_schema.columns WHERE table_schema = current_schema() "
                             "AND table_name = ? ORDER BY ordinal_position"),
        {table});
    const SqlRow row(rows);
    QList<TableColumn> columns;
    while (rows.next())
        columns.append(
            {row.value("name").toString(),
             row.value("type").toString().contains(QStringLiteral("int"), Qt::CaseInsensitive),
             row.value("required").toInt() != 0});
    return columns;
}

} // namespace tamrik::server
