/*
 * Puts together the updater's build-time settings and picks the package installer for the
 * platform. Every manifest endpoint has the same fixed path on its server. The maker's server,
 * when built in, is tried before the company's API server.
 */
#include "host/updatersettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "host/appidentity.h"
#include "host/updatemanifest.h"

#ifdef Q_OS_WIN
#include "host/windowsinstaller.h"
#else
#include "host/archiveinstaller.h"
#endif

namespace tamrik {

namespace {

const QString kManifestPath = QStringLiteral("/updates/latest.json");

QUrl manifestAt(const QString &server)
{
    QUrl url(server);
    // Any path, query or fragment in the server address is replaced rather than added to.
    url.setPath(kManifestPath);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

} // namespace

UpdaterSettings builtInUpdaterSettings(const QString &apiBaseUrl)
{
    UpdaterSettings settings;
    const QString makerServer = QStringLiteral(TAMRIK_UPDATE_SERVER_URL);
    // A build with an empty maker server has only the company endpoint.
    if (!makerServer.isEmpty())
        settings.endpoints.append(manifestAt(makerServer));
    settings.endpoints.append(manifestAt(apiBaseUrl));
    settings.publicKey = QStringLiteral(TAMRIK_UPDATE_PUBLIC_KEY);
    settings.platform = runningPlatformKey();
    settings.runningVersion = kAppVersion;
    return settings;
}

std::unique_ptr<PackageInstaller> makePackageInstaller()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsInstaller>();
#else
    // The archive installer is given the folder and file name of the running executable, found
    // from its absolute path.
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return std::make_unique<ArchiveInstaller>(program.absolutePath(), program.fileName());
#endif
}

} // namespace tamrik
