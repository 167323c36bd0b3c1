/*
 * Converts the day-end records between JSON objects and their structs, field by field. Scalars go
 * through the shared jsonText and jsonInteger readers; the local helpers handle optional text,
 * optional nested records and nested objects. The keys each toJson writes are the ones its
 * fromJson reads. Nested groups such as expenses and goldAdded are flattened into plain fields on
 * read and rebuilt as sub-objects on write. Optional values are written as JSON null and read back
 * as nullopt.
 */
#include "money/daytypes.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Only a JSON string yields a value; a missing key, null or a number gives nullopt, while "" gives
// an engaged optional holding an empty string.
std::optional<QString> optionalText(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Only a JSON object is handed to T::fromJson, so T needs a static fromJson; anything else, null
// included, gives nullopt.
template<class T>
std::optional<T> optionalRecord(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    return value.isObject() ? std::optional<T>(T::fromJson(value.toObject())) : std::nullopt;
}

template<class T>
QJsonValue recordOrNull(const std::optional<T> &record)
{
    // A default QJsonValue is JSON null, so an absent record is written as null rather than left
    // out.
    return record ? QJsonValue(record->toJson()) : QJsonValue();
}

// A missing or non-object value gives an empty object, so the nested fromJson reads every one of
// its keys as absent instead of failing.
QJsonObject object(const QJsonObject &json, QLatin1StringView key)
{
    return json.value(key).toObject();
}

} // namespace

DayClose DayClose::fromJson(const QJsonObject &json)
{
    // Braced initialisation fills the members in declaration order, so this order must match
    // DayClose: name, time, note.
    return {jsonText(json, "closedByName"_L1),
            jsonText(json, "closedAt"_L1),
            optionalText(json, "note"_L1)};
}

QJsonObject DayClose::toJson() const
{
    return {{"closedByName"_L1, closedByName},
            {"closedAt"_L1, closedAt},
            {"note"_L1, jsonOrNull(note)}};
}

GoldIn GoldIn::fromJson(const QJsonObject &json)
{
    // Positional order must follow GoldIn's member order; swapping two lines here would silently
    // swap those fields.
    return {jsonInteger(json, "count"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "valuePesewas"_L1),
            jsonInteger(json, "refinedCount"_L1),
            jsonInteger(json, "topMg"_L1),
            jsonInteger(json, "bottomMg"_L1)};
}

QJsonObject GoldIn::toJson() const
{
    return {{"count"_L1, count},
            {"weightMg"_L1, weightMg},
            {"valuePesewas"_L1, valuePesewas},
            {"refinedCount"_L1, refinedCount},
            {"topMg"_L1, topMg},
            {"bottomMg"_L1, bottomMg}};
}

GoldOut GoldOut::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "count"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "valuePesewas"_L1),
            jsonInteger(json, "costPesewas"_L1)};
}

QJsonObject GoldOut::toJson() const
{
    return {{"count"_L1, count},
            {"weightMg"_L1, weightMg},
            {"valuePesewas"_L1, valuePesewas},
            {"costPesewas"_L1, costPesewas}};
}

ByMethod ByMethod::fromJson(const QJsonObject &json)
{
    // The wire key is "mobile_money" in snake case, while the member is mobileMoney.
    return {jsonInteger(json, "cash"_L1),
            jsonInteger(json, "mobile_money"_L1),
            jsonInteger(json, "bank"_L1)};
}

QJsonObject ByMethod::toJson() const
{
    return {{"cash"_L1, cash}, {"mobile_money"_L1, mobileMoney}, {"bank"_L1, bank}};
}

DayBalances DayBalances::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "vault"_L1),
            jsonInteger(json, "staff"_L1),
            jsonInteger(json, "bank"_L1),
            jsonInteger(json, "mobile_money"_L1),
            jsonInteger(json, "total"_L1)};
}

QJsonObject DayBalances::toJson() const
{
    return {{"vault"_L1, vault},
            {"staff"_L1, staff},
            {"bank"_L1, bank},
            {"mobile_money"_L1, mobileMoney},
            {"total"_L1, total}};
}

DaySummary DaySummary::fromJson(const QJsonObject &json)
{
    DaySummary day;
    day.date = jsonText(json, "date"_L1);
    day.close = optionalRecord<DayClose>(json, "close"_L1);
    // A missing or non-array value reads as an empty list; a non-string element becomes an empty
    // string rather than being skipped.
    for (const QJsonValue &blocker : json.value("blockers"_L1).toArray())
        day.blockers.append(blocker.toString());
    day.goldIn = GoldIn::fromJson(object(json, "goldIn"_L1));
    day.goldOut = GoldOut::fromJson(object(json, "goldOut"_L1));
    day.marginPesewas = jsonInteger(json, "marginPesewas"_L1);
    day.paidToCustomers = ByMethod::fromJson(object(json, "paidToCustomers"_L1));
    day.settledByCustomers = ByMethod::fromJson(object(json, "settledByCustomers"_L1));
    day.fromAggregatorsPesewas = jsonInteger(json, "fromAggregatorsPesewas"_L1);
    // "expenses" is a sub-object with count and amountPesewas; it becomes two flat fields here and
    // toJson rebuilds the same shape.
    const QJsonObject expenses = object(json, "expenses"_L1);
    day.expenseCount = jsonInteger(expenses, "count"_L1);
    day.expensePesewas = jsonInteger(expenses, "amountPesewas"_L1);
    day.toStaffPesewas = jsonInteger(json, "toStaffPesewas"_L1);
    day.fromStaffPesewas = jsonInteger(json, "fromStaffPesewas"_L1);
    day.unpaidGoldPesewas = jsonInteger(json, "unpaidGoldPesewas"_L1);
    day.staffHoldingPesewas = jsonInteger(json, "staffHoldingPesewas"_L1);
    // "goldAdded" is flattened the same way, into a count and a weight in milligrams.
    const QJsonObject added = object(json, "goldAdded"_L1);
    day.goldAddedCount = jsonInteger(added, "count"_L1);
    day.goldAddedMg = jsonInteger(added, "weightMg"_L1);
    day.voidedCount = jsonInteger(json, "voidedCount"_L1);
    day.balances = DayBalances::fromJson(object(json, "balances"_L1));
    return day;
}

