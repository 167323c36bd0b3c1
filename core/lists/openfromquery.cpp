#include "core/lists/openfromquery.h"

#include "core/lists/querylocation.h"

#include <QPointer>

#include <memory>

namespace tamrik {

void openFromQuery(QueryLocation &location,
                   const QString &key,
                   std::function<void()> action,
                   QObject *context)
{
    // The value last seen, so that removing the key and any unrelated change act nothing out.
    auto lastSeen = std::make_shared<QString>();
    QPointer<QueryLocation> where(&location);
    auto check = [where, key, action = std::move(action), lastSeen] {
        if (!where)
            return;
        const QString value = where->queryValue(key);
        if (value == *lastSeen)
            return;
        *lastSeen = value;
        if (value.isEmpty())
            return;
        action();
        if (where)
            where->removeQueryKey(key);
    };
    QObject::connect(&location, &QueryLocation::locationChanged, context, check);
    check();
}

} // namespace tamrik
