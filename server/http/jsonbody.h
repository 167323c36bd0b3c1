#pragma once

#include "server/http/httperror.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

// Typed reads of a request body. A field of the wrong type is recorded in errors() with a
// plain message and read as absent, so a handler checks all its rules and refuses once.
// The bounded readers hold the business's ranges (core/fieldlimits.h) for every write route.
class JsonBody
{
public:
    explicit JsonBody(QJsonObject object);

    bool has(const QString &name) const;
    // Text as sent; a NUL character is refused, since stored text would end there.
    std::optional<QString> text(const QString &name);
    // Trimmed text of at most max characters.
    std::optional<QString>
    boundedText(const QString &name, qsizetype max, const QString &longMessage = {});
    // A whole number that a double holds exactly; 12.0 is accepted, 12.5 is not. A field may
    // name its own message for a value that is no whole number.
    std::optional<qint64> integer(const QString &name, const QString &notWholeMessage = {});
    // Whole numbers no larger than the business's ceiling; the sign is the handler's rule.
    std::optional<qint64> weightMg(const QString &name);
    std::optional<qint64> amountPesewas(const QString &name, const QString &notWholeMessage = {});
    std::optional<qint64> ratePesewas(const QString &name);
    // A calendar date written exactly YYYY-MM-DD, from 2000-01-01 to latest; empty text is
    // no date.
    std::optional<QString>
    date(const QString &name, const QString &latest, const QString &tooLateMessage);
    std::optional<bool> boolean(const QString &name);

    FieldErrors &errors() { return m_errors; }

private:
    std::optional<qint64> boundedInteger(const QString &name,
                                         qint64 largest,
                                         const QString &tooLargeMessage,
                                         const QString &notWholeMessage);

    QJsonObject m_object;
    FieldErrors m_errors;
};

} // namespace tamrik::server
