#pragma once

#include "customers/customerrules.h"
#include "server/books/checkedsum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// A customer with where the account stands. The gold side sums the customer's purchases that are
// not voided; the money side sums the ledger entries that crossed between the company and the
// customer (a void or reversal adds entries that cancel them).
struct PartyRecord
{
    qint64 id = 0;
    QString code;
    QString name;
    QString phone;
    QString email;
    QString location;
    QString idNumber;
    QString notes;
    qint64 createdAt = 0;
    qint64 goldValuePesewas = 0;
    qint64 goldWeightMg = 0;
    qint64 purchaseCount = 0;
    qint64 paidPesewas = 0; // paid to the customer, net of money settled back

    // Above 0 the business owes the customer; below 0 the customer owes the business.
    qint64 balancePesewas() const { return checkedSubtract(goldValuePesewas, paidPesewas); }
    QJsonObject toJson() const;
};

// What the customers of a company are owed and owe, from their running accounts.
struct CustomerBalances
{
    qint64 owedToThemPesewas = 0;
    qint64 owedToThemCount = 0;
    qint64 owedByThemPesewas = 0;
    qint64 owedByThemCount = 0;
};
CustomerBalances customerBalances(Database &db, qint64 companyId);

struct PartyFilter
{
    QString search; // name, phone or customer number
    bool withBalanceOnly = false;
    std::optional<qint64> dealtWithBy; // a user who recorded something with the customer
};

struct PartyList
{
    QList<PartyRecord> items;
    qint64 total = 0;
};

PartyList
listParties(Database &db, qint64 companyId, const PartyFilter &filter, qint64 limit, qint64 offset);
std::optional<PartyRecord> findParty(Database &db, qint64 companyId, qint64 id);
QString partyNameOf(Database &db, qint64 id);
QString partyEmailOf(Database &db, qint64 id);
// Every customer as a pick-list entry (id, name, phone), by name.
QJsonArray partyOptions(Database &db, qint64 companyId);

bool partyCodeTaken(Database &db, qint64 companyId, const QString &code);
// The new customer's id.
qint64 insertParty(Database &db,
                   qint64 companyId,
                   const QString &code,
                   const CustomerDraft &customer,
                   qint64 createdBy,
                   qint64 createdAt);
void updatePartyDetails(Database &db, qint64 companyId, qint64 id, const CustomerDraft &customer);

} // namespace tamrik::server
