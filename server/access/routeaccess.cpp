/*
 * Wraps an access value from core/roles.h with open and signed-in cases, turning stored role codes
 * into roles before checking.
 */
#include "server/access/routeaccess.h"

namespace tamrik::server {

RouteAccess::RouteAccess(Kind kind, Access access)
    : m_kind(kind)
    , m_access(access)
{}

RouteAccess RouteAccess::open()
{
    return RouteAccess(Kind::Open, Access::holdsMoney());
}

RouteAccess RouteAccess::signedIn()
{
    return RouteAccess(Kind::SignedIn, Access::holdsMoney());
}

RouteAccess RouteAccess::of(Access access)
{
    return RouteAccess(Kind::Capable, access);
}

bool RouteAccess::allows(const QString &roleCode) const
{
    // Open and signed-in values allow any code without looking at m_access; capable ones refuse a
    // code that roleFromCode does not know.
    if (m_kind != Kind::Capable)
        return true;
    const std::optional<Role> role = roleFromCode(roleCode);
    return role && m_access.allows(*role);
}

bool roleCodeCan(const QString &roleCode, Capability capability)
{
    const std::optional<Role> role = roleFromCode(roleCode);
    return role && can(*role, capability);
}

} // namespace tamrik::server
