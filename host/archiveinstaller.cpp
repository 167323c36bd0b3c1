/*
 * Installs a Linux update from a gzip tar archive. install checks the package name and the
 * installed folder's marker, then writes the archive to a temporary file beside that folder. The
 * tar program unpacks it into a temporary folder, also beside it, and install checks that this
 * folder holds an executable program and the marker. exchange then swaps the new folder with the
 * installed one. Failures are reported through failUpdate, and the temporary file and folder
 * objects delete what is left when install returns.
 */
#include "host/archiveinstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

namespace tamrik {

namespace {

// Two minutes for tar to finish; after that the unpack counts as failed.
constexpr int kUnpackTimeoutMs = 120'000;

void unpack(const QString &archive, const QString &into)
{
    QProcess tar;
    // --no-same-owner leaves unpacked files owned by the running user rather than by the owners
    // recorded in the archive.
    tar.start(QStringLiteral("tar"),
              {QStringLiteral("--extract"),
               QStringLiteral("--gzip"),
               QStringLiteral("--no-same-owner"),
               QStringLiteral("--file"),
               archive,
               QStringLiteral("--directory"),
               into});
    // A timeout, a crash and a nonzero exit all fail, with tar's trimmed error output in the
    // message.
    if (!tar.waitForFinished(kUnpackTimeoutMs) || tar.exitStatus() != QProcess::NormalExit
        || tar.exitCode() != 0)
        failUpdate(QStringLiteral("the package could not be unpacked: ")
                   + QString::fromLocal8Bit(tar.readAllStandardError()).trimmed());
}

// Swaps the two folders in one step where the file system can, else in two renames.
void exchange(const QString &incoming, const QString &installed)
{
    const QByteArray from = QFile::encodeName(incoming);
    const QByteArray to = QFile::encodeName(installed);
    // RENAME_EXCHANGE swaps both paths atomically, so neither name is ever missing; both paths
    // must already exist.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return;
    // Only a kernel or file system that lacks the exchange (EINVAL, ENOSYS) falls back to renames;
    // any other error stops the update.
    if (errno != EINVAL && errno != ENOSYS)
        failUpdate(QStringLiteral("the new program could not be swapped in: ")
                   + QString::fromLocal8Bit(std::strerror(errno)));
    // Fallback in three steps: move the installed folder to "<installed>.previous", move the new
    // folder into its name, then move the old folder to the incoming path. A failed second step
    // moves the old folder back.
    const QByteArray aside = to + ".previous";
    if (::rename(to.constData(), aside.constData()) != 0)
        failUpdate(QStringLiteral("the installed program could not be moved aside"));
    if (::rename(from.constData(), to.constData()) != 0) {
        ::rename(aside.constData(), to.constData());
        failUpdate(QStringLiteral("the new program could not be moved in"));
    }
    // If the old folder cannot take the incoming path, it is deleted here instead.
    if (::rename(aside.constData(), from.constData()) != 0)
        QDir(QFile::decodeName(aside)).removeRecursively();
}

} // namespace

// cleanPath drops a trailing separator, which would otherwise put the ".update-" names inside the
// folder rather than beside it.
ArchiveInstaller::ArchiveInstaller(QString installDir, QString programName)
    : m_installDir(QDir::cleanPath(std::move(installDir)))
    , m_programName(std::move(programName))
{}

void ArchiveInstaller::install(const QByteArray &package, const QString &packageName)
{
    if (!packageName.endsWith(QStringLiteral(".tar.gz")))
        failUpdate(QStringLiteral("not an archive package: ") + packageName);
    const QFileInfo installed(m_installDir);
    if (!installed.isDir())
        failUpdate(QStringLiteral("the installed program's folder is missing: ") + m_installDir);
    // The marker must already be in the installed folder, so a folder without it is never
    // replaced.
    if (!QFileInfo::exists(QDir(m_installDir).filePath(kFolderMarker)))
        failUpdate(QStringLiteral("the program's folder is not its own to replace: ")
                   + m_installDir);
    // Beside the installed folder, so that the swap stays on one file system.
    const QString besideTemplate = installed.absoluteFilePath() + QStringLiteral(".update-XXXXXX");
    // The file and the folder share one template; XXXXXX becomes random characters, which keeps
    // their names apart. Example: /opt/tamrik gives names like /opt/tamrik.update-a1B2c3.
    QTemporaryFile archive(besideTemplate);
    // A short write or a failed flush would leave tar reading a partial archive.
    if (!archive.open() || archive.write(package) != package.size() || !archive.flush())
        failUpdate(QStringLiteral("the package could not be written beside the program"));
    QTemporaryDir incoming(besideTemplate);
    if (!incoming.isValid())
        failUpdate(QStringLiteral("no folder could be made beside the program"));
    unpack(archive.fileName(), incoming.path());
    const QFileInfo program(QDir(incoming.path()).filePath(m_programName));
    if (!program.isFile() || !program.isExecutable())
        failUpdate(QStringLiteral("the package holds no program named ") + m_programName);
    if (!QFileInfo::exists(QDir(incoming.path()).filePath(kFolderMarker)))
        failUpdate(QStringLiteral("the package is not a program folder"));
    // The new folder takes the installed folder's permissions, since a temporary folder is made
    // readable only by its owner.
    QFile::setPermissions(incoming.path(), installed.permissions());
    exchange(incoming.path(), installed.absoluteFilePath());
    // incoming now names the old program's folder, which QTemporaryDir removes.
}

} // namespace tamrik
