#include "server/books/treasuryroutes.h"

#include "server/access/routeaccess.h"
#include "server/books/ledger.h"
#include "server/http/router.h"
#include "server/servercontext.h"

namespace tamrik {

namespace {

ApiResponse balances(ServerContext &context, ApiRequest &request)
{
    const MoneyBalances money
        = Ledger(context.db, context.clock).balances(request.user().companyId);
    return ApiResponse::json(QJsonObject{{QStringLiteral("vault"), money.vault},
                                         {QStringLiteral("till"), money.till},
                                         {QStringLiteral("bank"), money.bank},
                                         {QStringLiteral("mobile_money"), money.mobileMoney},
                                         {QStringLiteral("staff"), money.staff},
                                         {QStringLiteral("total"), money.total()}});
}

} // namespace

void registerTreasuryRoutes(Router &router, ServerContext &context)
{
    router.add("GET",
               "/treasury/balances",
               RouteAccess::of(Access{Capability::SeeAll}),
               context,
               balances);
}

} // namespace tamrik
