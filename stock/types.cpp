/*
 * Converts the stock and aggregator records to and from the JSON objects the server exchanges,
 * with one fromJson and one toJson per struct. Each reads or writes the same keys as the struct's
 * fields. Nested lists go through listOf and arrayOf, which call each record type's own fromJson
 * and toJson, so a StockOverview or an Aggregator is read or written in one pass down its tree. A
 * few fields are adjusted on the way out: empty texts become null, request texts are trimmed, and
 * blank notes are dropped. So fromJson followed by toJson does not always give back the object
 * that came in.
 */
#include "stock/types.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Reads the karat as an optional 64-bit integer and narrows it to int with static_cast. When
// jsonOptionalInteger gives no value, the result stays empty.
std::optional<int> karatOf(const QJsonObject &json)
{
    const std::optional<qint64> karat = jsonOptionalInteger(json, "karat"_L1);
    return karat ? std::optional<int>(static_cast<int>(*karat)) : std::nullopt;
}

// Builds the list from the array under key, keeping the array's order. QJsonValue::toArray gives
// an empty array for a missing key or a non-array value, so such input yields an empty list. An
// element that is not an object becomes an empty QJsonObject, and Record::fromJson builds a record
// from that.
template<class Record>
QList<Record> listOf(const QJsonObject &json, QLatin1StringView key)
{
    QList<Record> records;
    for (const QJsonValue &item : json.value(key).toArray())
        records.append(Record::fromJson(item.toObject()));
    return records;
}

// The inverse of listOf: appends each record's own toJson in list order. An empty list is written
// as an empty array, not left out.
template<class Record>
QJsonArray arrayOf(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

// A default-constructed QJsonValue is JSON null, so an empty text goes out as null rather than "".
// Only voidedAt and lastReceivedAt are written this way; the other text fields write an empty
// string as "".
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

// Every fromJson fills its struct by brace initialisation, so the readings must stay in the order
// the struct declares its members. A member added to a struct needs its reading added at the same
// position.
KaratStock KaratStock::fromJson(const QJsonObject &json)
{
    return {karatOf(json),
            jsonInteger(json, "lotCount"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "avgCostPerGramPesewas"_L1),
            jsonInteger(json, "costPesewas"_L1)};
}

QJsonObject KaratStock::toJson() const
{
    return {{"karat"_L1, jsonOrNull(karat)},
            {"lotCount"_L1, lotCount},
            {"weightMg"_L1, weightMg},
            {"avgCostPerGramPesewas"_L1, avgCostPerGramPesewas},
            {"costPesewas"_L1, costPesewas}};
}

StockLot StockLot::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "receivedOn"_L1),
            jsonText(json, "source"_L1),
            karatOf(json),
            jsonInteger(json, "receivedMg"_L1),
            jsonInteger(json, "remainingMg"_L1),
            jsonInteger(json, "unitCostPerGramPesewas"_L1)};
}

QJsonObject StockLot::toJson() const
{
    return {{"id"_L1, id},
            {"receivedOn"_L1, receivedOn},
            {"source"_L1, source},
            {"karat"_L1, jsonOrNull(karat)},
            {"receivedMg"_L1, receivedMg},
            {"remainingMg"_L1, remainingMg},
            {"unitCostPerGramPesewas"_L1, unitCostPerGramPesewas}};
}

// The summary rows and the lots are each read through listOf. An answer without one of those
// arrays gives an empty list, not a failure.
StockOverview StockOverview::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "totalWeightMg"_L1),
            jsonInteger(json, "totalCostPesewas"_L1),
            listOf<KaratStock>(json, "summary"_L1),
            listOf<StockLot>(json, "lots"_L1)};
}

QJsonObject StockOverview::toJson() const
{
    return {{"totalWeightMg"_L1, totalWeightMg},
            {"totalCostPesewas"_L1, totalCostPesewas},
            {"summary"_L1, arrayOf(summary)},
            {"lots"_L1, arrayOf(lots)}};
}

// differenceMg and valuePesewas are read as sent, not worked out from expectedMg and countedMg.
StockCount StockCount::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "date"_L1),
            karatOf(json),
            jsonInteger(json, "expectedMg"_L1),
            jsonInteger(json, "countedMg"_L1),
            jsonInteger(json, "differenceMg"_L1),
            jsonInteger(json, "valuePesewas"_L1),
            jsonText(json, "reason"_L1),
            jsonText(json, "byName"_L1)};
}

QJsonObject StockCount::toJson() const
{
    return {{"id"_L1, id},
            {"date"_L1, date},
            {"karat"_L1, jsonOrNull(karat)},
            {"expectedMg"_L1, expectedMg},
            {"countedMg"_L1, countedMg},
            {"differenceMg"_L1, differenceMg},
            {"valuePesewas"_L1, valuePesewas},
            {"reason"_L1, reason},
            {"byName"_L1, byName}};
}

// Unlike the other records, a delivery's karat is read with jsonOptionalDecimal into an optional
// double, not through karatOf's integer reading.
Delivery Delivery::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "date"_L1),
            jsonText(json, "reference"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "totalPesewas"_L1),
            jsonText(json, "sourceSummary"_L1),
            jsonOptionalDecimal(json, "karat"_L1),
            jsonText(json, "voidedAt"_L1)};
}

