/*
 * Installs an update on Windows by saving the package to a temporary folder and running it to
 * completion. A package named .msi goes through msiexec, and any other name is run itself with
 * /passive. A failure to save or a non-zero exit code is thrown as std::runtime_error. The
 * temporary folder is deleted when install returns, after the installer has finished.
 */
#include "host/windowsinstaller.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace tamrik {

void WindowsInstaller::install(const QByteArray &package, const QString &packageName)
{
    QTemporaryDir folder;
    const QString path = QDir::toNativeSeparators(folder.filePath(packageName));
    QFile file(path);
    // Any failure here throws: a temporary folder that could not be made, a file that would not
    // open, or a short write.
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(package) != package.size())
        throw std::runtime_error("the installer could not be saved");
    // Closed before running, so all bytes are on disk and the file is no longer held open by this
    // process.
    file.close();
    const bool msi = packageName.endsWith(QStringLiteral(".msi"), Qt::CaseInsensitive);
    const QString program = msi ? QStringLiteral("msiexec") : path;
    const QStringList arguments = msi ? QStringList{QStringLiteral("/i"),
                                                    path,
                                                    QStringLiteral("/passive"),
                                                    QStringLiteral("/norestart")}
                                      : QStringList{QStringLiteral("/passive")};
    // Blocks until the installer exits. QProcess::execute also gives negative codes when the
    // program cannot start or crashes, and those fail here too.
    const int exitCode = QProcess::execute(program, arguments);
    if (exitCode != 0)
        throw std::runtime_error("the installer did not finish: exit code "
                                 + std::to_string(exitCode));
}

} // namespace tamrik
