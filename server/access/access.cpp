/*
 * Decides endpoint access from a role: open and signed-in values allow every role, and capable
 * values allow a role that holds any listed capability.
 */
#include "server/access/access.h"

namespace tamrik {

Access::Access(Kind kind, QList<Capability> capabilities)
    : m_kind(kind)
    , m_capabilities(std::move(capabilities))
{}

Access Access::open()
{
    return Access(Kind::Open, {});
}

Access Access::signedIn()
{
    return Access(Kind::SignedIn, {});
}

Access Access::anyOf(std::initializer_list<Capability> capabilities)
{
    return Access(Kind::Capable, QList<Capability>(capabilities));
}

bool Access::allows(const QString &role) const
{
    if (m_kind != Kind::Capable)
        return true;
    // An empty anyOf list, or a role unknown to the table, never matches, so the role is refused.
    for (const Capability capability : m_capabilities) {
        if (roleCan(role, capability))
            return true;
    }
    return false;
}

} // namespace tamrik