// voidedAt goes through textOrNull, so a delivery that was never voided is written with voidedAt
// null.
QJsonObject Delivery::toJson() const
{
    return {{"id"_L1, id},
            {"date"_L1, date},
            {"reference"_L1, reference},
            {"weightMg"_L1, weightMg},
            {"totalPesewas"_L1, totalPesewas},
            {"sourceSummary"_L1, sourceSummary},
            {"karat"_L1, jsonOrNull(karat)},
            {"voidedAt"_L1, textOrNull(voidedAt)}};
}

// deliveries is read from the same object. An object without a deliveries array gives an empty
// list, as a listing row does.
Aggregator Aggregator::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "name"_L1),
            jsonText(json, "contactPerson"_L1),
            jsonText(json, "phone"_L1),
            jsonText(json, "email"_L1),
            jsonText(json, "location"_L1),
            jsonText(json, "notes"_L1),
            jsonInteger(json, "receivedPesewas"_L1),
            jsonInteger(json, "deliveredMg"_L1),
            jsonInteger(json, "deliveredPesewas"_L1),
            jsonInteger(json, "balancePesewas"_L1),
            jsonText(json, "lastReceivedAt"_L1),
            jsonText(json, "createdAt"_L1),
            listOf<Delivery>(json, "deliveries"_L1)};
}

// lastReceivedAt is written as null when empty, while createdAt is written as plain text even when
// empty.
QJsonObject Aggregator::toJson() const
{
    return {{"id"_L1, id},
            {"name"_L1, name},
            {"contactPerson"_L1, contactPerson},
            {"phone"_L1, phone},
            {"email"_L1, email},
            {"location"_L1, location},
            {"notes"_L1, notes},
            {"receivedPesewas"_L1, receivedPesewas},
            {"deliveredMg"_L1, deliveredMg},
            {"deliveredPesewas"_L1, deliveredPesewas},
            {"balancePesewas"_L1, balancePesewas},
            {"lastReceivedAt"_L1, textOrNull(lastReceivedAt)},
            {"createdAt"_L1, createdAt},
            {"deliveries"_L1, arrayOf(deliveries)}};
}

AccountLine AccountLine::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "key"_L1),
            jsonText(json, "date"_L1),
            jsonText(json, "reference"_L1),
            jsonText(json, "description"_L1),
            jsonInteger(json, "receivedPesewas"_L1),
            jsonInteger(json, "deliveredPesewas"_L1),
            jsonInteger(json, "balancePesewas"_L1)};
}

QJsonObject AccountLine::toJson() const
{
    return {{"key"_L1, key},
            {"date"_L1, date},
            {"reference"_L1, reference},
            {"description"_L1, description},
            {"receivedPesewas"_L1, receivedPesewas},
            {"deliveredPesewas"_L1, deliveredPesewas},
            {"balancePesewas"_L1, balancePesewas}};
}

// The account is only its lines, kept in the order of the answer's array.
AggregatorAccount AggregatorAccount::fromJson(const QJsonObject &json)
{
    return {listOf<AccountLine>(json, "lines"_L1)};
}

QJsonObject AggregatorAccount::toJson() const
{
    return {{"lines"_L1, arrayOf(lines)}};
}

// Texts are read exactly as given; trimming happens only in toJson. A name " A " read here
// therefore differs from the "A" that a read of its own toJson would give.
AggregatorRequest AggregatorRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "name"_L1),
            jsonText(json, "contactPerson"_L1),
            jsonText(json, "phone"_L1),
            jsonText(json, "email"_L1),
            jsonText(json, "location"_L1),
            jsonText(json, "notes"_L1)};
}

QJsonObject AggregatorRequest::toJson() const
{
    return {{"name"_L1, name.trimmed()},
            {"contactPerson"_L1, contactPerson.trimmed()},
            {"phone"_L1, phone.trimmed()},
            {"email"_L1, email.trimmed()},
            {"location"_L1, location.trimmed()},
            {"notes"_L1, notes.trimmed()}};
}

DeliveryRequest DeliveryRequest::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "aggregatorId"_L1),
            jsonText(json, "date"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "totalPesewas"_L1),
            jsonText(json, "notes"_L1),
            jsonText(json, "requestId"_L1)};
}

// The five required keys are always written, zero or empty included. QJsonObject keeps its keys
// sorted, so the order they are listed in does not change the output.
QJsonObject DeliveryRequest::toJson() const
{
    QJsonObject json{{"aggregatorId"_L1, aggregatorId},
                     {"date"_L1, date},
                     {"weightMg"_L1, weightMg},
                     {"totalPesewas"_L1, totalPesewas},
                     {"requestId"_L1, requestId}};
    // Notes made only of whitespace count as empty: "  " leaves the key out entirely, while " paid
    // " goes out as "paid".
    if (!notes.trimmed().isEmpty())
        json.insert("notes"_L1, notes.trimmed());
    return json;
}

} // namespace tamrik
