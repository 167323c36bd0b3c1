#pragma once

#include "core/lists/periodrange.h"
#include "core/saving/read.h"
#include "reports/financialtypes.h"
#include "trade/types.h"

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the financial report, each under its fixed key.
namespace financialreads {

// (reports, profit, {from, to}): the profit report of a period.
Read<ProfitReport> profit(ReadCache &cache, ApiClient &api, const DateRange &range, QObject *owner);
void showProfit(const Read<ProfitReport> &read, ApiClient &api, const DateRange &range);

// (purchases, {from, to, pageSize 1}): only the totals of the purchases of a period.
Read<PurchaseTotals>
purchaseTotals(ReadCache &cache, ApiClient &api, const DateRange &range, QObject *owner);
void showPurchaseTotals(const Read<PurchaseTotals> &read, ApiClient &api, const DateRange &range);

// (reports, overview): the stock and who owes whom, as of today.
Read<FinancialPosition> position(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace financialreads

} // namespace tamrik
