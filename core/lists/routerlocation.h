#pragma once

#include "core/lists/querylocation.h"

namespace tamrik {

class Router;

// The router's current location as openFromQuery sees it.
class RouterLocation final : public QueryLocation
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RouterLocation)

public:
    explicit RouterLocation(Router &router, QObject *parent = nullptr);

    QString queryValue(const QString &key) const override;
    void removeQueryKey(const QString &key) override;

private:
    Router &m_router;
};

} // namespace tamrik
