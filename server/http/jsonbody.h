#pragma once

#include "server/http/httperror.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik {

// Typed reads of a request body. A field of the wrong type is recorded in errors() with a
// plain message and read as absent, so a handler checks all its rules and refuses once.
class JsonBody
{
public:
    explicit JsonBody(QJsonObject object);

    bool has(const QString &name) const;
    std::optional<QString> text(const QString &name);
    // A whole number that a double holds exactly; 12.0 is accepted, 12.5 is not. A field may
    // name its own message for a value that is no whole number.
    std::optional<qint64> integer(const QString &name, const QString &notWholeMessage = {});
    std::optional<bool> boolean(const QString &name);

    FieldErrors &errors() { return m_errors; }

private:
    QJsonObject m_object;
    FieldErrors m_errors;
};

} // namespace tamrik
