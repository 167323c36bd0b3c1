/*
 * Checks for and installs updates. check tries the configured endpoints in order, keeping one
 * message per failed endpoint. It answers with an offer only when the first readable manifest
 * names a version newer than the running one. downloadAndInstall rereads the offer's manifest,
 * downloads the package and verifies its minisign signature against the built-in key, then
 * installs it on a worker thread. Results travel through shared promises that each continuation
 * finishes; restart calls the supplied function.
 */
#include "host/hostupdater.h"

#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

#include "core/api/continueon.h"
#include "host/minisign.h"
#include "host/packagedownload.h"
#include "host/packageinstaller.h"
#include "host/semanticversion.h"
#include "host/updatemanifest.h"

namespace tamrik {

namespace {

// Each failure path ends its promise here, so callers see the exception instead of a future that
// never finishes.
template<typename T>
void failPromise(const std::shared_ptr<QPromise<T>> &promise, const std::exception_ptr &error)
{
    promise->setException(error);
    promise->finish();
}

} // namespace

HostUpdater::HostUpdater(UpdaterSettings settings,
                         PackageInstaller &installer,
                         std::function<void()> restart,
                         QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_installer(installer)
    , m_restart(std::move(restart))
{}

QFuture<std::optional<UpdateOffer>> HostUpdater::check()
{
    // Shared so that the promise lives on inside the callbacks after check returns.
    auto promise = std::make_shared<QPromise<std::optional<UpdateOffer>>>();
    promise->start();
    QFuture<std::optional<UpdateOffer>> future = promise->future();
    tryEndpoint(0, promise, {});
    return future;
}

void HostUpdater::tryEndpoint(qsizetype index, CheckPromise promise, QStringList failures)
{
    // Past the last endpoint, the messages are joined after a leading summary, e.g. "no update
    // endpoint gave a manifest; <first>; <second>". An empty endpoint list fails with just the
    // summary.
    if (index >= m_settings.endpoints.size()) {
        failures.prepend(QStringLiteral("no update endpoint gave a manifest"));
        failPromise(promise,
                    std::make_exception_ptr(
                        std::runtime_error(failures.join(QStringLiteral("; ")).toStdString())));
        return;
    }
    const QUrl endpoint = m_settings.endpoints.at(index);
    continueOn(
        this,
        downloadBody(m_network, endpoint),
        [this, index, promise, failures, endpoint](const QFuture<QByteArray> &fetched) mutable {
            std::optional<UpdateManifest> manifest;
            try {
                // result() rethrows a failed download's exception, which is recorded below just
                // like an unreadable manifest.
                manifest = UpdateManifest::read(fetched.result(), m_settings.platform);
                if (!manifest)
                    failures.append(endpoint.toString() + QStringLiteral(": no valid manifest for ")
                                    + m_settings.platform);
            } catch (const std::exception &error) {
                failures.append(QString::fromUtf8(error.what()));
            }
            // A failure moves on to the next endpoint; a readable manifest ends the search even
            // when it is not newer.
            if (!manifest) {
                tryEndpoint(index + 1, promise, failures);
                return;
            }
            std::optional<UpdateOffer> offer;
            // An older or equal version gives a successful nullopt, meaning no update. The offer
            // keeps the raw JSON so that downloadAndInstall can reread it.
            if (isNewerVersion(manifest->version, m_settings.runningVersion))
                offer = UpdateOffer{manifest->version,
                                    m_settings.runningVersion,
                                    manifest->notes,
                                    manifest->pubDate,
                                    manifest->raw};
            promise->addResult(offer);
            promise->finish();
        });
}

QFuture<void> HostUpdater::downloadAndInstall(const UpdateOffer &offer, DownloadListener listener)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    // url and signature come from the reread document, not from the offer's fields. A version that
    // is no longer newer is refused.
    const std::optional<UpdateManifest> manifest
        = UpdateManifest::read(offer.rawJson, m_settings.platform);
    if (!manifest || !isNewerVersion(manifest->version, m_settings.runningVersion)) {
        failPromise(promise,
                    std::make_exception_ptr(
                        std::runtime_error("the offer names no newer package for this platform")));
        return future;
    }
    const QUrl url(manifest->url);
    const QString signature = manifest->signature;
    continueOn(this,
               downloadBody(m_network, url, std::move(listener)),
               [this, promise, url, signature](const QFuture<QByteArray> &fetched) {
                   // An exception from the download or from verification fails the promise.
                   try {
                       verifyAndInstall(fetched.result(), signature, url, promise);
                   } catch (...) {
                       failPromise(promise, std::current_exception());
                   }
               });
    return future;
}

void HostUpdater::verifyAndInstall(const QByteArray &package,
                                   const QString &signature,
                                   const QUrl &url,
                                   std::shared_ptr<QPromise<void>> promise)
{
    // The key is parsed on each install; a built-in key that does not parse refuses every package.
    const std::optional<MinisignPublicKey> key = MinisignPublicKey::parse(m_settings.publicKey);
    if (!key)
        failUpdate(QStringLiteral("the built-in public key is not a minisign key"));
    // A mismatch yields a reason, which goes into the message together with the package's address.
    if (const std::optional<QString> why = minisignFailure(*key, signature.toUtf8(), package))
        failUpdate(QStringLiteral("refused ") + url.toString() + QStringLiteral(": ") + *why);
    PackageInstaller *installer = &m_installer;
    // The download address's file name decides the package type; ArchiveInstaller, for one, needs
    // a name ending in .tar.gz.
    const QString packageName = url.fileName();
    QFuture<void> installing = QtConcurrent::run(
        [installer, package, packageName] { installer->install(package, packageName); });
    continueOn(this, installing, [promise](QFuture<void> installed) {
        try {
            // waitForFinished rethrows an exception from install, which fails the promise;
            // otherwise the promise finishes with no value.
            installed.waitForFinished();
        } catch (...) {
            failPromise(promise, std::current_exception());
            return;
        }
        promise->finish();
    });
}

void HostUpdater::restart()
{
    // Without a restart function, this reports a failure instead of doing nothing.
    if (!m_restart)
        failUpdate(QStringLiteral("this program cannot restart itself"));
    m_restart();
}

} // namespace tamrik

#include "moc_hostupdater.cpp"