QJsonObject DaySummary::toJson() const
{
    return {
        {"date"_L1, date},
        {"close"_L1, recordOrNull(close)},
        {"blockers"_L1, QJsonArray::fromStringList(blockers)},
        {"goldIn"_L1, goldIn.toJson()},
        {"goldOut"_L1, goldOut.toJson()},
        {"marginPesewas"_L1, marginPesewas},
        {"paidToCustomers"_L1, paidToCustomers.toJson()},
        {"settledByCustomers"_L1, settledByCustomers.toJson()},
        {"fromAggregatorsPesewas"_L1, fromAggregatorsPesewas},
        {"expenses"_L1,
         QJsonObject{{"count"_L1, expenseCount}, {"amountPesewas"_L1, expensePesewas}}},
        {"toStaffPesewas"_L1, toStaffPesewas},
        {"fromStaffPesewas"_L1, fromStaffPesewas},
        {"unpaidGoldPesewas"_L1, unpaidGoldPesewas},
        {"staffHoldingPesewas"_L1, staffHoldingPesewas},
        {"goldAdded"_L1, QJsonObject{{"count"_L1, goldAddedCount}, {"weightMg"_L1, goldAddedMg}}},
        {"voidedCount"_L1, voidedCount},
        {"balances"_L1, balances.toJson()}};
}

DayHolding DayHolding::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "openingPesewas"_L1),
            jsonInteger(json, "receivedPesewas"_L1),
            jsonInteger(json, "returnedPesewas"_L1),
            jsonInteger(json, "otherPesewas"_L1),
            jsonInteger(json, "closingPesewas"_L1)};
}

QJsonObject DayHolding::toJson() const
{
    return {{"openingPesewas"_L1, openingPesewas},
            {"receivedPesewas"_L1, receivedPesewas},
            {"returnedPesewas"_L1, returnedPesewas},
            {"otherPesewas"_L1, otherPesewas},
            {"closingPesewas"_L1, closingPesewas}};
}

OwnDaySummary OwnDaySummary::fromJson(const QJsonObject &json)
{
    OwnDaySummary day;
    day.date = jsonText(json, "date"_L1);
    day.close = optionalRecord<DayClose>(json, "close"_L1);
    day.goldIn = GoldIn::fromJson(object(json, "goldIn"_L1));
    day.paidToCustomers = ByMethod::fromJson(object(json, "paidToCustomers"_L1));
    day.settledByCustomers = ByMethod::fromJson(object(json, "settledByCustomers"_L1));
    const QJsonObject expenses = object(json, "expenses"_L1);
    day.expenseCount = jsonInteger(expenses, "count"_L1);
    day.expensePesewas = jsonInteger(expenses, "amountPesewas"_L1);
    day.unpaidGoldPesewas = jsonInteger(json, "unpaidGoldPesewas"_L1);
    day.voidedCount = jsonInteger(json, "voidedCount"_L1);
    // Unlike goldIn, which always becomes a record even when absent, a missing or null holding
    // stays nullopt.
    day.holding = optionalRecord<DayHolding>(json, "holding"_L1);
    return day;
}

QJsonObject OwnDaySummary::toJson() const
{
    return {{"date"_L1, date},
            {"close"_L1, recordOrNull(close)},
            {"goldIn"_L1, goldIn.toJson()},
            {"paidToCustomers"_L1, paidToCustomers.toJson()},
            {"settledByCustomers"_L1, settledByCustomers.toJson()},
            {"expenses"_L1,
             QJsonObject{{"count"_L1, expenseCount}, {"amountPesewas"_L1, expensePesewas}}},
            {"unpaidGoldPesewas"_L1, unpaidGoldPesewas},
            {"voidedCount"_L1, voidedCount},
            {"holding"_L1, recordOrNull(holding)}};
}

ClosedDay ClosedDay::fromJson(const QJsonObject &json)
{
    // Order follows ClosedDay's members, where moneyOutPesewas comes before moneyInPesewas.
    return {jsonText(json, "date"_L1),
            jsonInteger(json, "goldInMg"_L1),
            jsonInteger(json, "goldOutMg"_L1),
            jsonInteger(json, "moneyOutPesewas"_L1),
            jsonInteger(json, "moneyInPesewas"_L1),
            jsonText(json, "closedByName"_L1),
            optionalText(json, "note"_L1)};
}

QJsonObject ClosedDay::toJson() const
{
    return {{"date"_L1, date},
            {"goldInMg"_L1, goldInMg},
            {"goldOutMg"_L1, goldOutMg},
            {"moneyOutPesewas"_L1, moneyOutPesewas},
            {"moneyInPesewas"_L1, moneyInPesewas},
            {"closedByName"_L1, closedByName},
            {"note"_L1, jsonOrNull(note)}};
}

QJsonObject DayCloseRequest::toJson() const
{
    // The note is always written as a string, empty included, never as null.
    return {{"date"_L1, date}, {"note"_L1, note}};
}

} // namespace tamrik
