#pragma once

#include <optional>

#include "core/roles.h"
#include "core/router/history.h"
#include "core/router/routetable.h"

namespace tamrik {

struct SignInStatus
{
    bool loading = false;
    std::optional<Role> role; // none when nobody is signed in
};

// What the router does with a location: wait for the start-up question, show a route's screen, or
// go elsewhere by replacing the current history entry.
struct RouteDecision
{
    enum class Kind { Loading, Show, Redirect };

    Kind kind = Kind::Loading;
    RouteHit hit;          // Show
    HistoryEntry redirect; // Redirect
};

// The guards in order: the sign-in screens open for anyone; every other path waits while the
// start-up question runs, sends a signed-out user to /login remembering the location, sends "/" and
// unknown paths to the role's landing screen, and applies requiredAccess to RouteCheck::Access
// rows.
RouteDecision
decideRoute(const RouteTable &routes, const Location &location, const SignInStatus &status);

} // namespace tamrik
