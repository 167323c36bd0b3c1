#include "admin/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

CompanySettings CompanySettings::fromJson(const QJsonObject &json)
{
    CompanySettings settings;
    settings.businessName = jsonText(json, "businessName"_L1);
    settings.goldBoardPricePesewas = jsonOptionalInteger(json, "goldBoardPricePesewas"_L1);
    settings.goldBoardPriceSource = jsonText(json, "goldBoardPriceSource"_L1);
    settings.goldBoardPriceAt = jsonText(json, "goldBoardPriceAt"_L1);
    settings.idleLockMinutes = static_cast<int>(jsonInteger(json, "idleLockMinutes"_L1));
    settings.weightUnit = jsonText(json, "weightUnit"_L1);
    settings.logoUpdatedAt = jsonText(json, "logoUpdatedAt"_L1);
    return settings;
}

CompanyLogo CompanyLogo::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "dataUrl"_L1)};
}

} // namespace tamrik
