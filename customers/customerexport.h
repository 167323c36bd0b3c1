#pragma once

#include "core/export/exportrows.h"
#include "customers/types.h"

namespace tamrik {

// "customers.csv": the header row, then per customer the number, name, contact values, gold
// supplied, paid, the signed balance (money in the export's form) and the lots.
ExportRows customerExportRows(const QList<Customer> &customers);

} // namespace tamrik
