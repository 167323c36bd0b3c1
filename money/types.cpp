/*
 * Converts each money record between the server's JSON and its C++ struct: fromJson reads every
 * field under a fixed key, and toJson writes the same keys back. The request types' toJson builds
 * the body that is sent, so the body's shape is decided here: funding gets a fixed kind, staff
 * money drops an empty note, and amend and reverse trim their reason. RegisterPage reuses the
 * generic record page reader for its rows and paging, and adds its totals from a nested object.
 */
#include "money/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Only a JSON string gives text, and an empty string still counts as present. A missing key, null,
// a number or any other type gives nullopt.
std::optional<QString> optionalText(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

LedgerEntry LedgerEntry::fromJson(const QJsonObject &json)
{
    LedgerEntry entry;
    entry.id = jsonInteger(json, "id"_L1);
    entry.timestamp = jsonText(json, "timestamp"_L1);
    entry.kind = jsonText(json, "kind"_L1);
    entry.account = jsonText(json, "account"_L1);
    // Left empty when the answer omits the name or sends it as null; toJson passes it to
    // jsonOrNull when writing it back.
    entry.aggregatorName = optionalText(json, "aggregatorName"_L1);
    entry.reason = jsonText(json, "reason"_L1);
    entry.userName = jsonText(json, "userName"_L1);
    entry.deltaPesewas = jsonInteger(json, "deltaPesewas"_L1);
    entry.groupId = jsonText(json, "groupId"_L1);
    // toBool gives false for a missing or non-boolean value, so an absent flag reads as not
    // reversed.
    entry.reversed = json.value("reversed"_L1).toBool();
    return entry;
}

QJsonObject LedgerEntry::toJson() const
{
    return {{"id"_L1, id},
            {"timestamp"_L1, timestamp},
            {"kind"_L1, kind},
            {"account"_L1, account},
            {"aggregatorName"_L1, jsonOrNull(aggregatorName)},
            {"reason"_L1, reason},
            {"userName"_L1, userName},
            {"deltaPesewas"_L1, deltaPesewas},
            {"groupId"_L1, groupId},
            {"reversed"_L1, reversed}};
}

// The braces fill the members in declaration order (vault, till, bank, mobileMoney, staff, total),
// so reordering the struct's members would silently swap figures. The mobileMoney figure travels
// under the key mobile_money.
MoneyBalances MoneyBalances::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "vault"_L1),
            jsonInteger(json, "till"_L1),
            jsonInteger(json, "bank"_L1),
            jsonInteger(json, "mobile_money"_L1),
            jsonInteger(json, "staff"_L1),
            jsonInteger(json, "total"_L1)};
}

QJsonObject MoneyBalances::toJson() const
{
    return {{"vault"_L1, vault},
            {"till"_L1, till},
            {"bank"_L1, bank},
            {"mobile_money"_L1, mobileMoney},
            {"staff"_L1, staff},
            {"total"_L1, total}};
}

// Positional like the other aggregates here: staffId, fullName, then holdingPesewas, which may be
// negative.
StaffHolding StaffHolding::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "staffId"_L1),
            jsonText(json, "fullName"_L1),
            jsonInteger(json, "holdingPesewas"_L1)};
}

QJsonObject StaffHolding::toJson() const
{
    return {
        {"staffId"_L1, staffId}, {"fullName"_L1, fullName}, {"holdingPesewas"_L1, holdingPesewas}};
}

MyHolding MyHolding::fromJson(const QJsonObject &json)
{
    // An answer without holdingPesewas gives a holding of 0.
    return {jsonInteger(json, "holdingPesewas"_L1)};
}

QJsonObject MyHolding::toJson() const
{
    return {{"holdingPesewas"_L1, holdingPesewas}};
}

AggregatorOption AggregatorOption::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1), jsonText(json, "name"_L1)};
}

QJsonObject AggregatorOption::toJson() const
{
    return {{"id"_L1, id}, {"name"_L1, name}};
}

FundingRequest FundingRequest::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "amountPesewas"_L1),
            jsonInteger(json, "aggregatorId"_L1),
            jsonText(json, "note"_L1),
            jsonText(json, "requestId"_L1)};
}

QJsonObject FundingRequest::toJson() const
{
    // kind is not a member: toJson always adds it and fromJson never reads it, so a round trip
    // cannot change it.
    return {{"kind"_L1, u"aggregator_funding"_s},
            {"amountPesewas"_L1, amountPesewas},
            {"aggregatorId"_L1, aggregatorId},
            {"note"_L1, note},
            {"requestId"_L1, requestId}};
}

StaffMoneyRequest StaffMoneyRequest::fromJson(const QJsonObject &json)
{
    // The note is kept exactly as received; trimming happens only in toJson.
    return {jsonInteger(json, "staffId"_L1),
            jsonText(json, "direction"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonText(json, "note"_L1),
            jsonText(json, "requestId"_L1)};
}

QJsonObject StaffMoneyRequest::toJson() const
{
    QJsonObject body{{"staffId"_L1, staffId},
                     {"direction"_L1, direction},
                     {"amountPesewas"_L1, amountPesewas},
                     {"requestId"_L1, requestId}};
    // Example: a note of "  cash  " is sent as "cash", and a note of only spaces leaves the note
    // key out entirely. Amend and reverse differ: they always send their reason, even when
    // trimming leaves it empty.
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        body.insert("note"_L1, trimmed);
    return body;
}

AmendRequest AmendRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "groupId"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonText(json, "reason"_L1),
            jsonText(json, "requestId"_L1)};
}

