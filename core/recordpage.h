/*
 * Turns one page of a paged list answer into typed records, each built by Record::fromJson,
 * together with the total, the page number and the page size.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include "core/jsonfields.h"

namespace tamrik {

// One page of a paged list answer: {items, total, page, pageSize}.
template<typename Record>
struct RecordPage
{
    QList<Record> items;
    qint64 total = 0;
    int page = 1;
    int pageSize = 0;

    static RecordPage fromJson(const QJsonObject &json)
    {
        RecordPage result;
        const QJsonArray items = json.value(QLatin1StringView("items")).toArray();
        result.items.reserve(items.size());
        // An item that is not a JSON object reaches Record::fromJson as an empty object.
        for (const QJsonValue &item : items)
            result.items.append(Record::fromJson(item.toObject()));
        result.total = jsonInteger(json, QLatin1StringView("total"));
        // Only page is read as optional here: when it is absent, the page is 1.
        result.page
            = static_cast<int>(jsonOptionalInteger(json, QLatin1StringView("page")).value_or(1));
        result.pageSize = static_cast<int>(jsonInteger(json, QLatin1StringView("pageSize")));
        return result;
    }
};

} // namespace tamrik
