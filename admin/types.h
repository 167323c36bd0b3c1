#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The company settings records the administration screens read from the company server.
namespace tamrik {

// GET /settings.
struct CompanySettings
{
    QString businessName;
    std::optional<qint64> goldBoardPricePesewas; // none or 0: no price set
    QString goldBoardPriceSource;                // "goldbod", "manual" or another source
    QString goldBoardPriceAt;                    // the session of a published price, if any
    int idleLockMinutes = 0;                     // 0 turns the idle sign-out off
    QString weightUnit;                          // "g" or "oz"
    QString logoUpdatedAt;                       // set while a logo is stored

    static CompanySettings fromJson(const QJsonObject &json);
};

// GET /settings/logo.
struct CompanyLogo
{
    QString dataUrl; // "data:image/…", at most 250000 characters

    static CompanyLogo fromJson(const QJsonObject &json);
};

} // namespace tamrik
