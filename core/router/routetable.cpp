/*
 * Holds routes in the order added and matches a path against each pattern in turn, collecting the
 * ":name" segments as parameters.
 */
#include "core/router/routetable.h"

#include <QStringList>

namespace tamrik {

namespace {

std::optional<QMap<QString, QString>> matchPattern(const QString &pattern, const QString &path)
{
    // Splitting skips empty parts on both sides, so doubled or trailing slashes are ignored and
    // "/" has no segments, matching only a pattern with none.
    const QStringList wanted = pattern.split(u'/', Qt::SkipEmptyParts);
    const QStringList given = path.split(u'/', Qt::SkipEmptyParts);
    if (wanted.size() != given.size())
        return std::nullopt;
    QMap<QString, QString> params;
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        // "/customers/:id" against "/customers/17" gives id = "17"; "/customers" fails earlier on
        // the segment count.
        if (wanted.at(i).startsWith(u':'))
            params.insert(wanted.at(i).mid(1), given.at(i));
        else if (wanted.at(i) != given.at(i))
            return std::nullopt;
    }
    return params;
}

} // namespace

void RouteTable::add(Route route)
{
    // The search compares pattern text exactly, so "/a/:id" and "/a/:key" are separate rows
    // although they match the same paths.
    for (Route &existing : m_routes) {
        if (existing.pattern == route.pattern) {
            existing = std::move(route);
            return;
        }
    }
    m_routes.append(std::move(route));
}

std::optional<RouteHit> RouteTable::match(const Location &location) const
{
    for (const Route &route : m_routes) {
        if (auto params = matchPattern(route.pattern, location.path()))
            return RouteHit{&route, RouteMatch{location, std::move(*params)}};
    }
    return std::nullopt;
}

} // namespace tamrik
