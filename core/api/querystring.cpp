/*
 * Keeps query parameters as ordered name/value pairs with unique names, and renders them as a
 * form-encoded query string, dropping values with no text.
 */
#include "core/api/querystring.h"

#include <QLocale>
#include <QStringList>
#include <QUrl>

#include <cmath>

namespace tamrik {

namespace {

// Whole numbers below this magnitude print without a decimal part: 3.0 gives "3".
constexpr double kMaxExactInteger = 9007199254740992.0; // 2^53

// application/x-www-form-urlencoded: only A-Z a-z 0-9 * - . _ stay as they are; space is "+".
QString formEncode(const QString &text)
{
    // "*" stays and "~" is encoded too; a literal "+" is already "%2B", so swapping "%20" for "+"
    // cannot clash: "a b+c" gives "a+b%2Bc".
    QByteArray encoded = QUrl::toPercentEncoding(text, "*", "~");
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

QString plainText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < kMaxExactInteger)
            return QString::number(static_cast<qint64>(number));
        // Shortest digits that read back to the same double, with no exponent: 2.5 gives "2.5".
        return QString::number(number, 'f', QLocale::FloatingPointShortest);
    }
    case QJsonValue::String:
        return value.toString();
    default:
        // Null, undefined, arrays and objects give empty text, so queryString drops them.
        return {};
    }
}

} // namespace

// Goes through set, so {{"a",1},{"a",2}} keeps one entry, a=2.
QueryParams::QueryParams(std::initializer_list<std::pair<QString, QJsonValue>> entries)
{
    for (const auto &[name, value] : entries)
        set(name, value);
}

QueryParams &QueryParams::set(const QString &name, const QJsonValue &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == name) {
            entry.second = value;
            return *this;
        }
    }
    m_entries.append({name, value});
    return *this;
}

QJsonValue QueryParams::value(const QString &name) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == name)
            return entry.second;
    }
    // A missing name reads as undefined, the same as a value queryString drops.
    return QJsonValue(QJsonValue::Undefined);
}

QString queryString(const QueryParams &params)
{
    QStringList pairs;
    for (const auto &[name, value] : params.entries()) {
        const QString text = plainText(value);
        if (text.isEmpty())
            continue;
        pairs.append(formEncode(name) + u'=' + formEncode(text));
    }
    if (pairs.isEmpty())
        return {};
    // {{"q","a b"},{"page",2}} gives "?q=a+b&page=2".
    return u'?' + pairs.join(u'&');
}

} // namespace tamrik
