/*
 * Defines the five columns of the saved-copies table. Each column has a key, a header and a cell
 * function that turns one BackupCopy into the value shown.
 */
#include "admin/backupcolumns.h"

#include "admin/backuprules.h"
#include "core/formats.h"
#include "core/ui/statusbadge.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QList<Column<BackupCopy>> backupColumns()
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const BackupCopy &copy) {
             return QVariant(formatDateTime(copy.startedAt));
         }},
        {u"type"_s,
         u"Type"_s,
         [](const BackupCopy &copy) {
             return QVariant(copyTypeText(copy.kind));
         }},
        {u"result"_s,
         u"Result"_s,
         [](const BackupCopy &copy) {
             // The result cell holds a status badge rather than text, so it is wrapped with
             // QVariant::fromValue.
             return QVariant::fromValue(StatusBadge::cell(copy.status));
         }},
        {.key = u"size"_s,
         .header = u"Size"_s,
         .cell = [](const BackupCopy &copy) { return QVariant(copySizeText(copy.sizeBytes)); },
         .right = true},
        {u"details"_s,
         u"Details"_s,
         [](const BackupCopy &copy) {
             return QVariant(copy.error);
         }},
    };
}

} // namespace tamrik
