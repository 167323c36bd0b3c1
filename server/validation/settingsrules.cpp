/*
 * Checks for company settings values, each returning the settings form's message or nullopt.
 */
#include "server/validation/settingsrules.h"

namespace tamrik::server {

QString idleLockRangeMessage()
{
    return QStringLiteral("Use 0 to %1").arg(kIdleLockMinutesMax);
}

std::optional<QString> checkIdleLockMinutes(qint64 minutes)
{
    // Both ends are inclusive: 0 and 240 pass, while -1 and 241 get the range message.
    if (minutes < 0 || minutes > kIdleLockMinutesMax)
        return idleLockRangeMessage();
    return std::nullopt;
}

std::optional<QString> checkWeightUnit(const QString &unit)
{
    if (unit != QStringLiteral("g") && unit != QStringLiteral("oz"))
        return QStringLiteral("Choose grams or troy ounces");
    return std::nullopt;
}

std::optional<QString> checkGoldBoardPrice(qint64 pesewas)
{
    // Only a negative price fails; zero passes.
    if (pesewas < 0)
        return QStringLiteral("Enter the Gold Board price");
    return std::nullopt;
}

} // namespace tamrik::server
