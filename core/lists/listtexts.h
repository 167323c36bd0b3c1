#pragma once

#include <QString>

namespace tamrik {

// "1 record", "12,345 records".
QString recordCountText(qint64 total);
// "Showing 1 of 1 records": the footer always says records.
QString showingText(qint64 rowsOnPage, qint64 total);
// "0 rows", "1 row".
QString rowCountText(qint64 rows);
// The number of pages: at least 1.
qint64 pageCount(qint64 total, int pageSize);

} // namespace tamrik
