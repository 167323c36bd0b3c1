#pragma once

#include "core/lists/columnmodel.h"
#include "trade/types.h"

namespace tamrik {

class CompanyUnits;

// The purchases register's columns, from the date to "Recorded by", then an empty actions column
// where the page puts each row's receipt link and void control. Weights follow the company's unit.
QList<Column<Purchase>> purchaseColumns(const CompanyUnits &units);

// The position of the actions column.
inline constexpr int kPurchaseActionsColumn = 11;

} // namespace tamrik
