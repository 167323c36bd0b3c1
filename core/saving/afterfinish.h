#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>

namespace tamrik {

// Calls callback with the finished future (an answer, a failure, or cancelled without either)
// while context lives; everything here runs on the user-interface thread, where the futures are
// fulfilled. Qt 6.4's .then(context, …) asserts when the context is gone, which happens whenever
// a screen closes with a call in flight, and neither it nor continueOn reports a plain
// cancellation, which would leave a read in flight for ever.
template<typename T, typename Callback>
void afterFinish(QFuture<T> future, QObject *context, Callback callback)
{
    auto shared = std::make_shared<Callback>(std::move(callback));
    const QPointer<QObject> guard(context);
    future
        .then(QtFuture::Launch::Sync,
              [guard, shared](QFuture<T> done) {
                  if (guard)
                      (*shared)(done);
              })
        .onCanceled([guard, shared, future] {
            if (guard)
                (*shared)(future);
        });
}

} // namespace tamrik
