/*
 * Stores stock counts and reads them back as JSON, always within one company.
 * insertStockAdjustment writes one row and returns the id the database assigns. stockAdjustments
 * and stockAdjustment share one SELECT that joins in the name of the user who counted, and each
 * turns its rows into objects through adjustmentJson.
 */
#include "server/stock/stockadjustments.h"

#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// Callers append either an ORDER BY or a further id condition. The company id is always the first
// bound value.
const QString kSelectAdjustments = QStringLiteral(
    "SELECT a.id, a.adjustment_date, a.karat, a.expected_mg, a.counted_mg, a.difference_mg, "
    "a.value_pesewas, a.reason, u.full_name FROM stock_adjustments a JOIN users u ON u.id = "
    "a.created_by WHERE a.company_id = ?");

// Reads the row the query is already positioned on. A null karat becomes JSON null, which stands
// for unrefined gold.
QJsonObject adjustmentJson(const SqlRow &row)
{
    return QJsonObject{
        {QStringLiteral("id"), row.value("id").toLongLong()},
        {QStringLiteral("date"), row.value("adjustment_date").toString()},
        {QStringLiteral("karat"),
         row.isNull("karat") ? QJsonValue() : QJsonValue(row.value("karat").toInt())},
        {QStringLiteral("expectedMg"), row.value("expected_mg").toLongLong()},
        {QStringLiteral("countedMg"), row.value("counted_mg").toLongLong()},
        {QStringLiteral("differenceMg"), row.value("difference_mg").toLongLong()},
        {QStringLiteral("valuePesewas"), row.value("value_pesewas").toLongLong()},
        {QStringLiteral("reason"), row.value("reason").toString()},
        {QStringLiteral("byName"), row.value("full_name").toString()}};
}

} // namespace

qint64 insertStockAdjustment(Database &db, const AdjustmentRow &adjustment)
{
    // An absent karat binds as a typed null Int so the column stores NULL. The scalar result is
    // the id given back by RETURNING.
    return db
        .scalar(
            QStringLiteral("INSERT INTO stock_adjustments (company_id, adjustment_date, karat, "
                           "expected_mg, counted_mg, difference_mg, value_pesewas, reason, "
                           "created_by, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING id"),
            {adjustment.companyId,
             adjustment.date,
             adjustment.karat ? QVariant(*adjustment.karat) : QVariant(QMetaType(QMetaType::Int)),
             adjustment.expectedMg,
             adjustment.countedMg,
             adjustment.differenceMg,
             adjustment.valuePesewas,
             adjustment.reason,
             adjustment.createdBy,
             adjustment.createdAt})
        .toLongLong();
}

QJsonArray stockAdjustments(Database &db, qint64 companyId)
{
    // Counts on the same date fall back to the higher id, so the later entry of a day comes first.
    QSqlQuery rows = db.exec(kSelectAdjustments
                                 + QStringLiteral(" ORDER BY a.adjustment_date DESC, a.id DESC"),
                             {companyId});
    const SqlRow row(rows);
    QJsonArray adjustments;
    while (rows.next())
        adjustments.append(adjustmentJson(row));
    return adjustments;
}

QJsonObject stockAdjustment(Database &db, qint64 companyId, qint64 id)
{
    QSqlQuery rows = db.exec(kSelectAdjustments + QStringLiteral(" AND a.id = ?"), {companyId, id});
    rows.next();
    return adjustmentJson(SqlRow(rows));
}

} // namespace tamrik::server
