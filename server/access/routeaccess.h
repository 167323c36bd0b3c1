#pragma once

#include "core/roles.h"

#include <QString>

namespace tamrik::server {

// Who may call an endpoint: anyone, any signed-in user, or the roles that an access value of
// core/roles.h allows, the same table the client's screens use.
class RouteAccess
{
public:
    static RouteAccess open();
    static RouteAccess signedIn();
    static RouteAccess of(Access access);

    bool needsSignIn() const { return m_kind != Kind::Open; }
    bool allows(const QString &roleCode) const;

private:
    enum class Kind { Open, SignedIn, Capable };
    RouteAccess(Kind kind, Access access);

    Kind m_kind;
    Access m_access;
};

// Whether a stored role code grants the capability; an unknown code grants nothing.
bool roleCodeCan(const QString &roleCode, Capability capability);

} // namespace tamrik::server
