#include "admin/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

SettingsUpdate SettingsUpdate::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "businessName"_L1),
            static_cast<int>(jsonInteger(json, "idleLockMinutes"_L1)),
            jsonText(json, "weightUnit"_L1),
            jsonOptionalInteger(json, "goldBoardPricePesewas"_L1)};
}

QJsonObject SettingsUpdate::toJson() const
{
    QJsonObject body{{"businessName"_L1, businessName},
                     {"idleLockMinutes"_L1, idleLockMinutes},
                     {"weightUnit"_L1, weightUnit}};
    if (goldBoardPricePesewas)
        body.insert("goldBoardPricePesewas"_L1, *goldBoardPricePesewas);
    return body;
}

} // namespace tamrik
