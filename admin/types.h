#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The messages the administration screens send to the company server; the settings and the logo
// they read are core's (core/types.h).
namespace tamrik {

// The body of PUT /settings; a price left out keeps the one on record.
struct SettingsUpdate
{
    QString businessName;
    int idleLockMinutes = 0;
    QString weightUnit; // "g" or "oz"
    std::optional<qint64> goldBoardPricePesewas;

    static SettingsUpdate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const SettingsUpdate &, const SettingsUpdate &) = default;
};

} // namespace tamrik
