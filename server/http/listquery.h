#pragma once

#include "server/http/httperror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

namespace tamrik::server {

inline constexpr qint64 kLargestPageSize = 100000;

// A whole number from 1 to largest, or nothing.
std::optional<qint64> positiveNumber(const QString &text, qint64 largest);

// A search text as a LIKE pattern that matches it literally, with ! as the escape character.
QString containsPattern(const QString &search);

// The page a paged list asks for: page from 1 (default 1), pageSize 1 to 100000 (default 25).
// Unreadable values add their messages to errors and read as the defaults.
struct PageRequest
{
    qint64 page = 1;
    qint64 pageSize = 25;

    static PageRequest read(const QMap<QString, QString> &query, FieldErrors &errors);
    qint64 offset() const { return (page - 1) * pageSize; }
    // The answer of a paged list: the page's items, how many there are in all, and this page.
    QJsonObject answer(const QJsonArray &items, qint64 total) const;
};

} // namespace tamrik::server
