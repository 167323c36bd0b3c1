#pragma once

#include <QString>

#include "core/api/querystring.h"

namespace tamrik {

// Where the client is: a path such as "/customers/17" and an ordered query such as "?new=1".
class Location
{
public:
    Location() = default;
    explicit Location(QString path, QueryParams query = {});

    // "/customers?new=1" into its path and query; "+" and percent escapes in the query are decoded,
    // a fragment is dropped, an empty path is "/" and a trailing "/" is removed.
    static Location parse(const QString &text);

    const QString &path() const { return m_path; }
    const QueryParams &query() const { return m_query; }
    // The text of a query key, empty when absent.
    QString queryValue(const QString &key) const;
    Location withQuery(const QString &key, const QString &value) const;
    Location withoutQuery(const QString &key) const;

    // The path and the query in form encoding; keys with empty values are left out.
    QString toString() const;

    friend bool operator==(const Location &, const Location &) = default;

private:
    QString m_path = QStringLiteral("/");
    QueryParams m_query;
};

} // namespace tamrik
