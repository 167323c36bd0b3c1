/*
 * Registers the four money pages with the route table. Each path is paired with an access check
 * and a factory that builds a fresh page from the context and the route match.
 */
#include "money/moneyroutes.h"

#include "core/router/routetable.h"
#include "money/cashvaultpage.h"
#include "money/dayendpage.h"
#include "money/expensespage.h"
#include "money/mymoneypage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerMoneyRoutes(RouteTable &routes)
{
    // My money needs only a signed-in user; the other three paths go through the Access check.
    routes.add({u"/my-money"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new MyMoneyPage(context, match);
                }});
    routes.add({u"/cash-vault"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new CashVaultPage(context, match);
                }});
    routes.add({u"/expenses"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ExpensesPage(context, match);
                }});
    routes.add({u"/day-end"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new DayEndPage(context, match);
                }});
}

} // namespace tamrik
