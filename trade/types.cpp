#include "trade/types.h"

#include <QJsonArray>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// A whole number, also when the server writes it as 12.0; none for a missing, null or
// fractional value.
std::optional<qint64> optionalInteger(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    const auto whole = static_cast<qint64>(number);
    if (static_cast<double>(whole) != number)
        return std::nullopt;
    return whole;
}

qint64 integer(const QJsonObject &json, QLatin1StringView key)
{
    return optionalInteger(json, key).value_or(0);
}

std::optional<double> optionalDecimal(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isDouble())
        return value.toDouble();
    // Decimals may come as text ("18.14") from a store that keeps exact numerics.
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString text(const QJsonObject &json, QLatin1StringView key)
{
    return json.value(key).toString();
}

} // namespace

Purchase Purchase::fromJson(const QJsonObject &json)
{
    Purchase purchase;
    purchase.id = integer(json, "id"_L1);
    purchase.reference = text(json, "reference"_L1);
    purchase.date = text(json, "date"_L1);
    purchase.partyId = optionalInteger(json, "partyId"_L1);
    purchase.partyName = text(json, "partyName"_L1);
    purchase.partyCode = text(json, "partyCode"_L1);
    purchase.partyPhone = text(json, "partyPhone"_L1);
    purchase.form = text(json, "form"_L1);
    purchase.topMg = optionalInteger(json, "topMg"_L1);
    purchase.bottomMg = optionalInteger(json, "bottomMg"_L1);
    purchase.weightMg = integer(json, "weightMg"_L1);
    purchase.density = optionalDecimal(json, "density"_L1);
    purchase.karat = optionalDecimal(json, "karat"_L1);
    purchase.karatUsed = optionalDecimal(json, "karatUsed"_L1);
    purchase.priceFactor = optionalDecimal(json, "priceFactor"_L1);
    purchase.pounds = optionalDecimal(json, "pounds"_L1);
    if (const auto karat = optionalInteger(json, "stockKarat"_L1))
        purchase.stockKarat = static_cast<int>(*karat);
    purchase.goldBoardPricePesewas = integer(json, "goldBoardPricePesewas"_L1);
    purchase.amountPesewas = integer(json, "amountPesewas"_L1);
    purchase.paidPesewas = integer(json, "paidPesewas"_L1);
    purchase.method = text(json, "method"_L1);
    purchase.customerBalancePesewas = integer(json, "customerBalancePesewas"_L1);
    purchase.notes = text(json, "notes"_L1);
    purchase.createdByName = text(json, "createdByName"_L1);
    purchase.createdAt = text(json, "createdAt"_L1);
    purchase.voidedAt = text(json, "voidedAt"_L1);
    purchase.voidReason = text(json, "voidReason"_L1);
    return purchase;
}

PurchasePage PurchasePage::fromJson(const QJsonObject &json)
{
    PurchasePage page;
    const QJsonArray items = json.value("items"_L1).toArray();
    page.items.reserve(items.size());
    for (const QJsonValue &item : items)
        page.items.append(Purchase::fromJson(item.toObject()));
    page.total = integer(json, "total"_L1);
    page.page = static_cast<int>(optionalInteger(json, "page"_L1).value_or(1));
    page.pageSize = static_cast<int>(integer(json, "pageSize"_L1));
    return page;
}

ReceiptSend ReceiptSend::fromJson(const QJsonObject &json)
{
    return {text(json, "channel"_L1),
            text(json, "recipient"_L1),
            text(json, "status"_L1),
            text(json, "error"_L1),
            text(json, "sentByName"_L1),
            text(json, "sentAt"_L1)};
}

SendReceiptResult SendReceiptResult::fromJson(const QJsonObject &json)
{
    return {text(json, "status"_L1),
            text(json, "error"_L1),
            text(json, "whatsappUrl"_L1),
            text(json, "recipient"_L1)};
}

PartyOption PartyOption::fromJson(const QJsonObject &json)
{
    return {integer(json, "id"_L1), text(json, "name"_L1), text(json, "phone"_L1)};
}

TradeSettings TradeSettings::fromJson(const QJsonObject &json)
{
    return {integer(json, "goldBoardPricePesewas"_L1),
            text(json, "businessName"_L1),
            text(json, "logoUpdatedAt"_L1)};
}

QJsonObject PurchaseRequest::toJson() const
{
    QJsonObject body{{"partyId"_L1, partyId},
                     {"date"_L1, date},
                     {"form"_L1, refined ? u"refined"_s : u"unrefined"_s}};
    if (refined) {
        body.insert("topMg"_L1, topMg);
        body.insert("bottomMg"_L1, bottomMg);
    } else {
        body.insert("weightMg"_L1, weightMg);
    }
    if (goldBoardPricePesewas)
        body.insert("goldBoardPricePesewas"_L1, *goldBoardPricePesewas);
    body.insert("method"_L1, method);
    body.insert("payNowPesewas"_L1, payNowPesewas);
    if (!notes.isEmpty())
        body.insert("notes"_L1, notes);
    body.insert("requestId"_L1, requestId);
    return body;
}

} // namespace tamrik
