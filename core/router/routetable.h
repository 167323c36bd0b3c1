#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

#include "core/router/location.h"

namespace tamrik {

class Page;
struct AppContext;

// Who may open a route.
enum class RouteCheck {
    None,     // the sign-in screens, shown outside the frame
    SignedIn, // any signed-in role; the screen and the server decide what it may do there
    Access,   // signed in, and the role is allowed by requiredAccess of the path
};

// A location that matched a route, with the values of the pattern's ":name" segments.
struct RouteMatch
{
    Location location;
    QMap<QString, QString> params;

    QString param(const QString &name) const { return params.value(name); }
};

using PageFactory = std::function<Page *(AppContext &, const RouteMatch &)>;

struct Route
{
    QString pattern; // "/customers/:id/statement"
    RouteCheck check = RouteCheck::SignedIn;
    PageFactory factory;
};

struct RouteHit
{
    const Route *route = nullptr;
    RouteMatch match;
};

// The screens the router can show, filled by each subsystem's registerXxxRoutes(RouteTable &).
class RouteTable
{
public:
    // A row with the same pattern is replaced where it stands, so a subsystem's screen takes the
    // place of its placeholder.
    void add(Route route);
    const QList<Route> &routes() const { return m_routes; }

    // The first row whose pattern matches the path segment by segment; ":name" matches any one
    // non-empty segment. The hit points into this table and lives as long as the table is
    // unchanged.
    std::optional<RouteHit> match(const Location &location) const;

private:
    QList<Route> m_routes;
};

} // namespace tamrik
