#pragma once

#include "core/lists/columnmodel.h"
#include "money/types.h"

namespace tamrik {

// The money register's columns: date, activity (a "Reversal" badge for a cancelling entry),
// account, aggregator, details with the whole text as tooltip, who recorded it, and the signed
// amount in the danger colour for money out. With corrections, an unlabelled last column that
// holds the row's Correct and Undo buttons.
QList<Column<LedgerEntry>> ledgerColumns(bool withCorrections);

} // namespace tamrik
