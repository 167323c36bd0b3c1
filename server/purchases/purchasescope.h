#pragma once

#include "server/purchases/purchaserecords.h"

#include <QJsonObject>

namespace tamrik::server {

struct Caller;

// The purchases a caller may see: the company's, or only their own without see_all.
PurchaseScope purchaseScopeOf(const Caller &caller);
// The purchase record, or 404 when it is outside the caller's company or scope.
QJsonObject existingPurchase(Database &db, const Caller &caller, qint64 id);

} // namespace tamrik::server
