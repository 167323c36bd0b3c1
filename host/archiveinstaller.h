#pragma once

#include "host/packageinstaller.h"

#include <QString>

namespace tamrik {

// Linux: the package is a gzip tar archive of the program's folder. It is unpacked into a new
// folder beside the installed one, which must then hold the program, and the two folders are
// exchanged in one rename; the old program's folder is removed afterwards. Only a folder that
// holds the marker file is the program's own to replace (never, say, /usr/bin).
class ArchiveInstaller final : public PackageInstaller
{
public:
    static inline const QString kFolderMarker = QStringLiteral("tamrik-program-folder");

    // installDir holds the program; programName is the executable's file name in it.
    ArchiveInstaller(QString installDir, QString programName);

    void install(const QByteArray &package, const QString &packageName) override;

private:
    QString m_installDir;
    QString m_programName;
};

} // namespace tamrik
