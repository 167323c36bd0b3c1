#pragma once

#include <QObject>

#include <optional>

#include "core/roles.h"

namespace tamrik {

// What the router needs to know about who is signed in. The AuthProvider implements it; the router
// never talks to the server itself.
class AuthState : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthState)

public:
    using QObject::QObject;

    // True until the start-up question "who is signed in" has been answered.
    virtual bool isLoading() const = 0;
    // The signed-in user's role, none when nobody is signed in.
    virtual std::optional<Role> currentRole() const = 0;
    // Whether the signed-in user's role may do it; nobody signed in may do nothing.
    bool may(Capability capability) const
    {
        const std::optional<Role> role = currentRole();
        return role && can(*role, capability);
    }

Q_SIGNALS:
    // Loading ended, or the signed-in user changed.
    void changed();
};

} // namespace tamrik
