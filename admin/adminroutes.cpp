/*
 * Registers three administration routes in the route table: /settings, /staff and /backup. Each is
 * checked with RouteCheck::Access. Each has a factory that builds a new page of its kind from the
 * app context and the route match.
 */
#include "admin/adminroutes.h"

#include "admin/backuppage.h"
#include "admin/settingspage.h"
#include "admin/staffpage.h"
#include "core/router/routetable.h"

namespace tamrik {

void registerAdminRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/settings"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SettingsPage(context, match);
                }});
    routes.add({QStringLiteral("/staff"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new StaffPage(context, match);
                }});
    routes.add({QStringLiteral("/backup"),
                RouteCheck::Access,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new BackupPage(context, match);
                }});
}

} // namespace tamrik
