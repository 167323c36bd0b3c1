/*
 * send marks the run pending, starts the write and waits for its future through afterFinish; an
 * answer leads to succeed, which refreshes every read in the cache before the success notice, the
 * callback and the Succeeded state, while a throw, a failed future or a cancellation without a
 * result leads to fail. setState emits pendingChanged only when pending flips, and each callback
 * that captures this runs only while this object lives.
 */
#include "core/saving/apimutation.h"

#include "core/api/apierror.h"
#include "core/saving/afterfinish.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"

namespace tamrik {

ApiMutation::ApiMutation(ReadCache &cache, Notices &notices, Options options, QObject *parent)
    : QObject(parent)
    , m_cache(cache)
    , m_notices(notices)
    , m_options(std::move(options))
{}

void ApiMutation::send(const Send &write)
{
    if (pending())
        return;
    setState(State::Pending);
    QFuture<QJsonValue> future;
    try {
        // A write that throws before returning a future still goes through fail, so the notice,
        // callback and state follow as for a failed answer.
        future = write();
    } catch (...) {
        fail(std::current_exception());
        return;
    }
    afterFinish(future, this, [this](QFuture<QJsonValue> done) {
        QJsonValue answer;
        try {
            done.waitForFinished(); // rethrows the write's failure
            // Cancelled without an answer: whether it was saved is unknown, so not a success.
            if (done.isCanceled() && done.resultCount() == 0)
                throw ApiError(QStringLiteral("internal"), QStringLiteral("Something went wrong"));
            // A cancelled future that still holds a result counts as a success with that result;
            // one with no result succeeds with a default QJsonValue.
            if (done.resultCount() > 0)
                answer = done.result();
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        succeed(answer);
    });
}

void ApiMutation::succeed(const QJsonValue &answer)
{
    // A failed refresh leaves the read's error on its screen; the write itself succeeded.
    afterFinish(m_cache.refreshAll(), this, [this, answer](const QFuture<void> &) {
        // The state changes last, so pendingChanged(false) comes after the notice and the
        // callback.
        if (!m_options.successText.isEmpty())
            m_notices.success(m_options.successText);
        if (m_options.onSuccess)
            m_options.onSuccess(answer);
        setState(State::Succeeded);
    });
}

void ApiMutation::fail(const std::exception_ptr &error)
{
    if (m_options.errorNotice)
        m_notices.error(messageOf(error));
    if (m_options.onError)
        m_options.onError(error);
    setState(State::Failed);
}

void ApiMutation::setState(State state)
{
    const bool wasPending = pending();
    m_state = state;
    // Only moves into or out of Pending emit: Idle to Pending emits true, Pending to Failed emits
    // false.
    if (wasPending != pending())
        emit pendingChanged(pending());
}

} // namespace tamrik

#include "moc_apimutation.cpp"
