#pragma once

#include <QString>

namespace tamrik::server {

class Database;

// One error report from a client, already cut to the stored lengths.
struct ClientErrorReport
{
    qint64 companyId = 0;
    qint64 userId = 0;
    QString deviceId;
    qint64 at = 0;
    QString kind;
    QString message;
    QString stack;
    QString route;
    QString appVersion;
    QString userAgent;
};

qint64 reportsSince(Database &db, const QString &deviceId, qint64 sinceMs);
void storeClientError(Database &db, const ClientErrorReport &report);

} // namespace tamrik::server
