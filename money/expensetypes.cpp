/*
 * Reads and writes the expense records and request bodies as JSON. fromJson fills each field
 * through the shared jsonText and jsonInteger helpers, and toJson writes the same keys back.
 * ExpenseRequest::toJson builds the POST body, trimming texts and leaving out a blank payee.
 */
#include "money/expensetypes.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

Expense Expense::fromJson(const QJsonObject &json)
{
    Expense expense;
    expense.id = jsonInteger(json, "id"_L1);
    expense.reference = jsonText(json, "reference"_L1);
    expense.date = jsonText(json, "date"_L1);
    expense.category = jsonText(json, "category"_L1);
    expense.description = jsonText(json, "description"_L1);
    expense.payee = jsonText(json, "payee"_L1);
    expense.method = jsonText(json, "method"_L1);
    expense.paidFrom = jsonText(json, "paidFrom"_L1);
    expense.amountPesewas = jsonInteger(json, "amountPesewas"_L1);
    expense.createdByName = jsonText(json, "createdByName"_L1);
    // Only a string marks the expense void. Null, a missing key or any other type leaves voidedAt
    // empty, so isVoided is false.
    const QJsonValue voided = json.value("voidedAt"_L1);
    if (voided.isString())
        expense.voidedAt = voided.toString();
    return expense;
}

QJsonObject Expense::toJson() const
{
    return {{"id"_L1, id},
            {"reference"_L1, reference},
            {"date"_L1, date},
            {"category"_L1, category},
            {"description"_L1, description},
            {"payee"_L1, payee.isEmpty() ? QJsonValue() : QJsonValue(payee)},
            {"method"_L1, method},
            {"paidFrom"_L1, paidFrom},
            {"amountPesewas"_L1, amountPesewas},
            {"createdByName"_L1, createdByName},
            {"voidedAt"_L1, jsonOrNull(voidedAt)}};
}

ExpensePage ExpensePage::fromJson(const QJsonObject &json)
{
    ExpensePage page;
    for (const QJsonValue &item : json.value("items"_L1).toArray())
        page.items.append(Expense::fromJson(item.toObject()));
    page.total = jsonInteger(json, "total"_L1);
    // A page that jsonOptionalInteger does not give reads as 1. pageSize has no such default.
    page.page = int(jsonOptionalInteger(json, "page"_L1).value_or(1));
    page.pageSize = int(jsonInteger(json, "pageSize"_L1));
    page.totalPesewas = jsonInteger(json, "totalPesewas"_L1);
    return page;
}

QJsonObject ExpensePage::toJson() const
{
    QJsonArray list;
    for (const Expense &expense : items)
        list.append(expense.toJson());
    return {{"items"_L1, list},
            {"total"_L1, total},
            {"page"_L1, page},
            {"pageSize"_L1, pageSize},
            {"totalPesewas"_L1, totalPesewas}};
}

// The values follow the struct's field order (date, category, payee, description, amount, method,
// requestId), which differs from the key order toJson writes.
ExpenseRequest ExpenseRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "date"_L1),
            jsonText(json, "category"_L1),
            jsonText(json, "payee"_L1),
            jsonText(json, "description"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonText(json, "method"_L1),
            jsonText(json, "requestId"_L1)};
}

QJsonObject ExpenseRequest::toJson() const
{
    QJsonObject body{{"date"_L1, date},
                     {"category"_L1, category},
                     {"description"_L1, description.trimmed()},
                     {"amountPesewas"_L1, amountPesewas},
                     {"method"_L1, method},
                     {"requestId"_L1, requestId}};
    // A blank or whitespace-only payee is left out entirely, not sent as empty or null.
    if (!payee.trimmed().isEmpty())
        body.insert("payee"_L1, payee.trimmed());
    return body;
}

} // namespace tamrik
