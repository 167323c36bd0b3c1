#pragma once

#include <QString>

#include <functional>

class QObject;

namespace tamrik {

class QueryLocation;

// When the location's query holds a non-empty value for the key (`new=1`), runs the action once
// and removes the key from the location, replacing the history entry; runs again whenever that
// value changes. The watch ends with the context object.
void openFromQuery(QueryLocation &location,
                   const QString &key,
                   std::function<void()> action,
                   QObject *context);

} // namespace tamrik
