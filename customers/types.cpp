/*
 * Reads and writes the customer records as JSON objects, field by field, through jsonText and
 * jsonInteger. Most toJson methods write the same keys their fromJson reads, so a record read back
 * from its own JSON comes out equal. The exceptions are the request bodies, which trim their text
 * on the way out, and PaymentRequest, which drops blank notes. CustomerAccount reads its customer
 * from the same flat object it reads its own fields from, while Statement reads nested party and
 * range objects.
 */
#include "customers/types.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

Customer Customer::fromJson(const QJsonObject &json)
{
    Customer customer;
    customer.id = jsonInteger(json, "id"_L1);
    customer.code = jsonText(json, "code"_L1);
    customer.name = jsonText(json, "name"_L1);
    customer.phone = jsonText(json, "phone"_L1);
    customer.email = jsonText(json, "email"_L1);
    customer.location = jsonText(json, "location"_L1);
    customer.idNumber = jsonText(json, "idNumber"_L1);
    customer.notes = jsonText(json, "notes"_L1);
    customer.balancePesewas = jsonInteger(json, "balancePesewas"_L1);
    customer.goldValuePesewas = jsonInteger(json, "goldValuePesewas"_L1);
    customer.paidPesewas = jsonInteger(json, "paidPesewas"_L1);
    customer.purchaseCount = jsonInteger(json, "purchaseCount"_L1);
    customer.createdAt = jsonText(json, "createdAt"_L1);
    return customer;
}

QJsonObject Customer::toJson() const
{
    return {{"id"_L1, id},
            {"code"_L1, code},
            {"name"_L1, name},
            {"phone"_L1, phone},
            {"email"_L1, email},
            {"location"_L1, location},
            {"idNumber"_L1, idNumber},
            {"notes"_L1, notes},
            {"balancePesewas"_L1, balancePesewas},
            {"goldValuePesewas"_L1, goldValuePesewas},
            {"paidPesewas"_L1, paidPesewas},
            {"purchaseCount"_L1, purchaseCount},
            {"createdAt"_L1, createdAt}};
}

CustomerRequest CustomerRequest::fromJson(const QJsonObject &json)
{
    // Brace initialisation follows the struct's field order: name, phone, email, location,
    // idNumber, notes. All six are QString, so reordering the struct's fields would swap values
    // without any compile error.
    return {jsonText(json, "name"_L1),
            jsonText(json, "phone"_L1),
            jsonText(json, "email"_L1),
            jsonText(json, "location"_L1),
            jsonText(json, "idNumber"_L1),
            jsonText(json, "notes"_L1)};
}

QJsonObject CustomerRequest::toJson() const
{
    // Only the outgoing body is trimmed: "  Accra " is sent as "Accra", while fromJson keeps text
    // as it reads it.
    return {{"name"_L1, name.trimmed()},
            {"phone"_L1, phone.trimmed()},
            {"email"_L1, email.trimmed()},
            {"location"_L1, location.trimmed()},
            {"idNumber"_L1, idNumber.trimmed()},
            {"notes"_L1, notes.trimmed()}};
}

CustomerPayment CustomerPayment::fromJson(const QJsonObject &json)
{
    // Order must match the struct: id, date, reference, direction, method, amountPesewas,
    // createdByName, voidedAt. Swapping two of the text fields would still compile.
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "date"_L1),
            jsonText(json, "reference"_L1),
            jsonText(json, "direction"_L1),
            jsonText(json, "method"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonText(json, "createdByName"_L1),
            jsonText(json, "voidedAt"_L1)};
}

QJsonObject CustomerPayment::toJson() const
{
    // An empty voidedAt is written as JSON null rather than empty text; since a null field reads
    // back as empty, the record survives the round trip unchanged.
    return {{"id"_L1, id},
            {"date"_L1, date},
            {"reference"_L1, reference},
            {"direction"_L1, direction},
            {"method"_L1, method},
            {"amountPesewas"_L1, amountPesewas},
            {"createdByName"_L1, createdByName},
            {"voidedAt"_L1, voidedAt.isEmpty() ? QJsonValue() : QJsonValue(voidedAt)}};
}

CustomerAccount CustomerAccount::fromJson(const QJsonObject &json)
{
    CustomerAccount account;
    // The customer's fields sit at the top level of the same object, beside goldWeightMg and
    // payments, not under a nested key.
    account.customer = Customer::fromJson(json);
    account.goldWeightMg = jsonInteger(json, "goldWeightMg"_L1);
    // A missing payments key gives an empty array and so no payments; a non-object entry becomes
    // an empty object and so a payment of zeros and empty text.
    for (const QJsonValue &payment : json.value("payments"_L1).toArray())
        account.payments.append(CustomerPayment::fromJson(payment.toObject()));
    return account;
}

