/*
 * Reads, writes and deletes a company's rows in closed_days. Each row is one signed-off day with
 * its four figures, its closer's id and name, its time and an optional note. closedDayList turns
 * each row into the JSON that GET /days answers with. storeClosedDay and removeClosedDay change
 * one day, and the day routes check whether the day is closed before calling either.
 */
#include "server/days/dayrecords.h"

#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/days/daysummary.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonObject>
#include <QSqlQuery>

namespace tamrik::server {

QJsonArray closedDayList(Database &db, qint64 companyId)
{
    QSqlQuery rows = db.exec(
        QStringLiteral("SELECT day, gold_in_mg, gold_out_mg, money_out_pesewas, "
                       "money_in_pesewas, closed_by_name, note, closed_at FROM closed_days WHERE "
                       "company_id = ? ORDER BY day DESC"),
        {companyId});
    const SqlRow row(rows);
    QJsonArray days;
    while (rows.next()) {
        // A SQL NULL note becomes JSON null rather than an empty string, and closedAt is rendered
        // by isoMoment from the stored milliseconds.
        days.append(QJsonObject{
            {QStringLiteral("date"), row.value("day").toString()},
            {QStringLiteral("goldInMg"), row.value("gold_in_mg").toLongLong()},
            {QStringLiteral("goldOutMg"), row.value("gold_out_mg").toLongLong()},
            {QStringLiteral("moneyOutPesewas"), row.value("money_out_pesewas").toLongLong()},
            {QStringLiteral("moneyInPesewas"), row.value("money_in_pesewas").toLongLong()},
            {QStringLiteral("closedByName"), row.value("closed_by_name").toString()},
            {QStringLiteral("note"),
             row.isNull("note") ? QJsonValue() : QJsonValue(row.value("note").toString())},
            {QStringLiteral("closedAt"), isoMoment(row.value("closed_at").toLongLong())}});
    }
    return days;
}

void storeClosedDay(Database &db,
                    const Caller &caller,
                    const QString &date,
                    qint64 at,
                    const QString &note,
                    const DayFigures &figures)
{
    // The closer's name is copied into the row, and closedDayList reads it from here rather than
    // from users. A null QVariant typed as QString binds SQL NULL, which closedDayList reads back
    // as a null note.
    db.exec(QStringLiteral("INSERT INTO closed_days (company_id, day, closed_by, closed_by_name, "
                           "closed_at, note, gold_in_mg, gold_out_mg, money_out_pesewas, "
                           "money_in_pesewas) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {caller.companyId,
             date,
             caller.userId,
             caller.fullName,
             at,
             note.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(note),
             figures.goldInMg,
             figures.goldOutMg,
             figures.moneyOutPesewas,
             figures.moneyInPesewas});
}

void removeClosedDay(Database &db, qint64 companyId, const QString &date)
{
    // Deleting a day that has no row changes nothing; reopenDay answers that case with a conflict
    // before calling.
    db.exec(QStringLiteral("DELETE FROM closed_days WHERE company_id = ? AND day = ?"),
            {companyId, date});
}

} // namespace tamrik::server
