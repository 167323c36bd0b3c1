#include "customers/customerroutes.h"

#include "core/router/routetable.h"
#include "customers/partiespage.h"

namespace tamrik {

void registerCustomerRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/customers"),
                RouteCheck::SignedIn,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new PartiesPage(context, match);
                }});
}

} // namespace tamrik
