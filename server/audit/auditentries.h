#pragma once

#include <QJsonArray>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

struct AuditFilter
{
    qint64 companyId = 0;
    QString search; // the person, the action or the summary
    QString entityType;
    std::optional<qint64> userId;
    std::optional<qint64> fromMs; // from this moment on
    std::optional<qint64> toMs;   // before this moment
};

struct AuditPage
{
    QJsonArray items; // newest first
    qint64 total = 0;
};

AuditPage listAuditEntries(Database &db, const AuditFilter &filter, qint64 limit, qint64 offset);

} // namespace tamrik::server
