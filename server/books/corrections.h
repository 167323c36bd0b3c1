#pragma once

#include <QString>

namespace tamrik::server {

class AuditLog;
class Clock;
class Database;
struct Caller;

// Undoing and correcting a movement of company money. Neither removes an entry: an undo adds
// the opposite entries (kind "reversal") and marks the group reversed; a correction undoes the
// group the same way and records the same kind and direction again with the right amount.
// Only the twelve money-movement kinds can be undone or corrected, and a group only once.
class Corrections
{
public:
    Corrections(Database &db, const Clock &clock, AuditLog &audit);

    // Gives the group id of the cancelling entries. Throws HttpError.
    QString reverse(const Caller &caller, const QString &groupId, const QString &reason);
    // Gives the group id of the corrected movement. Throws HttpError.
    QString amend(const Caller &caller,
                  const QString &groupId,
                  qint64 amountPesewas,
                  const QString &reason);

private:
    Database &m_db;
    const Clock &m_clock;
    AuditLog &m_audit;
};

} // namespace tamrik::server
