#include "core/api/jsonbody.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tamrik {

std::optional<QJsonValue> readJsonBody(const QByteArray &body)
{
    // QJsonDocument only parses arrays and objects at the top, so the body is read as the one
    // element of an array.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + body + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace tamrik
