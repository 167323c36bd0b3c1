/*
 * Converts the trade records between the server's JSON and their structs. Each fromJson reads
 * field by field through the shared json helpers, and each toJson writes back under the same keys,
 * so the two sides must be edited together. Optional fields go out through jsonOrNull. The two
 * request bodies leave out keys the server should not receive, so decoding such a body leaves the
 * left-out fields at whatever the helpers give for a missing key.
 */
#include "trade/types.h"

#include <QJsonValue>

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

// The id, weight and money totals are plain integers, while partyId, the readings and the
// valuation figures are optionals that keep absence apart from zero.
Purchase Purchase::fromJson(const QJsonObject &json)
{
    Purchase purchase;
    purchase.id = jsonInteger(json, "id"_L1);
    purchase.reference = jsonText(json, "reference"_L1);
    purchase.date = jsonText(json, "date"_L1);
    purchase.partyId = jsonOptionalInteger(json, "partyId"_L1);
    purchase.partyName = jsonText(json, "partyName"_L1);
    purchase.partyCode = jsonText(json, "partyCode"_L1);
    purchase.partyPhone = jsonText(json, "partyPhone"_L1);
    purchase.form = jsonText(json, "form"_L1);
    purchase.topMg = jsonOptionalInteger(json, "topMg"_L1);
    purchase.bottomMg = jsonOptionalInteger(json, "bottomMg"_L1);
    purchase.weightMg = jsonInteger(json, "weightMg"_L1);
    purchase.density = jsonOptionalDecimal(json, "density"_L1);
    purchase.karat = jsonOptionalDecimal(json, "karat"_L1);
    purchase.karatUsed = jsonOptionalDecimal(json, "karatUsed"_L1);
    purchase.priceFactor = jsonOptionalDecimal(json, "priceFactor"_L1);
    purchase.pounds = jsonOptionalDecimal(json, "pounds"_L1);
    // stockKarat is read as a 64-bit integer and narrowed to int; only a present value is stored,
    // so an absent one leaves the optional empty.
    if (const auto karat = jsonOptionalInteger(json, "stockKarat"_L1))
        purchase.stockKarat = static_cast<int>(*karat);
    purchase.goldBoardPricePesewas = jsonInteger(json, "goldBoardPricePesewas"_L1);
    purchase.settingsPricePesewas = jsonOptionalInteger(json, "settingsPricePesewas"_L1);
    purchase.amountPesewas = jsonInteger(json, "amountPesewas"_L1);
    purchase.paidPesewas = jsonInteger(json, "paidPesewas"_L1);
    purchase.method = jsonText(json, "method"_L1);
    purchase.customerBalancePesewas = jsonInteger(json, "customerBalancePesewas"_L1);
    purchase.notes = jsonText(json, "notes"_L1);
    purchase.createdByName = jsonText(json, "createdByName"_L1);
    purchase.createdAt = jsonText(json, "createdAt"_L1);
    purchase.voidedAt = jsonText(json, "voidedAt"_L1);
    purchase.voidReason = jsonText(json, "voidReason"_L1);
    return purchase;
}

// Every key here matches the one fromJson reads; the optional fields go through jsonOrNull instead
// of being left out.
QJsonObject Purchase::toJson() const
{
    return {{"id"_L1, id},
            {"reference"_L1, reference},
            {"date"_L1, date},
            {"partyId"_L1, jsonOrNull(partyId)},
            {"partyName"_L1, partyName},
            {"partyCode"_L1, partyCode},
            {"partyPhone"_L1, partyPhone},
            {"form"_L1, form},
            {"topMg"_L1, jsonOrNull(topMg)},
            {"bottomMg"_L1, jsonOrNull(bottomMg)},
            {"weightMg"_L1, weightMg},
            {"density"_L1, jsonOrNull(density)},
            {"karat"_L1, jsonOrNull(karat)},
            {"karatUsed"_L1, jsonOrNull(karatUsed)},
            {"priceFactor"_L1, jsonOrNull(priceFactor)},
            {"pounds"_L1, jsonOrNull(pounds)},
            {"stockKarat"_L1, jsonOrNull(stockKarat)},
            {"goldBoardPricePesewas"_L1, goldBoardPricePesewas},
            {"settingsPricePesewas"_L1, jsonOrNull(settingsPricePesewas)},
            {"amountPesewas"_L1, amountPesewas},
            {"paidPesewas"_L1, paidPesewas},
            {"method"_L1, method},
            {"customerBalancePesewas"_L1, customerBalancePesewas},
            {"notes"_L1, notes},
            {"createdByName"_L1, createdByName},
            {"createdAt"_L1, createdAt},
            {"voidedAt"_L1, voidedAt},
            {"voidReason"_L1, voidReason}};
}

// The braced values bind to the fields in declaration order (count, refinedCount, topMg, bottomMg,
// weightMg, amountPesewas), so reordering the struct or this list silently swaps numbers.
PurchaseTotals PurchaseTotals::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "count"_L1),
            jsonInteger(json, "refinedCount"_L1),
            jsonInteger(json, "topMg"_L1),
            jsonInteger(json, "bottomMg"_L1),
            jsonInteger(json, "weightMg"_L1),
            jsonInteger(json, "amountPesewas"_L1)};
}

