#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

class JsonBody;

// The Accra calendar date (UTC all year) of a moment, YYYY-MM-DD.
QString businessDate(qint64 ms);

// A required YYYY-MM-DD date field from 2000 that is not after today: "Enter the date" when
// missing, "The date cannot be after today" when later.
std::optional<QString> readDateUpToToday(JsonBody &body, const QString &field, qint64 nowMs);

// The reason of a void: trimmed, 3 to 500 characters.
std::optional<QString> readReason(JsonBody &body);

} // namespace tamrik::server
