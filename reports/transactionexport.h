#pragma once

#include "core/export/exportrows.h"
#include "money/types.h"

namespace tamrik {

// "transactions.csv": the header row, then per register row the moment as sent, the movement's
// label, the reference as sent, who it was with, the grams with three decimals and the karat when
// gold moved, the amount under money in, money out and gold value as the directions say, the
// method's label, who recorded it, and "Voided" or "Undone". Figures carry no grouping and weights
// are always grams.
ExportRows transactionExportRows(const QList<RegisterRow> &rows);

} // namespace tamrik
