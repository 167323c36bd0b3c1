/*
 * Registers the customer screens with the route table. The register, a customer's page and the
 * statement require a signed-in user. One accounts page is registered for each account side, and
 * those require RouteCheck::Access. Each factory builds a fresh page from the context and the
 * matched route.
 */
#include "customers/customerroutes.h"

#include "core/router/routetable.h"
#include "customers/customeraccountspage.h"
#include "customers/partiespage.h"
#include "customers/partypage.h"
#include "customers/statementpage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerCustomerRoutes(RouteTable &routes)
{
    // Each entry pairs a path pattern, its check and a factory. Patterns with :id hand the matched
    // value to the page through the RouteMatch.
    routes.add({u"/customers"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new PartiesPage(context, match);
                }});
    routes.add({u"/customers/:id"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new PartyPage(context, match);
                }});
    routes.add({u"/customers/:id/statement"_s,
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new StatementPage(context, match);
                }});
    // One route per side, its path taken from sideTexts(side). The lambda captures side by value,
    // so each factory builds a CustomerAccounts page for its own side.
    for (const AccountSide side : {AccountSide::Creditors, AccountSide::Debtors}) {
        routes.add({sideTexts(side).path,
                    RouteCheck::Access,
                    [side](AppContext &context, const RouteMatch &match) -> Page * {
                        return new CustomerAccounts(context, match, side);
                    }});
    }
}

} // namespace tamrik
