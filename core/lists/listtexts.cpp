/*
 * Builds the count phrases and page count shown by the lists.
 */
#include "core/lists/listtexts.h"

#include "core/formats.h"

#include <algorithm>

namespace tamrik {

QString recordCountText(qint64 total)
{
    return formatCount(total)
           + (total == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}

QString showingText(qint64 rowsOnPage, qint64 total)
{
    return QStringLiteral("Showing %1 of %2 records").arg(rowsOnPage).arg(formatCount(total));
}

QString rowCountText(qint64 rows)
{
    return formatCount(rows) + (rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

qint64 pageCount(qint64 total, int pageSize)
{
    // A page size below 1 counts as 1.
    const qint64 size = std::max(1, pageSize);
    // Rounds up, at least 1: 51 rows of 25 give (51 + 24) / 25 = 3 pages, and 0 rows give 1.
    return std::max<qint64>(1, (total + size - 1) / size);
}

} // namespace tamrik
