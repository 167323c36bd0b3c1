#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace tamrik {

// Query parameters in the order they were set; a name occurs at most once.
class QueryParams
{
public:
    QueryParams() = default;
    QueryParams(std::initializer_list<std::pair<QString, QJsonValue>> entries);

    // Replaces the value of an existing name in place, else appends.
    QueryParams &set(const QString &name, const QJsonValue &value);
    QJsonValue value(const QString &name) const;
    const QList<std::pair<QString, QJsonValue>> &entries() const { return m_entries; }

    friend bool operator==(const QueryParams &, const QueryParams &) = default;

private:
    QList<std::pair<QString, QJsonValue>> m_entries;
};

// "" or "?name=value&…" in form encoding; null, undefined and empty-text values are left out.
QString queryString(const QueryParams &params);

} // namespace tamrik
