#include "money/moneyroutes.h"

#include "core/router/routetable.h"
#include "money/expensespage.h"

namespace tamrik {

void registerMoneyRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/expenses"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ExpensesPage(context, match);
                }});
}

} // namespace tamrik
