#pragma once

#include "core/api/querystring.h"
#include "core/saving/read.h"
#include "core/types.h"
#include "trade/types.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the trade screens, each under its fixed key; the settings, the logo and
// the customer choices are core's (core/corereads.h).
namespace tradereads {

// (purchases, {page 1, pageSize 8}): the latest purchases for "Recent purchases".
Read<PurchasePage> recentPurchases(ReadCache &cache, ApiClient &api, QObject *owner);
// (purchases, {search, form, page, pageSize}): one page of the register with its totals.
Read<PurchaseRegisterPage>
purchaseRegister(ReadCache &cache, ApiClient &api, const QueryParams &query, QObject *owner);
// Moves a register read to another page, search or filter.
void showPurchaseRegister(const Read<PurchaseRegisterPage> &read,
                          ApiClient &api,
                          const QueryParams &query);
// The same read for every purchase a query matches (the export), answered through the cache
// without being shown.
QFuture<QList<Purchase>> allPurchasesOf(ReadCache &cache, ApiClient &api, const QueryParams &query);
// (reports, overview): what the business holds and owes; only for roles with reports.
Read<Holdings> holdings(ReadCache &cache, ApiClient &api, QObject *owner);
// (purchases, id)
Read<Purchase> purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);
// (purchases, id, sends)
Read<QList<ReceiptSend>>
receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);

} // namespace tradereads

} // namespace tamrik