QJsonObject PurchaseTotals::toJson() const
{
    return {{"count"_L1, count},
            {"refinedCount"_L1, refinedCount},
            {"topMg"_L1, topMg},
            {"bottomMg"_L1, bottomMg},
            {"weightMg"_L1, weightMg},
            {"amountPesewas"_L1, amountPesewas}};
}

PurchaseRegisterPage PurchaseRegisterPage::fromJson(const QJsonObject &json)
{
    // The page is decoded from the top level and the totals from its nested totals object; a
    // missing totals object becomes an empty QJsonObject rather than an error.
    return {PurchasePage::fromJson(json),
            PurchaseTotals::fromJson(json.value("totals"_L1).toObject())};
}

Holdings Holdings::fromJson(const QJsonObject &json)
{
    // The stock figures are top-level, while the four customer figures sit in a nested customers
    // object; toJson rebuilds that same nesting.
    const QJsonObject customers = json.value("customers"_L1).toObject();
    return {jsonInteger(json, "stockWeightMg"_L1),
            jsonInteger(json, "stockCostPesewas"_L1),
            jsonInteger(customers, "owedToThemPesewas"_L1),
            jsonInteger(customers, "owedToThemCount"_L1),
            jsonInteger(customers, "owedByThemPesewas"_L1),
            jsonInteger(customers, "owedByThemCount"_L1)};
}

QJsonObject Holdings::toJson() const
{
    return {{"stockWeightMg"_L1, stockWeightMg},
            {"stockCostPesewas"_L1, stockCostPesewas},
            {"customers"_L1,
             QJsonObject{{"owedToThemPesewas"_L1, owedToThemPesewas},
                         {"owedToThemCount"_L1, owedToThemCount},
                         {"owedByThemPesewas"_L1, owedByThemPesewas},
                         {"owedByThemCount"_L1, owedByThemCount}}}};
}

ReceiptSend ReceiptSend::fromJson(const QJsonObject &json)
{
    // Positional as well: channel, recipient, status, error, sentByName, sentAt, in ReceiptSend's
    // declaration order.
    return {jsonText(json, "channel"_L1),
            jsonText(json, "recipient"_L1),
            jsonText(json, "status"_L1),
            jsonText(json, "error"_L1),
            jsonText(json, "sentByName"_L1),
            jsonText(json, "sentAt"_L1)};
}

QJsonObject ReceiptSend::toJson() const
{
    return {{"channel"_L1, channel},
            {"recipient"_L1, recipient},
            {"status"_L1, status},
            {"error"_L1, error},
            {"sentByName"_L1, sentByName},
            {"sentAt"_L1, sentAt}};
}

SendReceiptRequest SendReceiptRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "channel"_L1), jsonText(json, "to"_L1)};
}

QJsonObject SendReceiptRequest::toJson() const
{
    // The channel is sent every time, but an empty to is left out entirely rather than sent as an
    // empty string: {whatsapp, ""} becomes {"channel":"whatsapp"}.
    QJsonObject body{{"channel"_L1, channel}};
    if (!to.isEmpty())
        body.insert("to"_L1, to);
    return body;
}

SendReceiptResult SendReceiptResult::fromJson(const QJsonObject &json)
{
    // Positional in struct order: status, error, whatsappUrl, recipient.
    return {jsonText(json, "status"_L1),
            jsonText(json, "error"_L1),
            jsonText(json, "whatsappUrl"_L1),
            jsonText(json, "recipient"_L1)};
}

QJsonObject SendReceiptResult::toJson() const
{
    return {{"status"_L1, status},
            {"error"_L1, error},
            {"whatsappUrl"_L1, whatsappUrl},
            {"recipient"_L1, recipient}};
}

PurchaseRequest PurchaseRequest::fromJson(const QJsonObject &json)
{
    PurchaseRequest request;
    request.partyId = jsonInteger(json, "partyId"_L1);
    request.date = jsonText(json, "date"_L1);
    // Any form other than exactly unrefined counts as refined, so a missing or misspelled form
    // reads as refined, the same rule as Purchase::isRefined.
    request.refined = jsonText(json, "form"_L1) != "unrefined"_L1;
    request.topMg = jsonInteger(json, "topMg"_L1);
    request.bottomMg = jsonInteger(json, "bottomMg"_L1);
    request.weightMg = jsonInteger(json, "weightMg"_L1);
    request.goldBoardPricePesewas = jsonOptionalInteger(json, "goldBoardPricePesewas"_L1);
    request.method = jsonText(json, "method"_L1);
    request.payNowPesewas = jsonInteger(json, "payNowPesewas"_L1);
    request.notes = jsonText(json, "notes"_L1);
    request.requestId = jsonText(json, "requestId"_L1);
    return request;
}

QJsonObject PurchaseRequest::toJson() const
{
    QJsonObject body{{"partyId"_L1, partyId},
                     {"date"_L1, date},
                     {"form"_L1, refined ? u"refined"_s : u"unrefined"_s}};
    // Only the readings for the chosen form are sent: refined sends topMg and bottomMg but never
    // weightMg, and unrefined the reverse, so the unused fields are ignored whatever they hold.
    if (refined) {
        body.insert("topMg"_L1, topMg);
        body.insert("bottomMg"_L1, bottomMg);
    } else {
        body.insert("weightMg"_L1, weightMg);
    }
    // The rate key appears only when this purchase sets its own, and notes only when non-empty,
    // while method, payNowPesewas and requestId are sent even when empty or 0.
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
