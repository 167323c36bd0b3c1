#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

// The field rules of the client's forms, applied again by the server. Each gives the form's
// own message for a value that breaks it, or nothing when the value passes.

bool isValidAccountEmail(const QString &email);
// Lower-cased, trimmed address: the key under which an address is unique.
QString emailKey(const QString &email);

std::optional<QString> checkCompanyName(const QString &trimmed);
std::optional<QString> checkPersonName(const QString &trimmed);
std::optional<QString> checkStaffName(const QString &trimmed);
std::optional<QString> checkBusinessName(const QString &trimmed);
std::optional<QString> checkEmail(const QString &email);
// Sign-up, reset and recovery passwords: 10 to 200 characters.
std::optional<QString> checkNewPassword(const QString &password, const QString &shortMessage);
// Passwords a signed-in person or an administrator sets: at least 6 characters.
std::optional<QString> checkShortPassword(const QString &password);

} // namespace tamrik::server
