#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

class Clock;
class Database;
struct Caller;

struct AuditEntry
{
    qint64 companyId = 0;
    std::optional<qint64> userId;
    QString userName;
    QString action;     // snake_case key, e.g. gold_bought
    QString entityType; // an activity area, e.g. deal
    QString entityId;
    QString summary;
};

// The activity log: entries are only ever appended. Each carries the SHA-256 of the entry
// before it in the same company and of its own content, so any edit, removal or reordering
// breaks the chain at that entry.
class AuditLog
{
public:
    AuditLog(Database &db, const Clock &clock);

    // Appends inside the caller's transaction (or its own), so the entry commits with the write.
    void append(const AuditEntry &entry);
    void append(const Caller &caller,
                const QString &action,
                const QString &entityType,
                const QString &entityId,
                const QString &summary);

    struct Break
    {
        qint64 companyId = 0;
        qint64 seq = 0;
        qint64 entryId = 0;
        QString reason;
    };
    // Walks every company's chain; the first broken link, or nothing when all hold.
    std::optional<Break> verify();

private:
    Database &m_db;
    const Clock &m_clock;
};

QString describeBreak(const AuditLog::Break &broken);

} // namespace tamrik::server
