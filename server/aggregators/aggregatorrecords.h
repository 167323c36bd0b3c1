#pragma once

#include "server/books/checkedsum.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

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

// The six fields of the aggregator dialog.
struct AggregatorDetails
{
    QString name;
    QString contactPerson;
    QString phone;
    QString email;
    QString location;
    QString notes;
};

// What a new delivery stores before its gold is taken from stock.
struct DeliveryRow
{
    qint64 companyId = 0;
    qint64 aggregatorId = 0;
    QString reference;
    QString date;
    qint64 weightMg = 0;
    qint64 totalPesewas = 0;
    QString notes;
    qint64 createdBy = 0;
    qint64 createdAt = 0;
};

struct AggregatorList
{
    QList<AggregatorRecord> items;
    qint64 total = 0;
};

AggregatorList
listAggregators(Database &db, qint64 companyId, const QString &search, qint64 limit, qint64 offset);
std::optional<AggregatorRecord> findAggregator(Database &db, qint64 companyId, qint64 id);

// Every aggregator as a pick-list entry (id, name), by name.
QJsonArray aggregatorOptions(Database &db, qint64 companyId);
std::optional<QString> aggregatorName(Database &db, qint64 companyId, qint64 id);
// The new aggregator's id.
qint64 insertAggregator(Database &db,
                        qint64 companyId,
                        const AggregatorDetails &details,
                        qint64 createdBy,
                        qint64 createdAt);
void updateAggregatorDetails(Database &db,
                             qint64 companyId,
                             qint64 id,
                             const AggregatorDetails &details);

bool deliveryReferenceTaken(Database &db, qint64 companyId, const QString &reference);
// The new delivery's id; its cost and source follow once the gold is taken.
qint64 insertDeliveryRow(Database &db, const DeliveryRow &delivery);
void setDeliveryCost(Database &db, qint64 deliveryId, qint64 costPesewas, const QString &source);
void markDeliveryVoided(
    Database &db, qint64 deliveryId, qint64 at, const QString &reason, qint64 by);

// Every delivery to the aggregator, voided ones too, newest first.
QJsonArray aggregatorDeliveries(Database &db, qint64 companyId, qint64 aggregatorId);
QJsonObject deliveryJson(Database &db, qint64 companyId, qint64 deliveryId);
// Money in and gold out in the order they happened, with the balance after each line.
QJsonArray aggregatorAccount(Database &db, qint64 companyId, qint64 aggregatorId);

} // namespace tamrik::server
