/*
 * Turns a caller into the set of purchases they may read, and loads one purchase within that set
 * or refuses with 404.
 */
#include "server/purchases/purchasescope.h"

#include "server/access/routeaccess.h"
#include "server/auth/caller.h"
#include "server/http/httperror.h"

namespace tamrik::server {

PurchaseScope purchaseScopeOf(const Caller &caller)
{
    PurchaseScope scope{caller.companyId, {}};
    // Without SeeAll, the scope is narrowed to the caller's own purchases. With it, ownerId stays
    // empty.
    if (!roleCodeCan(caller.role, Capability::SeeAll))
        scope.ownerId = caller.userId;
    return scope;
}

QJsonObject existingPurchase(Database &db, const Caller &caller, qint64 id)
{
    const std::optional<QJsonObject> purchase = findPurchase(db, purchaseScopeOf(caller), id);
    if (!purchase)
        throw HttpError::notFound(QStringLiteral("That purchase was not found."));
    return *purchase;
}

} // namespace tamrik::server
