/*
 * Defines the activity table's four columns, each an id, a header and a function that turns one
 * entry into its cell. The date cell is formatted for display, and the action goes through
 * actionWords, so the table and the export word actions the same way.
 */
#include "reports/activitycolumns.h"

#include "core/formats.h"
#include "reports/activitylog.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QList<Column<ActivityEntry>> activityColumns()
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const ActivityEntry &entry) {
             return QVariant(formatDateTime(entry.timestamp));
         }},
        {u"user"_s,
         u"User"_s,
         [](const ActivityEntry &entry) {
             return QVariant(entry.userName);
         }},
        {u"action"_s,
         u"Action"_s,
         [](const ActivityEntry &entry) {
             return QVariant(actionWords(entry.action));
         }},
        {u"record"_s,
         u"Record"_s,
         [](const ActivityEntry &entry) {
             return QVariant(entry.summary);
         }},
    };
}

} // namespace tamrik