QJsonObject AmendRequest::toJson() const
{
    // reason is always sent trimmed, even if that leaves it empty; fromJson does not trim it on
    // the way in.
    return {{"groupId"_L1, groupId},
            {"amountPesewas"_L1, amountPesewas},
            {"reason"_L1, reason.trimmed()},
            {"requestId"_L1, requestId}};
}

ReverseRequest ReverseRequest::fromJson(const QJsonObject &json)
{
    return {
        jsonText(json, "groupId"_L1), jsonText(json, "reason"_L1), jsonText(json, "requestId"_L1)};
}

QJsonObject ReverseRequest::toJson() const
{
    return {{"groupId"_L1, groupId}, {"reason"_L1, reason.trimmed()}, {"requestId"_L1, requestId}};
}

RegisterRow RegisterRow::fromJson(const QJsonObject &json)
{
    RegisterRow row;
    row.key = jsonText(json, "key"_L1);
    row.kind = jsonText(json, "kind"_L1);
    row.createdAt = jsonText(json, "createdAt"_L1);
    row.reference = jsonText(json, "reference"_L1);
    row.counterparty = jsonText(json, "counterparty"_L1);
    row.counterpartyKind = jsonText(json, "counterpartyKind"_L1);
    // These ids are optional, so an absent id stays distinct from 0 and is written back as null.
    row.partyId = jsonOptionalInteger(json, "partyId"_L1);
    row.aggregatorId = jsonOptionalInteger(json, "aggregatorId"_L1);
    row.purchaseId = jsonOptionalInteger(json, "purchaseId"_L1);
    row.goldDirection = jsonText(json, "goldDirection"_L1);
    row.weightMg = jsonOptionalInteger(json, "weightMg"_L1);
    row.karat = jsonOptionalInteger(json, "karat"_L1);
    row.moneyDirection = jsonText(json, "moneyDirection"_L1);
    row.amountPesewas = jsonInteger(json, "amountPesewas"_L1);
    row.method = jsonText(json, "method"_L1);
    row.createdByName = jsonText(json, "createdByName"_L1);
    // Missing flags read as false, as with LedgerEntry::reversed.
    row.voided = json.value("voided"_L1).toBool();
    row.reversal = json.value("reversal"_L1).toBool();
    return row;
}

QJsonObject RegisterRow::toJson() const
{
    // Empty text goes out as null rather than "". Only the fields that may really be empty use
    // this: key, kind, createdAt, reference, counterparty and createdByName are always sent as
    // plain text.
    const auto textOrNull = [](const QString &text) {
        return text.isEmpty() ? QJsonValue() : QJsonValue(text);
    };
    return {{"key"_L1, key},
            {"kind"_L1, kind},
            {"createdAt"_L1, createdAt},
            {"reference"_L1, reference},
            {"counterparty"_L1, counterparty},
            {"counterpartyKind"_L1, textOrNull(counterpartyKind)},
            {"partyId"_L1, jsonOrNull(partyId)},
            {"aggregatorId"_L1, jsonOrNull(aggregatorId)},
            {"purchaseId"_L1, jsonOrNull(purchaseId)},
            {"goldDirection"_L1, textOrNull(goldDirection)},
            {"weightMg"_L1, jsonOrNull(weightMg)},
            {"karat"_L1, jsonOrNull(karat)},
            {"moneyDirection"_L1, textOrNull(moneyDirection)},
            {"amountPesewas"_L1, amountPesewas},
            {"method"_L1, textOrNull(method)},
            {"createdByName"_L1, createdByName},
            {"voided"_L1, voided},
            {"reversal"_L1, reversal}};
}

RegisterTotals RegisterTotals::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "goldInMg"_L1),
            jsonInteger(json, "goldInPesewas"_L1),
            jsonInteger(json, "goldOutMg"_L1),
            jsonInteger(json, "goldOutPesewas"_L1),
            jsonInteger(json, "moneyOutPesewas"_L1),
            jsonInteger(json, "moneyInPesewas"_L1)};
}

QJsonObject RegisterTotals::toJson() const
{
    return {{"goldInMg"_L1, goldInMg},
            {"goldInPesewas"_L1, goldInPesewas},
            {"goldOutMg"_L1, goldOutMg},
            {"goldOutPesewas"_L1, goldOutPesewas},
            {"moneyOutPesewas"_L1, moneyOutPesewas},
            {"moneyInPesewas"_L1, moneyInPesewas}};
}

RegisterPage RegisterPage::fromJson(const QJsonObject &json)
{
    // Items, total, page and pageSize are read from the same top-level object the generic
    // RecordPage reader uses. Only totals come from the nested "totals" object. If that object is
    // missing, toObject gives an empty object, so every total reads as empty. RegisterPage has no
    // toJson.
    const auto rows = RecordPage<RegisterRow>::fromJson(json);
    return {rows.items,
            rows.total,
            rows.page,
            rows.pageSize,
            RegisterTotals::fromJson(json.value("totals"_L1).toObject())};
}

} // namespace tamrik
