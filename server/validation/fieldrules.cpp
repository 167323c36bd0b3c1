/*
 * Server copies of the client's form rules, each returning the form's message for a value that
 * breaks it or nullopt. The name checks share checkLength with a floor of 2 and a ceiling of 120
 * characters, passwords have a ceiling of 200 with a floor of 10 or 6, and an address must fit a
 * length cap and one pattern.
 */
#include "server/validation/fieldrules.h"

#include <QRegularExpression>

namespace tamrik::server {

namespace {

constexpr int kNameMax = 120;
constexpr int kPasswordMax = 200;

// The floor is tested first, so an empty value gets the caller's own "Enter …" message rather than
// the ceiling text.
std::optional<QString> checkLength(const QString &value, int min, const QString &shortMessage)
{
    // Sizes count UTF-16 code units, so a character outside the basic plane counts as two.
    if (value.size() < min)
        return shortMessage;
    if (value.size() > kNameMax)
        return QStringLiteral("Use at most %1 characters").arg(kNameMax);
    return std::nullopt;
}

} // namespace

bool isValidAccountEmail(const QString &email)
{
    // Words of letters, digits and _ ' + - joined by single dots, not ending in an apostrophe;
    // then labels of letters, digits and hyphens, each followed by a dot; then 2+ letters.
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9_'+\\-]+(\\.[A-Za-z0-9_'+\\-]+)*(?<!')@([A-Za-z0-9][A-Za-z0-9\\-"
                       "]*\\.)+[A-Za-z]{2,}$"));
    // The 254 limit applies to the whole address; the lookbehind refuses a local part ending in an
    // apostrophe.
    return email.size() <= 254 && shape.match(email).hasMatch();
}

QString emailKey(const QString &email)
{
    return email.trimmed().toLower();
}

std::optional<QString> checkCompanyName(const QString &trimmed)
{
    return checkLength(trimmed, 2, QStringLiteral("Enter the company name"));
}

std::optional<QString> checkPersonName(const QString &trimmed)
{
    return checkLength(trimmed, 2, QStringLiteral("Enter your name"));
}

std::optional<QString> checkStaffName(const QString &trimmed)
{
    return checkLength(trimmed, 2, QStringLiteral("Enter a name"));
}

std::optional<QString> checkBusinessName(const QString &trimmed)
{
    return checkLength(trimmed, 2, QStringLiteral("Enter the business name"));
}

std::optional<QString> checkEmail(const QString &email)
{
    // The address is trimmed before matching, so surrounding spaces alone never fail it.
    if (!isValidAccountEmail(email.trimmed()))
        return QStringLiteral("Enter a valid email address");
    return std::nullopt;
}

std::optional<QString> checkNewPassword(const QString &password, const QString &shortMessage)
{
    if (password.size() < 10)
        return shortMessage;
    if (password.size() > kPasswordMax)
        return QStringLiteral("Use at most %1 characters").arg(kPasswordMax);
    return std::nullopt;
}

std::optional<QString> checkShortPassword(const QString &password)
{
    if (password.size() < 6)
        return QStringLiteral("At least 6 characters");
    if (password.size() > kPasswordMax)
        return QStringLiteral("Use at most %1 characters").arg(kPasswordMax);
    return std::nullopt;
}

} // namespace tamrik::server
