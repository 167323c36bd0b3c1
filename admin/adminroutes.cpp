#include "admin/adminroutes.h"

#include "admin/settingspage.h"
#include "core/router/routetable.h"

namespace tamrik {

void registerAdminRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/settings"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SettingsPage(context, match);
                }});
}

} // namespace tamrik
