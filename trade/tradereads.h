#pragma once

#include "core/saving/read.h"
#include "core/types.h"
#include "trade/types.h"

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
// (purchases, id)
Read<Purchase> purchase(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);
// (purchases, id, sends)
Read<QList<ReceiptSend>>
receiptSends(ReadCache &cache, ApiClient &api, const QString &id, QObject *owner);

} // namespace tradereads

} // namespace tamrik
