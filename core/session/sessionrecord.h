#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik {

// The pair of tokens the server issued and the moment until which the pair may be renewed.
struct SessionRecord
{
    QString accessToken;
    QString refreshToken;
    // An ISO 8601 moment, or none when the server gave no such moment.
    std::optional<QString> expiresAt;

    friend bool operator==(const SessionRecord &, const SessionRecord &) = default;
};

// Both tokens present and the expiry, when it reads as a moment, not before `now`.
bool isValid(const SessionRecord &session, const QDateTime &now = QDateTime::currentDateTimeUtc());

// {"accessToken":…,"refreshToken":…,"expiresAt":…}, exactly these fields in this order.
QString toJsonText(const SessionRecord &session);
// None when the text is not a JSON object with the three fields of the stored form.
std::optional<SessionRecord> sessionFromJsonText(const QString &text);

// The session of a token answer of /auth/login, /auth/refresh or a Google hand-off.
SessionRecord sessionFromTokens(const QJsonObject &answer);

} // namespace tamrik
