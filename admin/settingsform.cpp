/*
 * Pure rules of the business profile form: turning a Settings record into the editable draft,
 * checking the draft's text, and turning a checked draft into the update to send. The helpers at
 * the end map weight units to and from their codes and pick the price hint and the save label.
 */
#include "admin/settingsform.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr qsizetype kMinBusinessNameLength = 2;
constexpr int kMaxIdleMinutes = 240;

// 1 to 3 digits, at most 240; none otherwise.
std::optional<int> idleMinutesOf(const QString &text)
{
    // Anchored and limited to three digits, so signs, inner spaces, decimals and longer numbers
    // fail before toInt; "007" passes as 7.
    static const QRegularExpression digits(u"^[0-9]{1,3}$"_s);
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    const int minutes = trimmed.toInt();
    // For example, "240" gives 240, while "241" and "999" give none.
    if (minutes > kMaxIdleMinutes)
        return std::nullopt;
    return minutes;
}

} // namespace

SettingsDraft settingsDraftOf(const Settings &settings)
{
    // A missing price becomes 0 here, so an untouched form compares equal to the draft that
    // hasChanges builds from the same record.
    return {settings.businessName,
            finishMoney(pesewasToText(settings.goldBoardPricePesewas.value_or(0))),
            QString::number(settings.idleLockMinutes),
            weightUnitOfCode(settings.weightUnit)};
}

FieldErrors validate(const SettingsDraft &draft)
{
    FieldErrors errors;
    // The name is trimmed first, so "  A " counts as one character and fails.
    if (draft.businessName.trimmed().size() < kMinBusinessNameLength)
        errors.insert(u"businessName"_s, kEnterBusinessName.toString());
    if (!parseMoney(draft.goldBoardPrice))
        errors.insert(u"goldBoardPrice"_s, kEnterGoldBoardPrice.toString());
    if (!idleMinutesOf(draft.idle))
        errors.insert(u"idle"_s, kIdleRange.toString());
    return errors;
}

bool hasChanges(const SettingsDraft &draft, const Settings &loaded)
{
    return draft != settingsDraftOf(loaded);
}

SettingsUpdate settingsUpdateOf(const SettingsDraft &draft, const Settings &loaded)
{
    // The value_or(0) applies only to idle text that fails the rules; a draft that passed validate
    // always has minutes.
    SettingsUpdate update{draft.businessName.trimmed(),
                          idleMinutesOf(draft.idle).value_or(0),
                          weightUnitCode(draft.weightUnit),
                          std::nullopt};
    const std::optional<qint64> price = parseMoney(draft.goldBoardPrice);
    // A price equal to the loaded one, or one that does not parse, stays nullopt and is left out
    // of the update.
    if (price && *price != loaded.goldBoardPricePesewas.value_or(0))
        update.goldBoardPricePesewas = price;
    return update;
}

QString goldBoardPriceHint(const Settings &settings)
{
    // Only the exact texts "goldbod" and "manual" pick their own hints; any other source,
    // including an empty one, gets the general text.
    if (settings.goldBoardPriceSource == u"goldbod"_s) {
        QString hint = u"Set automatically from GoldBod"_s;
        if (!settings.goldBoardPriceAt.isEmpty())
            hint += u" \u2014 "_s + formatDateTime(settings.goldBoardPriceAt) + u" session"_s;
        return hint + u". Updated every weekday afternoon."_s;
    }
    if (settings.goldBoardPriceSource == u"manual"_s)
        return u"Typed by hand. GoldBod's next published price replaces it automatically."_s;
    return u"The announced price of the day. Each purchase keeps the rate it used."_s;
}

QString weightUnitCode(WeightUnit unit)
{
    // Any unit other than TroyOunces is written as "g", and any code other than "oz" reads back as
    // grams.
    return unit == WeightUnit::TroyOunces ? u"oz"_s : u"g"_s;
}

WeightUnit weightUnitOfCode(const QString &code)
{
    return code == u"oz"_s ? WeightUnit::TroyOunces : WeightUnit::Grams;
}

QList<LabelOption> weightUnitOptions()
{
    return {{u"g"_s, u"Grams (g)"_s}, {u"oz"_s, u"Troy ounces (oz)"_s}};
}

QString saveSettingsLabel(bool saving)
{
    return saving ? u"Saving\u2026"_s : u"Save settings"_s;
}

} // namespace tamrik
