#pragma once

#include <QJsonArray>
#include <QString>

namespace tamrik::server {

class Database;
struct Caller;
struct DayFigures;

// The company's closed days, newest first, as GET /days answers them.
QJsonArray closedDayList(Database &db, qint64 companyId);
// Closes the day with its figures as they stand; an empty note is stored as none.
void storeClosedDay(Database &db,
                    const Caller &caller,
                    const QString &date,
                    qint64 at,
                    const QString &note,
                    const DayFigures &figures);
void removeClosedDay(Database &db, qint64 companyId, const QString &date);

} // namespace tamrik::server
