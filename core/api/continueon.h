#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>

namespace tamrik {

// Runs `next(finishedFuture)` on the thread of `context` once `future` has finished, and gives
// its result (or what it threw) as a new future. It differs from QFuture::then(context, …) in
// one way that matters: a context destroyed before the future finishes cancels the result,
// where Qt 6.4 asserts. A canceled `future` cancels the result without calling `next`.
template<typename T, typename Next>
auto continueOn(QObject *context, QFuture<T> future, Next next)
    -> QFuture<std::invoke_result_t<Next, QFuture<T>>>
{
    using Result = std::invoke_result_t<Next, QFuture<T>>;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    QFuture<Result> result = promise->future();
    future.then([guard = QPointer<QObject>(context), promise, next = std::move(next)](
                    QFuture<T> finished) mutable {
        if (!guard)
            return;
        QMetaObject::invokeMethod(guard, [promise, next = std::move(next), finished]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    next(finished);
                else
                    promise->addResult(next(finished));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
    });
    return result;
}

} // namespace tamrik