QJsonObject CustomerAccount::toJson() const
{
    // Starts from the customer's flat keys and adds the account's two fields, the same shape
    // fromJson reads.
    QJsonObject json = customer.toJson();
    json.insert("goldWeightMg"_L1, goldWeightMg);
    QJsonArray items;
    for (const CustomerPayment &payment : payments)
        items.append(payment.toJson());
    json.insert("payments"_L1, items);
    return json;
}

StatementLine StatementLine::fromJson(const QJsonObject &json)
{
    // Field order matters as above; the last value fills the optional weightMg.
    return {jsonText(json, "key"_L1),
            jsonText(json, "date"_L1),
            jsonText(json, "reference"_L1),
            jsonText(json, "description"_L1),
            jsonInteger(json, "goldPesewas"_L1),
            jsonInteger(json, "paidPesewas"_L1),
            jsonInteger(json, "balancePesewas"_L1),
            jsonOptionalInteger(json, "weightMg"_L1)};
}

QJsonObject StatementLine::toJson() const
{
    QJsonObject json{{"key"_L1, key},
                     {"date"_L1, date},
                     {"reference"_L1, reference},
                     {"description"_L1, description},
                     {"goldPesewas"_L1, goldPesewas},
                     {"paidPesewas"_L1, paidPesewas},
                     {"balancePesewas"_L1, balancePesewas}};
    // The key is written only when a weight is present, so a line without one has no weightMg key
    // at all, not a 0.
    if (weightMg)
        json.insert("weightMg"_L1, *weightMg);
    return json;
}

Statement Statement::fromJson(const QJsonObject &json)
{
    // A missing party or range object reads as an empty one, leaving its fields at 0 or empty
    // text.
    const QJsonObject party = json.value("party"_L1).toObject();
    const QJsonObject range = json.value("range"_L1).toObject();
    Statement statement;
    statement.partyId = jsonInteger(party, "id"_L1);
    statement.partyName = jsonText(party, "name"_L1);
    statement.partyPhone = jsonText(party, "phone"_L1);
    statement.partyLocation = jsonText(party, "location"_L1);
    // An empty from or to marks an open end; periodInWords depends on that to choose "Start" or
    // generatedOn.
    statement.from = jsonText(range, "from"_L1);
    statement.to = jsonText(range, "to"_L1);
    statement.generatedOn = jsonText(json, "generatedOn"_L1);
    statement.openingBalancePesewas = jsonInteger(json, "openingBalancePesewas"_L1);
    statement.closingBalancePesewas = jsonInteger(json, "closingBalancePesewas"_L1);
    // Lines keep the order the answer gives them, so each running balance stays after the line it
    // follows.
    for (const QJsonValue &line : json.value("lines"_L1).toArray())
        statement.lines.append(StatementLine::fromJson(line.toObject()));
    return statement;
}

QJsonObject Statement::toJson() const
{
    QJsonArray items;
    for (const StatementLine &line : lines)
        items.append(line.toJson());
    // Rebuilds the nested party and range objects so that fromJson reads the result back into the
    // same fields.
    return {{"party"_L1,
             QJsonObject{{"id"_L1, partyId},
                         {"name"_L1, partyName},
                         {"phone"_L1, partyPhone},
                         {"location"_L1, partyLocation}}},
            {"range"_L1, QJsonObject{{"from"_L1, from}, {"to"_L1, to}}},
            {"generatedOn"_L1, generatedOn},
            {"openingBalancePesewas"_L1, openingBalancePesewas},
            {"closingBalancePesewas"_L1, closingBalancePesewas},
            {"lines"_L1, items}};
}

PaymentRequest PaymentRequest::fromJson(const QJsonObject &json)
{
    // notes comes before requestId here, as in the struct. toJson writes the keys in another
    // order, which is harmless, since JSON object keys carry no order.
    return {jsonInteger(json, "partyId"_L1),
            jsonText(json, "date"_L1),
            jsonText(json, "direction"_L1),
            jsonInteger(json, "amountPesewas"_L1),
            jsonText(json, "method"_L1),
            jsonText(json, "notes"_L1),
            jsonText(json, "requestId"_L1)};
}

QJsonObject PaymentRequest::toJson() const
{
    QJsonObject json{{"partyId"_L1, partyId},
                     {"date"_L1, date},
                     {"direction"_L1, direction},
                     {"amountPesewas"_L1, amountPesewas},
                     {"method"_L1, method},
                     {"requestId"_L1, requestId}};
    // Notes that are empty or all spaces are left out of the body; the other text fields are sent
    // as they are, untrimmed.
    if (!notes.trimmed().isEmpty())
        json.insert("notes"_L1, notes.trimmed());
    return json;
}

} // namespace tamrik
