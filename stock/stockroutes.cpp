/*
 * Registers the three stock routes. Each entry pairs a path and an access check with a factory
 * that builds a new page for the matched route.
 */
#include "stock/stockroutes.h"

#include "core/router/routetable.h"
#include "stock/aggregatorpage.h"
#include "stock/aggregatorspage.h"
#include "stock/inventorypage.h"

using namespace Qt::StringLiterals;

namespace tamrik {

void registerStockRoutes(RouteTable &routes)
{
    routes.add({u"/inventory"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    // InventoryPage is created here without a parent; the table's caller receives
                    // the raw pointer.
                    return new InventoryPage(context, match);
                }});
    routes.add({u"/aggregators"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new AggregatorsPage(context, match);
                }});
    // ":id" is a path parameter, and its matched value reaches AggregatorPage through match.
    routes.add({u"/aggregators/:id"_s,
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new AggregatorPage(context, match);
                }});
}

} // namespace tamrik
