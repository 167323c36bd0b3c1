#pragma once

#include "core/recordpage.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of the stock and aggregator screens as the company server answers them, and the
// bodies they send. Money is integer pesewas and weight integer milligrams; a field the answer
// leaves out or sends as null reads as empty (none, 0 or an empty text).
namespace tamrik {

// One karat's gold on hand, a row of the overview's summary.
struct KaratStock
{
    std::optional<int> karat; // none: unrefined gold
    qint64 lotCount = 0;      // batches with gold left
    qint64 weightMg = 0;
    qint64 avgCostPerGramPesewas = 0;
    qint64 costPesewas = 0;

    static KaratStock fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const KaratStock &, const KaratStock &) = default;
};

// A batch with gold left.
struct StockLot
{
    qint64 id = 0;
    QString receivedOn; // calendar date
    QString source;     // where the batch came from
    std::optional<int> karat;
    qint64 receivedMg = 0;
    qint64 remainingMg = 0;
    qint64 unitCostPerGramPesewas = 0;

    static StockLot fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StockLot &, const StockLot &) = default;
};

// GET /stock/overview: the gold on hand, by karat and by batch (oldest first).
struct StockOverview
{
    qint64 totalWeightMg = 0;
    qint64 totalCostPesewas = 0;
    QList<KaratStock> summary;
    QList<StockLot> lots;

    static StockOverview fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StockOverview &, const StockOverview &) = default;
};

// A stock count, one element of GET /stock/adjustments.
struct StockCount
{
    qint64 id = 0;
    QString date;
    std::optional<int> karat;
    qint64 expectedMg = 0;
    qint64 countedMg = 0;
    qint64 differenceMg = 0; // counted less expected: negative when gold is missing
    qint64 valuePesewas = 0;
    QString reason;
    QString byName;

    static StockCount fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StockCount &, const StockCount &) = default;
};

// Gold handed over to an aggregator.
struct Delivery
{
    qint64 id = 0;
    QString date;
    QString reference;
    qint64 weightMg = 0;
    qint64 totalPesewas = 0; // the amount put on the account
    QString sourceSummary;   // the lots it was taken from
    std::optional<double> karat;
    QString voidedAt; // empty unless voided

    static Delivery fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Delivery &, const Delivery &) = default;
};

// An aggregator as GET /aggregators lists it; GET /aggregators/:id adds its deliveries.
struct Aggregator
{
    qint64 id = 0;
    QString name;
    QString contactPerson;
    QString phone;
    QString email;
    QString location;
    QString notes;
    qint64 receivedPesewas = 0;
    qint64 deliveredMg = 0;
    qint64 deliveredPesewas = 0;
    // Above 0 the business owes the aggregator, below 0 the aggregator owes the business.
    qint64 balancePesewas = 0;
    QString lastReceivedAt; // moment; empty when nothing was received
    QString createdAt;
    QList<Delivery> deliveries;

    static Aggregator fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Aggregator &, const Aggregator &) = default;
};

using AggregatorList = RecordPage<Aggregator>;

// A line of GET /aggregators/:id/account, in the order things happened.
struct AccountLine
{
    QString key;
    QString date;
    QString reference;
    QString description;
    qint64 receivedPesewas = 0;
    qint64 deliveredPesewas = 0;
    qint64 balancePesewas = 0; // the account after this line

    static AccountLine fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AccountLine &, const AccountLine &) = default;
};

// GET /aggregators/:id/account.
struct AggregatorAccount
{
    QList<AccountLine> lines;

    static AggregatorAccount fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AggregatorAccount &, const AggregatorAccount &) = default;
};

// The body of POST /aggregators and PUT /aggregators/:id: every field trimmed, empty text for an
// empty field.
struct AggregatorRequest
{
    QString name;
    QString contactPerson;
    QString phone;
    QString email;
    QString location;
    QString notes;

    static AggregatorRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const AggregatorRequest &, const AggregatorRequest &) = default;
};

// The body of POST /deliveries; the notes are left out when empty.
struct DeliveryRequest
{
    qint64 aggregatorId = 0;
    QString date;
    qint64 weightMg = 0;
    qint64 totalPesewas = 0;
    QString notes;
    QString requestId; // one per opening of the dialog, the same when a refused save is retried

    static DeliveryRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const DeliveryRequest &, const DeliveryRequest &) = default;
};

} // namespace tamrik
