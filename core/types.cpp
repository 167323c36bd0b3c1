/*
 * Converts the server records to and from JSON objects through the jsonfields helpers. Each field
 * uses one key, named like its member. Reading leaves absent or null keys to those helpers.
 * Writing puts back every field, and an unset gold board price becomes JSON null through
 * jsonOrNull.
 */
#include "core/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

Settings Settings::fromJson(const QJsonObject &json)
{
    Settings settings;
    settings.businessName = jsonText(json, "businessName"_L1);
    settings.goldBoardPricePesewas = jsonOptionalInteger(json, "goldBoardPricePesewas"_L1);
    settings.goldBoardPriceSource = jsonText(json, "goldBoardPriceSource"_L1);
    settings.goldBoardPriceAt = jsonText(json, "goldBoardPriceAt"_L1);
    // The integer read is cast down to int for the minute count.
    settings.idleLockMinutes = static_cast<int>(jsonInteger(json, "idleLockMinutes"_L1));
    settings.weightUnit = jsonText(json, "weightUnit"_L1);
    settings.logoUpdatedAt = jsonText(json, "logoUpdatedAt"_L1);
    return settings;
}

QJsonObject Settings::toJson() const
{
    // These keys must match the ones fromJson reads; renaming one on only one side makes that
    // field read as empty.
    return {{"businessName"_L1, businessName},
            {"goldBoardPricePesewas"_L1, jsonOrNull(goldBoardPricePesewas)},
            {"goldBoardPriceSource"_L1, goldBoardPriceSource},
            {"goldBoardPriceAt"_L1, goldBoardPriceAt},
            {"idleLockMinutes"_L1, idleLockMinutes},
            {"weightUnit"_L1, weightUnit},
            {"logoUpdatedAt"_L1, logoUpdatedAt}};
}

CompanyLogo CompanyLogo::fromJson(const QJsonObject &json)
{
    // Brace initialisation fills members in declaration order, so the values follow the struct's
    // field order.
    return {jsonText(json, "dataUrl"_L1)};
}

QJsonObject CompanyLogo::toJson() const
{
    return {{"dataUrl"_L1, dataUrl}};
}

PartyOption PartyOption::fromJson(const QJsonObject &json)
{
    // The order here is id, name, phone, as in PartyOption; swapping the two texts would still
    // compile but mix up the keys.
    return {jsonInteger(json, "id"_L1), jsonText(json, "name"_L1), jsonText(json, "phone"_L1)};
}

QJsonObject PartyOption::toJson() const
{
    return {{"id"_L1, id}, {"name"_L1, name}, {"phone"_L1, phone}};
}

UnsettledParty UnsettledParty::fromJson(const QJsonObject &json)
{
    // The values follow UnsettledParty's field order: id, code, name, phone, balance, gold value,
    // paid, created at. A reordered text or amount would still compile and would take another
    // key's value.
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "code"_L1),
            jsonText(json, "name"_L1),
            jsonText(json, "phone"_L1),
            jsonInteger(json, "balancePesewas"_L1),
            jsonInteger(json, "goldValuePesewas"_L1),
            jsonInteger(json, "paidPesewas"_L1),
            jsonText(json, "createdAt"_L1)};
}

QJsonObject UnsettledParty::toJson() const
{
    return {{"id"_L1, id},
            {"code"_L1, code},
            {"name"_L1, name},
            {"phone"_L1, phone},
            {"balancePesewas"_L1, balancePesewas},
            {"goldValuePesewas"_L1, goldValuePesewas},
            {"paidPesewas"_L1, paidPesewas},
            {"createdAt"_L1, createdAt}};
}

} // namespace tamrik
