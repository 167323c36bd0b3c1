#pragma once

#include <QString>

namespace tamrik::server {

class Database;

// A signed-off business day takes no more records dated on it until it is reopened.
bool isDayClosed(Database &db, qint64 companyId, const QString &date);
// Call it inside the write's transaction, after the company lock, with the date the record
// carries: refuses (409) with a sentence naming the day when that day is closed.
void ensureDayOpen(Database &db, qint64 companyId, const QString &date);

} // namespace tamrik::server
