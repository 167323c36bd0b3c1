#pragma once

#include "server/books/checkedsum.h"

#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Clock;
class Database;
struct Caller;

// One line of a movement of company money: a signed amount on one money location (vault, till,
// bank, mobile_money, staff). Money that leaves or enters the company from outside carries the
// customer or aggregator on the other side.
struct LedgerLine
{
    QString account;
    qint64 deltaPesewas = 0;
    std::optional<qint64> holderId; // the person holding the money, for the staff account
    std::optional<qint64> partyId;
    std::optional<qint64> aggregatorId;
    QString aggregatorName;
};

// Whether a line may stand on `account`: a known money location, with a holder exactly when it is
// the staff account. Gives what is wrong, or nothing.
std::optional<QString> checkLedgerAccount(const QString &account, bool hasHolder);

// What the company holds in each money location; staff is what every holder has together.
struct MoneyBalances
{
    qint64 vault = 0;
    qint64 till = 0;
    qint64 bank = 0;
    qint64 mobileMoney = 0;
    qint64 staff = 0;

    qint64 total() const
    {
        return checkedAdd(checkedAdd(checkedAdd(checkedAdd(vault, till), bank), mobileMoney),
                          staff);
    }
};

// The one money ledger. Every balance, holding and customer or aggregator money figure is a sum
// over its entries, so they always agree. Balances may go below zero.
class Ledger
{
public:
    Ledger(Database &db, const Clock &clock);

    // Records the lines as one group inside the caller's transaction (or its own) and gives the
    // group's id. Throws std::invalid_argument for an unknown account or a staff line without a
    // holder.
    QString record(const Caller &caller,
                   const QString &kind,
                   const QString &reason,
                   const QList<LedgerLine> &lines);

    // Records the opposite of a group line for line, so the money goes back to the very places
    // it left from, and marks the group reversed. Gives the new group's id.
    QString cancel(const Caller &caller,
                   const QString &groupId,
                   const QString &kind,
                   const QString &reason);

    MoneyBalances balances(qint64 companyId);
    // What one person holds in the staff account.
    qint64 holding(qint64 companyId, qint64 holderId);

private:
    Database &m_db;
    const Clock &m_clock;
};

} // namespace tamrik::server
