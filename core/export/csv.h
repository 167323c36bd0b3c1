#pragma once

#include "core/export/exportrows.h"

namespace tamrik {

// Cells joined with "," and rows with CR LF, no line end after the last row. A cell holding a
// double quote, comma, CR or LF is quoted with inner quotes doubled. A text cell that a spreadsheet
// would run as a formula (leading "=", "+", "-", "@", tab or CR, and not a plain number) gets a
// leading apostrophe.
QString toCsv(const ExportRows &rows);

// Cedis with exactly two decimals, no grouping, no currency mark: 123456 gives 1234.56.
QString csvMoney(qint64 pesewas);

// What saveCsv writes: the byte order mark U+FEFF, then toCsv.
QString csvDocument(const ExportRows &rows);

} // namespace tamrik
