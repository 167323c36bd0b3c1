#pragma once

#include "core/export/exportrows.h"
#include "money/expensetypes.h"

namespace tamrik {

// "expenses.csv": the header row, then per expense its date as sent, reference, category label,
// description, payee, the paid-from and method keys, the amount, the recorder and paid or void.
ExportRows expenseExportRows(const QList<Expense> &expenses);

} // namespace tamrik
