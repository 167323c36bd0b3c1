#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

#include "core/updates/updatefacility.h"

namespace tamrik {

class PackageInstaller;

struct UpdaterSettings
{
    // The manifest addresses, tried in this order.
    QList<QUrl> endpoints;
    // The key that verifies every package: a minisign public key file, or its Base64 text.
    QString publicKey;
    QString platform;
    QString runningVersion;
};

// The host's updater: reads the manifest from the first endpoint that gives a valid one, offers
// a version newer than the running one, and downloads, verifies and installs its package.
class HostUpdater final : public QObject, public UpdateFacility
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostUpdater)

public:
    // restart ends the program and starts the installed one, throwing when it cannot.
    HostUpdater(UpdaterSettings settings,
                PackageInstaller &installer,
                std::function<void()> restart,
                QObject *parent = nullptr);

    QFuture<std::optional<UpdateOffer>> check() override;
    QFuture<void> downloadAndInstall(const UpdateOffer &offer, DownloadListener listener) override;
    void restart() override;

private:
    using CheckPromise = std::shared_ptr<QPromise<std::optional<UpdateOffer>>>;
    void tryEndpoint(qsizetype index, CheckPromise promise, QStringList failures);
    void verifyAndInstall(const QByteArray &package,
                          const QString &signature,
                          const QUrl &url,
                          std::shared_ptr<QPromise<void>> promise);

    UpdaterSettings m_settings;
    PackageInstaller &m_installer;
    std::function<void()> m_restart;
    QNetworkAccessManager m_network;
};

} // namespace tamrik
