/*
 * Checks ArchiveInstaller against a program folder inside a temporary root. A good package must
 * replace the whole folder, and each bad case must throw std::runtime_error while leaving the old
 * 1.0.7 program, and nothing else, in the root. The folder, the packages and the program's text
 * come from the helpers in updatekit.h.
 */
#include "host/archiveinstaller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

#include "tests/host/updatekit.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

const QString kPackageName = QStringLiteral("tamrik-1.0.8-linux-x86_64.tar.gz");

// The folder holds the installed program and nothing else lies beside it.
QStringList besideProgram(const QTemporaryDir &root)
{
    // Hidden entries are listed as well, so a hidden leftover beside the folder also fails the
    // comparison.
    return QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestArchiveInstaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swapsTheNewProgramIn();
    void refusesAndKeepsTheProgram_data();
    void refusesAndKeepsTheProgram();
};

void TestArchiveInstaller::swapsTheNewProgramIn()
{
    QTemporaryDir root;
    const QString folder = writeProgramFolder(root.path(), QStringLiteral("tamrik"), "1.0.7");
    // A file that only the old folder has; if the install merged the new files in, it would still
    // be there.
    QFile leftover(QDir(folder).filePath(QStringLiteral("old-only.txt")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    ArchiveInstaller installer(folder, QStringLiteral("tamrik"));
    installer.install(programPackage("1.0.8"), kPackageName);

    QCOMPARE(programText(folder), QByteArray("1.0.8"));
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("tamrik"))).isExecutable());
    // The whole folder was exchanged, not merged into.
    QVERIFY(!leftover.exists());
    QCOMPARE(besideProgram(root), QStringList{QStringLiteral("tamrik")});
}

void TestArchiveInstaller::refusesAndKeepsTheProgram_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("packageName");
    QTest::addColumn<bool>("installedMarker");
    // Each row breaks one check: bytes that are not gzip, a package name with another extension, a
    // package lacking the folder marker, and an installed folder whose marker has been removed.
    QTest::addRow("not an archive") << QByteArray("MZ not gzip") << kPackageName << true;
    QTest::addRow("an installer of another kind")
        << programPackage("1.0.8") << QStringLiteral("tamrik-1.0.8.msi") << true;
    QTest::addRow("package without the folder marker")
        << programPackage("1.0.8", false) << kPackageName << true;
    QTest::addRow("installed folder is not the program's own")
        << programPackage("1.0.8") << kPackageName << false;
}

void TestArchiveInstaller::refusesAndKeepsTheProgram()
{
    QFETCH(QByteArray, package);
    QFETCH(QString, packageName);
    QFETCH(bool, installedMarker);
    QTemporaryDir root;
    const QString folder = writeProgramFolder(root.path(), QStringLiteral("tamrik"), "1.0.7");
    // Removes the marker from the installed folder, so the installer must refuse a folder it
    // cannot tell is the program's own.
    if (!installedMarker)
        QVERIFY(QFile::remove(QDir(folder).filePath(ArchiveInstaller::kFolderMarker)));

    ArchiveInstaller installer(folder, QStringLiteral("tamrik"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, installer.install(package, packageName));

    // After a refusal the 1.0.7 program is still in place and nothing half-extracted is left
    // beside it.
    QCOMPARE(programText(folder), QByteArray("1.0.7"));
    QCOMPARE(besideProgram(root), QStringList{QStringLiteral("tamrik")});
}

QTEST_GUILESS_MAIN(TestArchiveInstaller)
#include "tst_archiveinstaller.moc"
