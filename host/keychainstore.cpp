/*
 * Wraps QtKeychain's read, write and delete jobs as futures under one service name. Each method
 * configures an auto-deleting job, and run settles a shared promise from the job's finished
 * signal. A HostCommandError thrown by the success handler becomes the future's exception. A
 * missing entry reads as an empty optional and deletes as success.
 */
#include "host/keychainstore.h"

#include "host/hostcommanderror.h"

#include <QPromise>
#include <QStringDecoder>

#include <qt6keychain/keychain.h>

#include <memory>

namespace tamrik {

namespace {
// Runs a job and settles the promise from its result; QtKeychain deletes the job afterwards.
template<typename T, typename Job, typename OnSuccess>
QFuture<T> run(Job *job, OnSuccess onSuccess)
{
    // Shared ownership keeps the promise alive inside the connected lambda after run returns.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    // The job is the connection's context, so the connection ends when QtKeychain deletes the job.
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, job, onSuccess] {
        try {
            onSuccess(*promise, *job);
        } catch (const HostCommandError &error) {
            promise->setException(error);
        }
        // The promise finishes on both paths, so waiters are released whether the handler added a
        // result or set an exception.
        promise->finish();
    });
    job->start();
    return promise->future();
}

[[noreturn]] void throwJobError(const QKeychain::Job &job)
{
    const QString text = job.errorString();
    // An empty error string is replaced by a fixed message, so the thrown error never has empty
    // text.
    throw HostCommandError(text.isEmpty() ? QStringLiteral("The credential store is unavailable.")
                                          : text);
}
} // namespace

KeychainStore::KeychainStore(QString service)
    : m_service(std::move(service))
{}

QFuture<std::optional<QString>> KeychainStore::read(const QString &account)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(account);
    return run<std::optional<QString>>(
        job, [](auto &promise, const QKeychain::ReadPasswordJob &done) {
            // A missing entry is a normal outcome and resolves to nullopt rather than an error.
            if (done.error() == QKeychain::EntryNotFound) {
                promise.addResult(std::nullopt);
                return;
            }
            if (done.error() != QKeychain::NoError)
                throwJobError(done);
            // A strict UTF-8 decode is used, so malformed bytes are rejected rather than silently
            // replaced.
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString text = decoder.decode(done.binaryData());
            if (decoder.hasError())
                throw HostCommandError(QStringLiteral("The stored entry is not valid text."));
            promise.addResult(std::optional<QString>(text));
        });
}

QFuture<void> KeychainStore::write(const QString &account, const QString &value)
{
    // Checked before any job exists: a value of 1281 code units fails at once with no store
    // access.
    if (value.size() > kMaxValueLength) {
        return failedHostCommand<void>(
            QStringLiteral("The value is longer than %1 UTF-16 code units.").arg(kMaxValueLength));
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(account);
    job->setTextData(value);
    return run<void>(job, [](auto &, const QKeychain::WritePasswordJob &done) {
        if (done.error() != QKeychain::NoError)
            throwJobError(done);
    });
}

QFuture<void> KeychainStore::remove(const QString &account)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(account);
    return run<void>(job, [](auto &, const QKeychain::DeletePasswordJob &done) {
        // Deleting an entry that is already absent counts as success, so remove can be repeated.
        if (done.error() != QKeychain::NoError && done.error() != QKeychain::EntryNotFound)
            throwJobError(done);
    });
}

} // namespace tamrik
