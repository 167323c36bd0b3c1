#pragma once

#include "core/export/exportrows.h"
#include "trade/types.h"

namespace tamrik {

// "gold-purchases.csv": the header row, then per purchase the stored date, reference, customer,
// "Refined" or "Unrefined", the readings and weight in grams (empty when absent), the assay, both
// rates and the value in the export's money form, and "yes" when voided.
ExportRows purchaseExportRows(const QList<Purchase> &purchases);

} // namespace tamrik
