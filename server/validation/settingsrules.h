#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

// The rules of the company settings, for PUT /settings and for restored settings. Each gives
// the settings form's message for a value that breaks it, or nothing.

inline constexpr qint64 kIdleLockMinutesMax = 240;

// "Use 0 to 240": also the answer to an idle time that is no whole number.
QString idleLockRangeMessage();
std::optional<QString> checkIdleLockMinutes(qint64 minutes);
// "g" or "oz".
std::optional<QString> checkWeightUnit(const QString &unit);
std::optional<QString> checkGoldBoardPrice(qint64 pesewas);

} // namespace tamrik::server
