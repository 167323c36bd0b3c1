/*
 * Converts activity log entries and pages between JSON objects and the structs, field by field, so
 * a page can be parsed from the server answer and written back out. Page parsing builds each entry
 * with the entry's own parser.
 */
#include "reports/activitytypes.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

ActivityEntry ActivityEntry::fromJson(const QJsonObject &json)
{
    ActivityEntry entry;
    entry.id = jsonInteger(json, "id"_L1);
    entry.timestamp = jsonText(json, "timestamp"_L1);
    entry.userName = jsonText(json, "userName"_L1);
    entry.action = jsonText(json, "action"_L1);
    entry.summary = jsonText(json, "summary"_L1);
    return entry;
}

QJsonObject ActivityEntry::toJson() const
{
    return {{"id"_L1, id},
            {"timestamp"_L1, timestamp},
            {"userName"_L1, userName},
            {"action"_L1, action},
            {"summary"_L1, summary}};
}

ActivityPage ActivityPage::fromJson(const QJsonObject &json)
{
    ActivityPage page;
    for (const QJsonValue &item : json.value("items"_L1).toArray())
        page.items.append(ActivityEntry::fromJson(item.toObject()));
    page.total = jsonInteger(json, "total"_L1);
    // A page number missing from the JSON becomes 1, the struct's default, unlike the total and
    // page size, which are read with jsonInteger and no such fallback.
    page.page = int(jsonOptionalInteger(json, "page"_L1).value_or(1));
    page.pageSize = int(jsonInteger(json, "pageSize"_L1));
    return page;
}

QJsonObject ActivityPage::toJson() const
{
    QJsonArray list;
    for (const ActivityEntry &entry : items)
        list.append(entry.toJson());
    return {{"items"_L1, list}, {"total"_L1, total}, {"page"_L1, page}, {"pageSize"_L1, pageSize}};
}

} // namespace tamrik
