#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik {

// The manifest at an update endpoint, with the package of one platform.
struct UpdateManifest
{
    QString version;
    QString notes;
    QString pubDate;
    QString url;       // the package
    QString signature; // Base64 of its minisign signature file
    QJsonObject raw;

    // Reads the entry of the platform ("linux-x86_64"), or the top-level url and signature of a
    // single-platform manifest. None when the version, the url or the signature is missing.
    static std::optional<UpdateManifest> read(const QJsonObject &manifest, const QString &platform);
    static std::optional<UpdateManifest> read(const QByteArray &json, const QString &platform);
};

// The operating system and the architecture joined by a hyphen, as manifests key their entries.
QString runningPlatformKey();

} // namespace tamrik
