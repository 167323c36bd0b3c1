#pragma once

#include <QString>

#include <optional>

namespace tamrik {

class JsonBody;

// The Accra calendar date (UTC all year) of a moment, YYYY-MM-DD.
QString businessDate(qint64 ms);

// A required date field that is not after today: "Enter the date" when missing or unreadable,
// "The date cannot be after today" when later.
std::optional<QString> readDateUpToToday(JsonBody &body, const QString &field, qint64 nowMs);

// The reason of a void: trimmed, at least 3 characters.
std::optional<QString> readReason(JsonBody &body);

} // namespace tamrik
