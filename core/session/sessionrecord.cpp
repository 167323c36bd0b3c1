/*
 * Converts sessions between the record and two JSON shapes. One is the stored text form, which is
 * written field by field in a fixed order and read back with strict type checks. The other is the
 * server's token answer, which is read leniently. isValid decides whether a record can be used at
 * a given moment.
 */
#include "core/session/sessionrecord.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tamrik {

namespace {

QString jsonValueText(const QJsonValue &value)
{
    // A document holds only arrays and objects, so the value is written inside one and unwrapped.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // mid(1, size - 2) strips the surrounding brackets. For example, the string ab is written as
    // ["ab"] and comes back as "ab", keeping its quotes and escapes so it can go straight into the
    // template.
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// Any value that is not a string becomes none, including null, a missing field or a number.
std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

} // namespace

bool isValid(const SessionRecord &session, const QDateTime &now)
{
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty())
        return false;
    // A missing or empty expiry means the pair is treated as never expiring.
    if (!session.expiresAt || session.expiresAt->isEmpty())
        return true;
    const QDateTime expiry = QDateTime::fromString(*session.expiresAt, Qt::ISODateWithMs);
    // An expiry that does not parse counts as valid. The comparison is inclusive, so a record
    // expiring exactly at now is still valid.
    return !expiry.isValid() || expiry >= now;
}

QString toJsonText(const SessionRecord &session)
{
    // None is written as JSON null, so the stored text always carries all three fields.
    const QJsonValue expiresAt
        = session.expiresAt ? QJsonValue(*session.expiresAt) : QJsonValue(QJsonValue::Null);
    return QStringLiteral("{\"accessToken\":%1,\"refreshToken\":%2,\"expiresAt\":%3}")
        .arg(jsonValueText(session.accessToken),
             jsonValueText(session.refreshToken),
             jsonValueText(expiresAt));
}

std::optional<SessionRecord> sessionFromJsonText(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue access = object.value(QStringLiteral("accessToken"));
    const QJsonValue refresh = object.value(QStringLiteral("refreshToken"));
    const QJsonValue expiresAt = object.value(QStringLiteral("expiresAt"));
    if (!access.isString() || !refresh.isString())
        return std::nullopt;
    // expiresAt may be a string, null or absent. Any other type, such as a number, rejects the
    // whole text.
    if (!expiresAt.isString() && !expiresAt.isNull() && !expiresAt.isUndefined())
        return std::nullopt;
    return SessionRecord{access.toString(), refresh.toString(), optionalText(expiresAt)};
}

SessionRecord sessionFromTokens(const QJsonObject &answer)
{
    // Missing or non-string token fields become empty strings, which isValid then rejects. The
    // expiry is read from refreshExpiresAt, not expiresAt.
    return SessionRecord{answer.value(QStringLiteral("accessToken")).toString(),
                         answer.value(QStringLiteral("refreshToken")).toString(),
                         optionalText(answer.value(QStringLiteral("refreshExpiresAt")))};
}

} // namespace tamrik
