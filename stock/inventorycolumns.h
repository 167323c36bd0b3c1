#pragma once

#include "core/lists/columnmodel.h"
#include "stock/types.h"

namespace tamrik {

class CompanyUnits;

// The inventory's three tables; weights in the company's unit as it stands when a cell is drawn.
QList<Column<KaratStock>> karatStockColumns(const CompanyUnits &units);
QList<Column<StockLot>> stockLotColumns(const CompanyUnits &units);
QList<Column<StockCount>> stockCountColumns(const CompanyUnits &units);

} // namespace tamrik
