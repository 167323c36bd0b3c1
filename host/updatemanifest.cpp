/*
 * Reads an update manifest from JSON and works out the key naming this platform's entry in it. The
 * version, notes and publish date come from the top level. The package url and signature come from
 * the platform's entry, or from the top level when no platforms object is given. A manifest is
 * only accepted with a parseable version, a url and a signature.
 */
#include "host/updatemanifest.h"

#include <QJsonDocument>
#include <QSysInfo>

#include "host/semanticversion.h"

namespace tamrik {

std::optional<UpdateManifest> UpdateManifest::read(const QJsonObject &manifest,
                                                   const QString &platform)
{
    UpdateManifest read;
    read.raw = manifest;
    read.version = manifest.value(QStringLiteral("version")).toString();
    read.notes = manifest.value(QStringLiteral("notes")).toString();
    read.pubDate = manifest.value(QStringLiteral("pub_date")).toString();
    const QJsonObject platforms = manifest.value(QStringLiteral("platforms")).toObject();
    // If the platforms object is absent or empty, the top level is the entry. If it lists other
    // platforms but not this one, the entry is empty, the url is empty and the read fails.
    const QJsonObject entry = platforms.contains(platform)
                                  ? platforms.value(platform).toObject()
                                  : (platforms.isEmpty() ? manifest : QJsonObject());
    read.url = entry.value(QStringLiteral("url")).toString();
    read.signature = entry.value(QStringLiteral("signature")).toString();
    if (!SemanticVersion::parse(read.version) || read.url.isEmpty() || read.signature.isEmpty())
        return std::nullopt;
    return read;
}

std::optional<UpdateManifest> UpdateManifest::read(const QByteArray &json, const QString &platform)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Malformed JSON, or a document whose root is an array, gives no manifest rather than an empty
    // one.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return read(document.object(), platform);
}

QString runningPlatformKey()
{
#ifdef Q_OS_WIN
    const QString system = QStringLiteral("windows");
#else
    const QString system = QSysInfo::kernelType();
#endif
    // For example "linux" and "x86_64" give "linux-x86_64". The architecture is the one the
    // program was built for.
    return system + QLatin1Char('-') + QSysInfo::buildCpuArchitecture();
}

} // namespace tamrik
