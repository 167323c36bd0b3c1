#pragma once

#include "server/audit/activity.h"

#include <QString>

namespace tamrik::server {

class Clock;
class Database;
struct Caller;

// The group a correction recorded, and what it leaves in the activity log.
struct Corrected
{
    QString groupId;
    Activity activity;
};

// Undoing and correcting a movement of company money. Neither removes an entry: an undo adds
// the opposite entries (kind "reversal") and marks the group reversed; a correction undoes the
// group the same way and records the same kind and direction again with the right amount.
// Only the twelve money-movement kinds can be undone or corrected, and a group only once.
// Both run inside the write's transaction with the company locked (WriteRoute).
class Corrections
{
public:
    Corrections(Database &db, const Clock &clock);

    // Gives the group id of the cancelling entries. Throws HttpError.
    Corrected reverse(const Caller &caller, const QString &groupId, const QString &reason);
    // Gives the group id of the corrected movement. Throws HttpError.
    Corrected amend(const Caller &caller,
                    const QString &groupId,
                    qint64 amountPesewas,
                    const QString &reason);

private:
    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik::server
