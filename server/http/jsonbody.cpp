/*
 * Reads typed fields from a request body for handlers. Each reader treats a missing or null field
 * as absent without an error. When a value has the wrong type or is out of range, the reader
 * records a plain message in m_errors and returns nothing. A handler can therefore read every
 * field and then call errors().throwIfAny() once. The bounded readers add the limits from
 * core/fieldlimits.h on top of integer.
 */
#include "server/http/jsonbody.h"

#include "core/fieldlimits.h"

#include <QDate>

#include <cmath>

namespace tamrik::server {

namespace {

// 2^53 − 1 is the largest value up to which every integer fits exactly in a double; beyond it a
// JSON number may already have been rounded.
constexpr double kLargestExactInteger = 9007199254740991.0;

// Exactly four digits, a hyphen, two digits, a hyphen, two digits.
bool hasDateShape(const QString &text)
{
    if (text.size() != 10)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 4 || i == 7;
        // Positions 4 and 7 must be hyphens and every other position an ASCII digit, so a
        // one-digit month already fails on length.
        if (hyphen ? text.at(i) != QLatin1Char('-')
                   : text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

JsonBody::JsonBody(QJsonObject object)
    : m_object(std::move(object))
{}

bool JsonBody::has(const QString &name) const
{
    const QJsonValue value = m_object.value(name);
    return !value.isUndefined() && !value.isNull();
}

std::optional<QString> JsonBody::text(const QString &name)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        m_errors.add(name, QStringLiteral("Enter text here."));
        return std::nullopt;
    }
    const QString text = value.toString();
    if (text.contains(QChar::Null)) {
        m_errors.add(name, QStringLiteral("Remove the NUL character from this text."));
        return std::nullopt;
    }
    return text;
}

std::optional<QString>
JsonBody::boundedText(const QString &name, qsizetype max, const QString &longMessage)
{
    const std::optional<QString> value = text(name);
    if (!value)
        return std::nullopt;
    // The limit applies to the trimmed text, so surrounding spaces never count towards max.
    const QString trimmed = value->trimmed();
    if (trimmed.size() > max) {
        m_errors.add(name, longMessage.isEmpty() ? tooLongMessage(max) : longMessage);
        return std::nullopt;
    }
    return trimmed;
}

std::optional<qint64> JsonBody::integer(const QString &name, const QString &notWholeMessage)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number
        || std::fabs(number) > kLargestExactInteger) {
        m_errors.add(name,
                     notWholeMessage.isEmpty() ? QStringLiteral("Enter a whole number.")
                                               : notWholeMessage);
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

std::optional<qint64> JsonBody::boundedInteger(const QString &name,
                                               qint64 largest,
                                               const QString &tooLargeMessage,
                                               const QString &notWholeMessage)
{
    const std::optional<qint64> value = integer(name, notWholeMessage);
    // Only the upper bound is checked here; negative values pass through to the handler.
    if (value && *value > largest) {
        m_errors.add(name, tooLargeMessage);
        return std::nullopt;
    }
    return value;
}

std::optional<qint64> JsonBody::weightMg(const QString &name)
{
    return boundedInteger(name, kLargestWeightMg, tooHeavyMessage(), {});
}

std::optional<qint64> JsonBody::amountPesewas(const QString &name, const QString &notWholeMessage)
{
    return boundedInteger(name, kLargestAmountPesewas, tooLargeAmountMessage(), notWholeMessage);
}

std::optional<qint64> JsonBody::ratePesewas(const QString &name)
{
    return boundedInteger(name, kLargestRatePesewas, tooHighRateMessage(), {});
}

std::optional<QString>
JsonBody::date(const QString &name, const QString &latest, const QString &tooLateMessage)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined() || value.isNull()
        || (value.isString() && value.toString().trimmed().isEmpty()))
        return std::nullopt;
    const QString text = value.toString();
    // The shape check fixes the exact form. QDate then refuses shapes that name no real day, such
    // as month 13.
    if (!value.isString() || !hasDateShape(text)
        || !QDate::fromString(text, Qt::ISODate).isValid()) {
        m_errors.add(name, QStringLiteral("Enter a date as YYYY-MM-DD"));
        return std::nullopt;
    }
    // Plain string comparison orders these correctly because the shape is fixed-width digits.
    if (text < QLatin1String(kEarliestDate)) {
        m_errors.add(name, QStringLiteral("The date cannot be before 2000"));
        return std::nullopt;
    }
    if (text > latest) {
        m_errors.add(name, tooLateMessage);
        return std::nullopt;
    }
    return text;
}

std::optional<bool> JsonBody::boolean(const QString &name)
{
    const QJsonValue value = m_object.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool()) {
        m_errors.add(name, QStringLiteral("Choose yes or no."));
        return std::nullopt;
    }
    return value.toBool();
}

} // namespace tamrik::server
