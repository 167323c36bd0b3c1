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
