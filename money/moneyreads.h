#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "money/types.h"

#include <QList>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the money screens, each under its fixed key.
namespace moneyreads {

// (treasury, ledger, {account, search, page, pageSize, from, to, mine}): one page of the ledger.
Read<LedgerPage> ledger(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves a ledger read to another page or filter.
void showLedger(const Read<LedgerPage> &read, ApiClient &api, const QueryParams &query);
// (treasury, balances)
Read<MoneyBalances> balances(ReadCache &cache, ApiClient &api, QObject *owner);
// (treasury, staff-holdings): everyone who can be given money, with what they hold.
Read<QList<StaffHolding>> staffHoldings(ReadCache &cache, ApiClient &api, QObject *owner);
// (treasury, my-holding), the same read as the status bar's figure.
Read<MyHolding> myHolding(ReadCache &cache, ApiClient &api, QObject *owner);
// (aggregators, options)
Read<QList<AggregatorOption>> aggregatorOptions(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace moneyreads

} // namespace tamrik
