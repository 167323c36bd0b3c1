#include "server/http/jsonbody.h"

#include <cmath>

namespace tamrik {

namespace {
constexpr double kLargestExactInteger = 9007199254740991.0;
}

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
    return value.toString();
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

} // namespace tamrik
