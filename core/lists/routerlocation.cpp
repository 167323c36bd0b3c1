/*
 * Adapts the Router to QueryLocation. It forwards the router's location signal, reads query values
 * from its current location and replaces that location with one that lacks the key.
 */
#include "core/lists/routerlocation.h"

#include "core/router/router.h"

namespace tamrik {

RouterLocation::RouterLocation(Router &router, QObject *parent)
    : QueryLocation(parent)
    , m_router(router)
{
    connect(&router, &Router::locationChanged, this, &QueryLocation::locationChanged);
}

QString RouterLocation::queryValue(const QString &key) const
{
    return m_router.location().queryValue(key);
}

void RouterLocation::removeQueryKey(const QString &key)
{
    m_router.replace(m_router.location().withoutQuery(key));
}

} // namespace tamrik

#include "moc_routerlocation.cpp"
