#pragma once

#include "server/books/checkedsum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik {

class Database;

// An aggregator with its account. Money received is the sum of the ledger entries that carry
// the aggregator (money it sent, less any of it undone); gold delivered sums its deliveries that
// are not voided. Above 0 the business owes the aggregator.
struct AggregatorRecord
{
    qint64 id = 0;
    QString name;
    QString contactPerson;
    QString phone;
    QString email;
    QString location;
    QString notes;
    qint64 createdAt = 0;
    qint64 receivedPesewas = 0;
    std::optional<qint64> lastReceivedAt;
    qint64 deliveredMg = 0;
    qint64 deliveredPesewas = 0;

    qint64 balancePesewas() const { return checkedSubtract(receivedPesewas, deliveredPesewas); }
    QJsonObject toJson() const;
};

struct AggregatorList
{
    QList<AggregatorRecord> items;
    qint64 total = 0;
};

AggregatorList
listAggregators(Database &db, qint64 companyId, const QString &search, qint64 limit, qint64 offset);
std::optional<AggregatorRecord> findAggregator(Database &db, qint64 companyId, qint64 id);

// Every delivery to the aggregator, voided ones too, newest first.
QJsonArray aggregatorDeliveries(Database &db, qint64 companyId, qint64 aggregatorId);
QJsonObject deliveryJson(Database &db, qint64 companyId, qint64 deliveryId);
// Money in and gold out in the order they happened, with the balance after each line.
QJsonArray aggregatorAccount(Database &db, qint64 companyId, qint64 aggregatorId);

} // namespace tamrik
