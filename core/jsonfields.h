#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

// Reading fields of a server answer into plain records: a field the answer leaves out or sends as
// null reads as empty (none, 0 or an empty text).
namespace tamrik {

// A whole number, also when the server writes it as 12.0; none for a missing, null or fractional
// value.
inline std::optional<qint64> jsonOptionalInteger(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Converting a double outside [-2^63, 2^63) is undefined, so the range is checked first.
    if (!(number >= -0x1p63 && number < 0x1p63) || std::trunc(number) != number)
        return std::nullopt;
    return static_cast<qint64>(number);
}

inline qint64 jsonInteger(const QJsonObject &json, QLatin1StringView key)
{
    return jsonOptionalInteger(json, key).value_or(0);
}

// A decimal, also when a store that keeps exact numerics sends it as text ("18.14").
inline std::optional<double> jsonOptionalDecimal(const QJsonObject &json, QLatin1StringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

inline QString jsonText(const QJsonObject &json, QLatin1StringView key)
{
    return json.value(key).toString();
}

// Writing a value that may be missing: null when it is.
template<typename T>
QJsonValue jsonOrNull(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace tamrik
