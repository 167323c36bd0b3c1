#include "money/moneyroutes.h"

#include "core/router/routetable.h"
#include "money/dayendpage.h"
#include "money/expensespage.h"

namespace tamrik {

void registerMoneyRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/expenses"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ExpensesPage(context, match);
                }});
    routes.add({QStringLiteral("/day-end"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new DayEndPage(context, match);
                }});
}

} // namespace tamrik
