/*
 * Test helpers that shell out to the minisign and tar programs. They make a key pair once per
 * MinisignKit and signature files with it, lay out program folders like an installed program, and
 * pack such folders into gzip tar packages. Every step that can fail ends the test run through
 * qFatal instead of returning an error, so callers never check results.
 */
#include "tests/host/updatekit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "host/archiveinstaller.h"

namespace tamrik::test {

namespace {

constexpr int kToolTimeoutMs = 30'000;

// Closing stdin lets a tool that waits for input see end of file. A start failure, a run longer
// than 30 s, a crash or a nonzero exit all end the run with the tool's error output.
void runTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(kToolTimeoutMs) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), tool.readAllStandardError().constData());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

MinisignKit::MinisignKit()
{
    const QString publicPath = m_dir.filePath(QStringLiteral("key.pub"));
    // -W makes the secret key without a password, so later signing runs without a prompt. The
    // whole public key file's text is kept.
    runTool(QStringLiteral("minisign"),
            {QStringLiteral("-G"),
             QStringLiteral("-W"),
             QStringLiteral("-p"),
             publicPath,
             QStringLiteral("-s"),
             m_dir.filePath(QStringLiteral("key.sec"))});
    m_publicKey = QString::fromUtf8(readFile(publicPath));
}

QByteArray
MinisignKit::sign(const QByteArray &data, bool legacy, const QString &trustedComment) const
{
    // The data is written to a throwaway file and signed there. The signature file is read back
    // whole, and the folder is removed when work goes out of scope.
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("package"));
    const QString signature = file + QStringLiteral(".minisig");
    writeFile(file, data);
    QStringList arguments{QStringLiteral("-S"),
                          QStringLiteral("-s"),
                          m_dir.filePath(QStringLiteral("key.sec")),
                          QStringLiteral("-m"),
                          file,
                          QStringLiteral("-x"),
                          signature,
                          QStringLiteral("-t"),
                          trustedComment};
    // -l asks minisign for the legacy signature form.
    if (legacy)
        arguments.append(QStringLiteral("-l"));
    runTool(QStringLiteral("minisign"), arguments);
    return readFile(signature);
}

QString writeProgramFolder(const QString &dir, const QString &name, const QByteArray &programText)
{
    const QString folder = QDir(dir).filePath(name);
    QDir().mkpath(folder);
    const QString program = QDir(folder).filePath(QStringLiteral("tamrik"));
    writeFile(program, programText);
    // Adds execute permission for owner, group and others on top of the bits the file already has.
    QFile::setPermissions(
        program, QFile::permissions(program) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    writeFile(QDir(folder).filePath(ArchiveInstaller::kFolderMarker), "TAMRIK\n");
    return folder;
}

QByteArray programPackage(const QByteArray &programText, bool withMarker)
{
    QTemporaryDir work;
    const QString folder = writeProgramFolder(work.path(), QStringLiteral("program"), programText);
    // Without the marker, the package holds the executable alone.
    if (!withMarker)
        QFile::remove(QDir(folder).filePath(ArchiveInstaller::kFolderMarker));
    const QString archive = work.filePath(QStringLiteral("package.tar.gz"));
    // Packing "." from inside the folder keeps entries relative, so unpacking yields the
    // executable and marker directly rather than under a program folder. The archive is written
    // outside the folder, so it does not pack itself.
    runTool(QStringLiteral("tar"),
            {QStringLiteral("--create"),
             QStringLiteral("--gzip"),
             QStringLiteral("--file"),
             archive,
             QStringLiteral("--directory"),
             folder,
             QStringLiteral(".")});
    return readFile(archive);
}

QByteArray programText(const QString &folder)
{
    return readFile(QDir(folder).filePath(QStringLiteral("tamrik")));
}

} // namespace tamrik::test
