#pragma once

#include "core/saving/query.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace tamrik {

// A cached read seen as the record it yields. An area's reads module makes it with the one
// function that turns the answer into T, so a screen works with records and never with the
// answer's fields.
template<class T>
class Read
{
public:
    using Parse = T (*)(const QJsonValue &answer);

    Read() = default;
    Read(Query *query, Parse parse)
        : m_query(query)
        , m_parse(parse)
    {}

    // The Query that holds the read on screen: its states, changed() and refetch().
    Query *query() const { return m_query; }
    Query *operator->() const { return m_query; }
    explicit operator bool() const { return m_query != nullptr; }

    // The record on screen; none while there is no answer.
    std::optional<T> value() const
    {
        if (!m_query || !m_query->hasData())
            return std::nullopt;
        return m_parse(m_query->data());
    }
    // The record, or an empty one while there is no answer.
    T valueOrEmpty() const { return value().value_or(T{}); }

private:
    Query *m_query = nullptr;
    Parse m_parse = nullptr;
};

// An answer that is one record.
template<class T>
T recordOf(const QJsonValue &answer)
{
    return T::fromJson(answer.toObject());
}

// An answer that is a list of records, bare or as {items}.
template<class T>
QList<T> recordsOf(const QJsonValue &answer)
{
    const QJsonArray items = answer.isArray()
                                 ? answer.toArray()
                                 : answer.toObject().value(QLatin1StringView("items")).toArray();
    QList<T> records;
    records.reserve(items.size());
    for (const QJsonValue &item : items)
        records.append(T::fromJson(item.toObject()));
    return records;
}

} // namespace tamrik
