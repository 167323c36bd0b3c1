#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace tamrik::server {

class Database;
struct Caller;

// Reads of the money ledger. A caller without see_all, and any caller asking with mine=true, reads
// only the entries they recorded or that moved money they hold.
class TreasuryLedger
{
public:
    explicit TreasuryLedger(Database &db);

    // The paged list with the account, search, from/to date and mine filters, newest first;
    // throws 422 for an unreadable filter.
    QJsonObject page(const Caller &caller, const QMap<QString, QString> &query);
    // The entries of one movement group, as the list shows them.
    QJsonArray group(qint64 companyId, const QString &groupId);
    // Everyone who can be given money, and anyone else still holding some, by name.
    QJsonArray staffHoldings(qint64 companyId);

private:
    Database &m_db;
};

} // namespace tamrik::server
