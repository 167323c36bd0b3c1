/*
 * Serves credential reads, writes and removals from a QMap, each as an already finished future.
 * While m_failing is set, every call instead returns a failed future and leaves the map untouched.
 */
#include "tests/support/memorycredentialstore.h"

#include "host/hostcommanderror.h"

#include <QPromise>

namespace tamrik::test {

namespace {

// Builds a future that is already finished with a HostCommandError, so the caller sees the failure
// at once without running an event loop.
template<typename T>
QFuture<T> failed()
{
    QPromise<T> promise;
    promise.start();
    promise.setException(HostCommandError(QStringLiteral("The credential store is locked")));
    promise.finish();
    return promise.future();
}

} // namespace

QFuture<std::optional<QString>> MemoryCredentialStore::read(const QString &account)
{
    if (m_failing)
        return failed<std::optional<QString>>();
    return QtFuture::makeReadyFuture(value(account));
}

QFuture<void> MemoryCredentialStore::write(const QString &account, const QString &value)
{
    if (m_failing)
        return failed<void>();
    m_values[account] = value;
    return QtFuture::makeReadyFuture();
}

QFuture<void> MemoryCredentialStore::remove(const QString &account)
{
    if (m_failing)
        return failed<void>();
    m_values.remove(account);
    return QtFuture::makeReadyFuture();
}

// Ignores m_failing, so a test can inspect what was stored even while calls fail; an account never
// written gives nullopt.
std::optional<QString> MemoryCredentialStore::value(const QString &account) const
{
    const auto it = m_values.find(account);
    if (it == m_values.end())
        return std::nullopt;
    return *it;
}

} // namespace tamrik::test
