#pragma once

#include "admin/types.h"
#include "core/fielderrors.h"
#include "core/formats.h"
#include "core/types.h"

#include <QList>
#include <QString>
#include <QStringView>

// The "Business profile" form of the settings screen as plain data and pure rules. The screen
// starts a SettingsDraft from the loaded record (again whenever the record changes), shows the
// messages of validate() under the fields and sends settingsUpdateOf().
namespace tamrik {

// The fields as typed, keyed in FieldErrors by these member names.
struct SettingsDraft
{
    QString businessName;
    QString goldBoardPrice; // as a MoneyInput holds it
    QString idle;           // minutes
    WeightUnit weightUnit = WeightUnit::Grams;

    friend bool operator==(const SettingsDraft &, const SettingsDraft &) = default;
};

// The form as the record fills it: the price finished as money ("0.00" without one).
SettingsDraft settingsDraftOf(const Settings &settings);

// Every rule of the form.
FieldErrors validate(const SettingsDraft &draft);

// "Save settings" is enabled only while some field differs from what was loaded.
bool hasChanges(const SettingsDraft &draft, const Settings &loaded);

// The PUT /settings of a validated draft: the trimmed name, the idle minutes, the unit, and the
// price only when it differs from the loaded one, so a price published by the server in the
// meantime is kept. A record without a price counts as 0 here, as it shows in the form.
SettingsUpdate settingsUpdateOf(const SettingsDraft &draft, const Settings &loaded);

// The hint under the Gold Board price, by where the price came from.
QString goldBoardPriceHint(const Settings &settings);

// "g" and "oz" on the wire.
QString weightUnitCode(WeightUnit unit);
WeightUnit weightUnitOfCode(const QString &code);
// "Grams (g)" then "Troy ounces (oz)", valued by their codes.
QList<LabelOption> weightUnitOptions();

QString saveSettingsLabel(bool saving);

inline constexpr QStringView kSettingsTitle = u"Settings";
inline constexpr QStringView kBusinessProfileTitle = u"Business profile";
inline constexpr QStringView kBusinessProfileText
    = u"Business name, sign-out and how weights are shown.";
inline constexpr QStringView kBusinessNameLabel = u"Business name";
inline constexpr QStringView kGoldBoardPriceLabel = u"Gold Board price";
inline constexpr QStringView kIdleLabel = u"Sign out after being idle";
inline constexpr QStringView kIdleUnit = u"min";
inline constexpr QStringView kIdleHint = u"0 turns this off.";
inline constexpr QStringView kWeightUnitLabel = u"Weight unit";
inline constexpr QStringView kWeightUnitHint
    = u"Weights are shown in this unit. Entry fields stay in grams.";
inline constexpr QStringView kSettingsSavedNotice = u"Settings saved";

inline constexpr QStringView kEnterBusinessName = u"Enter the business name";
inline constexpr QStringView kEnterGoldBoardPrice = u"Enter the Gold Board price";
inline constexpr QStringView kIdleRange = u"Use 0 to 240";

} // namespace tamrik
