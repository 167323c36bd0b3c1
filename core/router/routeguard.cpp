/*
 * Decides from the route table and the sign-in status whether to show a matched route, wait, or
 * redirect; a redirect is a history entry that may carry the location to return to after sign-in.
 */
#include "core/router/routeguard.h"

#include "core/navigationaccess.h"

namespace tamrik {

namespace {

RouteDecision redirectTo(Location target, std::optional<Location> returnTo = std::nullopt)
{
    RouteDecision decision;
    decision.kind = RouteDecision::Kind::Redirect;
    decision.redirect = HistoryEntry{std::move(target), std::move(returnTo)};
    return decision;
}

} // namespace

RouteDecision
decideRoute(const RouteTable &routes, const Location &location, const SignInStatus &status)
{
    const std::optional<RouteHit> hit = routes.match(location);
    const auto show = [&hit] {
        RouteDecision decision;
        decision.kind = RouteDecision::Kind::Show;
        decision.hit = *hit;
        return decision;
    };

    // Open routes are checked before loading, so the sign-in screens show even while the start-up
    // question runs.
    if (hit && hit->route->check == RouteCheck::None)
        return show();
    if (status.loading)
        return RouteDecision{};
    // The attempted location rides along as returnTo: "/customers/17" while signed out redirects
    // to "/login" remembering "/customers/17".
    if (!status.role)
        return redirectTo(Location(QStringLiteral("/login")), location);

    const Role role = *status.role;
    // Any path no row matches goes to the role's landing screen.
    if (!hit)
        return redirectTo(Location(landingPath(role)));
    if (hit->route->check == RouteCheck::Access && !requiredAccess(location.path()).allows(role))
        return redirectTo(Location(landingPath(role)));
    return show();
}

} // namespace tamrik
