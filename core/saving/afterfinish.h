#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <utility>

namespace tamrik {

// Calls callback with the finished future (answer or failure) while context lives; everything
// here runs on the user-interface thread, where the futures are fulfilled. Qt 6.4's
// .then(context, …) asserts when the context is gone, which happens whenever a screen closes
// with a call in flight; this skips the call instead.
template<typename T, typename Callback>
void afterFinish(QFuture<T> future, QObject *context, Callback callback)
{
    future.then(QtFuture::Launch::Sync,
                [guard = QPointer<QObject>(context),
                 callback = std::move(callback)](QFuture<T> done) mutable {
                    if (guard)
                        callback(done);
                });
}

} // namespace tamrik
