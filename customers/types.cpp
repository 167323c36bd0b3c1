#include "customers/types.h"

#include "core/jsonfields.h"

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
    return {jsonText(json, "name"_L1),
            jsonText(json, "phone"_L1),
            jsonText(json, "email"_L1),
            jsonText(json, "location"_L1),
            jsonText(json, "idNumber"_L1),
            jsonText(json, "notes"_L1)};
}

QJsonObject CustomerRequest::toJson() const
{
    return {{"name"_L1, name.trimmed()},
            {"phone"_L1, phone.trimmed()},
            {"email"_L1, email.trimmed()},
            {"location"_L1, location.trimmed()},
            {"idNumber"_L1, idNumber.trimmed()},
            {"notes"_L1, notes.trimmed()}};
}

} // namespace tamrik
