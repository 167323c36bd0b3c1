/*
 * Builds the Debian packages from the built tree with cpack, unpacks them into a temporary folder,
 * and checks their files, links, control fields and postinst. It then starts the unpacked server
 * and client. initTestCase must succeed first: it reads the version, runs cpack, extracts both
 * packages' contents into one root/ tree and extracts their control data into control/<package>.
 * Every later case reads those folders through root() and control(), and writes only into paths of
 * its own in the same temporary folder.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Two minutes. It limits each process run and each wait for server output or a network reply.
constexpr int kWaitMs = 120000;

QString fromEnvironment(const char *name)
{
    // Gives an empty string when the variable is unset.
    return qEnvironmentVariable(name);
}

// Runs a program to its end; gives its standard output, or none (with what it said in the
// test's log) when it failed.
std::optional<QByteArray> run(const QString &program,
                              const QStringList &arguments,
                              const QProcessEnvironment &environment
                              = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A program that fails to start also lands in the failure branch, because waitForFinished then
    // returns false.
    const bool finished = process.waitForFinished(kWaitMs);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The process is killed and reaped so a hung program does not outlive the test. Its
        // standard error is then logged together with the command line.
        process.kill();
        process.waitForFinished();
        qWarning("%s %s said: %s",
                 qPrintable(program),
                 qPrintable(arguments.join(u' ')),
                 process.readAllStandardError().constData());
        return std::nullopt;
    }
    // Only standard output is returned; on success, standard error is dropped.
    return process.readAllStandardOutput();
}

// Reads the process's error output until the pattern matches it or the process ends.
QRegularExpressionMatch waitToSay(QProcess &process, const QRegularExpression &pattern)
{
    QString said;
    QDeadlineTimer deadline(kWaitMs);
    // Polls in 100 ms steps until the deadline passes or the process stops running.
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        said += QString::fromUtf8(process.readAllStandardError());
        // The pattern runs over everything said so far, so a line split across two reads still
        // matches.
        const QRegularExpressionMatch match = pattern.match(said);
        if (match.hasMatch())
            return match;
    }
    // On failure, the whole error output is logged and an empty match is returned, whose
    // hasMatch() is false.
    qWarning("%s", qPrintable(said));
    return {};
}

// One field of a control file; continuation lines are joined.
QString controlField(const QString &control, const QString &name)
{
    // Multiline mode anchors ^ and $ at each line. The group takes the rest of the field's line
    // plus any following lines that begin with a space, newlines included. The name goes into the
    // pattern as it is, and an absent field captures an empty string.
    const QRegularExpression field(QStringLiteral("^%1: (.*(?:\\n .*)*)$").arg(name),
                                   QRegularExpression::MultilineOption);
    return field.match(control).captured(1);
}

} // namespace

// The two Debian packages as a company installs them: made by cpack from the built tree,
// unpacked, and the programs in them started.
class TestPackages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filesAreLaidOut_data();
    void filesAreLaidOut();
    void linksReachTheVersionFolder();
    void dependsComeFromTheLibraries_data();
    void dependsComeFromTheLibraries();
    void configFileIsKept();
    void installingMakesTheSystemUser();
    void unpackedServerServesFromItsConfigFile();
    void unpackedClientShowsSignIn();

private:
    QString root(const QString &path) const
    {
        // Paths are relative to the unpacked tree. An empty path gives the root folder itself,
        // which is where dpkg-deb -x unpacks.
        return m_dir.filePath(QStringLiteral("root/") + path);
    }
    QString control(const QString &package) const;

    // Holds the unpacked tree, the control data and every file the cases write. It is removed
    // along with the test object.
    QTemporaryDir m_dir;
    QString m_version;
};

void TestPackages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_version = fromEnvironment("TAMRIK_VERSION");
    QVERIFY(!m_version.isEmpty());
    const QString out = m_dir.filePath(QStringLiteral("out"));
    // cpack writes the .deb files into out. If initTestCase fails here, every case is skipped.
    QVERIFY(run(fromEnvironment("TAMRIK_CPACK"),
                {QStringLiteral("-G"),
                 QStringLiteral("DEB"),
                 QStringLiteral("-B"),
                 out,
                 QStringLiteral("--config"),
                 fromEnvironment("TAMRIK_CPACK_CONFIG")}));
    for (const QString &package : {QStringLiteral("tamrik"), QStringLiteral("tamrik-server")}) {
        const QString deb
            = QDir(out).filePath(QStringLiteral("%1_%2_amd64.deb").arg(package, m_version));
        QVERIFY2(QFileInfo::exists(deb), qPrintable(deb));
        // Both packages unpack into the same root, so later cases see them as if they were
        // installed together.
        QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root(QString())}));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("control"))));
        // dpkg-deb -e writes the control file, conffiles and maintainer scripts into
        // control/<package>.
        QVERIFY(
            run(QStringLiteral("dpkg-deb"),
                {QStringLiteral("-e"), deb, m_dir.filePath(QStringLiteral("control/") + package)}));
    }
}

QString TestPackages::control(const QString &package) const
{
    QFile file(m_dir.filePath(QStringLiteral("control/%1/control").arg(package)));
    // An unreadable control file gives empty text, so every field read from it is empty and the
    // comparisons fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestPackages::filesAreLaidOut_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    // Only the client sits in a versioned folder, marked by %1; the other paths are fixed.
    QTest::addRow("client program") << "opt/tamrik/%1/tamrik" << true;
    QTest::addRow("desktop entry") << "usr/share/applications/tamrik.desktop" << false;
    QTest::addRow("icon") << "usr/share/icons/hicolor/scalable/apps/tamrik.svg" << false;
    QTest::addRow("server program") << "usr/bin/tamrik-server" << true;
    QTest::addRow("service unit") << "lib/systemd/system/tamrik-server.service" << false;
    QTest::addRow("server options") << "etc/tamrik-server/tamrik-server.conf" << false;
}

void TestPackages::filesAreLaidOut()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    // A path with a % placeholder has the version put in; any other path is used as it is.
    const QFileInfo file(root(path.contains(u'%') ? path.arg(m_version) : path));
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    // Both directions are checked: programs must be executable and data files must not be.
    QCOMPARE(file.isExecutable(), executable);
}

// The updater swaps /opt/tamrik/current; the launcher and the desktop entry go through it.
void TestPackages::linksReachTheVersionFolder()
{
    // symLinkTarget gives an absolute path. Matching root(...) shows that the link is relative,
    // pointing at the version folder beside it.
    QCOMPARE(QFile::symLinkTarget(root(QStringLiteral("opt/tamrik/current"))),
             root(QStringLiteral("opt/tamrik/") + m_version));
    // This link instead holds the absolute installed path, which resolves only once the package is
    // installed.
    QCOMPARE(QFileInfo(root(QStringLiteral("usr/bin/tamrik"))).symLinkTarget(),
             QStringLiteral("/opt/tamrik/current/tamrik"));
    QFile entry(root(QStringLiteral("usr/share/applications/tamrik.desktop")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The surrounding newlines make each check match a whole line, so a longer value on the same
    // line would fail.
    QVERIFY(text.contains("\nExec=tamrik\n"));
    QVERIFY(text.contains("\nIcon=tamrik\n"));
}

void TestPackages::dependsComeFromTheLibraries_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QStringList>("needs");
    // A "(>= …)" version is what the shared-library scan writes; the plain names are ours.
    QTest::addRow("client") << "tamrik"
                            << QStringList{"libc6 (>=",
                                           "libqt6widgets6 (>=",
                                           "libqt6network6 (>=",
                                           "libqt6keychain1 (>=",
                                           "qt6-qpa-plugins",
                                           "libsecret-1-0"};
    // Besides its libraries, the server needs Qt's SQLite driver and adduser, which its postinst
    // calls.
    QTest::addRow("server") << "tamrik-server"
                            << QStringList{"libc6 (>=",
                                           "libqt6sql6 (>=",
                                           "libsodium23 (>=",
                                           "libcurl4 (>=",
                                           "libqt6sql6-sqlite",
                                           "adduser"};
}

void TestPackages::dependsComeFromTheLibraries()
{
    QFETCH(QString, package);
    QFETCH(QStringList, needs);
    const QString text = control(package);
    // Package and Version must match exactly, while Depends is searched for each needed entry as a
    // substring.
    QCOMPARE(controlField(text, QStringLiteral("Package")), package);
    QCOMPARE(controlField(text, QStringLiteral("Version")), m_version);
    const QString depends = controlField(text, QStringLiteral("Depends"));
    for (const QString &need : needs)
        QVERIFY2(depends.contains(need), qPrintable(need + QStringLiteral(" in ") + depends));
}

void TestPackages::configFileIsKept()
{
    QFile conffiles(m_dir.filePath(QStringLiteral("control/tamrik-server/conffiles")));
    QVERIFY(conffiles.open(QIODevice::ReadOnly));
    // conffiles must list exactly this one path, so dpkg keeps local edits to the server options
    // across upgrades.
    QCOMPARE(conffiles.readAll().trimmed(), QByteArray("/etc/tamrik-server/tamrik-server.conf"));
}

// The server's postinst runs with stand-ins for the commands it calls, which write down how they
// were called: a computer without the user gets it, and the books' folder becomes its own.
void TestPackages::installingMakesTheSystemUser()
{
    const QString bin = m_dir.filePath(QStringLiteral("stand-ins"));
    const QString calls = m_dir.filePath(QStringLiteral("calls.txt"));
    QVERIFY(QDir().mkpath(bin));
    for (const char *command : {"adduser", "chown", "chgrp", "chmod", "mkdir", "systemctl"}) {
        QFile standIn(QDir(bin).filePath(QString::fromLatin1(command)));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        // Each script appends its command name and arguments to calls.txt and exits with success,
        // so the log records every call in order and nothing on the system changes.
        standIn.write(QByteArray("#!/bin/sh\necho \"") + command + " $*\" >> \"" + calls.toUtf8()
                      + "\"\n");
        standIn.close();
        // Without the owner's execute bit, the shell could not run the script when it finds it
        // through PATH.
        standIn.setPermissions(standIn.permissions() | QFile::ExeOwner);
    }
    // getent finds nobody, as on a computer where the package was never installed.
    QFile getent(QDir(bin).filePath(QStringLiteral("getent")));
    QVERIFY(getent.open(QIODevice::WriteOnly));
    // Exit status 2 is getent's answer for a key it did not find, so postinst sees no such user.
    getent.write("#!/bin/sh\nexit 2\n");
    getent.close();
    getent.setPermissions(getent.permissions() | QFile::ExeOwner);

    // The environment is a fresh one holding only PATH, so every command postinst looks up in PATH
    // resolves to the scripts above.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), bin);
    // The script runs through /bin/sh with the configure argument that dpkg passes when
    // installing.
    QVERIFY(run(QStringLiteral("/bin/sh"),
                {m_dir.filePath(QStringLiteral("control/tamrik-server/postinst")),
                 QStringLiteral("configure")},
                environment));
    QFile log(calls);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // True when any logged call starts with the given text, so any trailing arguments are
    // accepted.
    const auto called = [&lines](const QString &start) {
        return std::any_of(lines.cbegin(), lines.cend(), [&start](const QString &line) {
            return line.startsWith(start);
        });
    };
    QVERIFY2(called(QStringLiteral("adduser --system --group")), qPrintable(lines.join(u'\n')));
    // The user must be made before anything else runs, and the last argument of that call is the
    // user's name.
    QVERIFY(lines.first().startsWith(QStringLiteral("adduser")));
    QVERIFY(lines.first().endsWith(QStringLiteral(" tamrik-server")));
    // After that, the data folder is handed to that user and group and closed to others with mode
    // 0750.
    QVERIFY(called(QStringLiteral("chown tamrik-server:tamrik-server /var/lib/tamrik-server")));
    QVERIFY(called(QStringLiteral("chmod 0750 /var/lib/tamrik-server")));
}

void TestPackages::unpackedServerServesFromItsConfigFile()
{
    // The shipped options with this test's folder and a free port in place of the system's.
    QFile shipped(root(QStringLiteral("etc/tamrik-server/tamrik-server.conf")));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QString options = QString::fromUtf8(shipped.readAll());
    const QString books = m_dir.filePath(QStringLiteral("books"));
    // The data path is pointed at the test folder so the running server never touches /var/lib.
    options.replace(QStringLiteral("/var/lib/tamrik-server"), books);
    // Port 0 lets the system choose a free port; the real port is read back from the server's
    // output.
    options.replace(QStringLiteral("listen = 127.0.0.1:8787"),
                    QStringLiteral("listen = 127.0.0.1:0"));
    // Both checks fail if the shipped file no longer contains the text replaced above.
    QVERIFY(options.contains(books));
    QVERIFY(options.contains(QStringLiteral("listen = 127.0.0.1:0")));
    QFile config(m_dir.filePath(QStringLiteral("tamrik-server.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(options.toUtf8());
    config.close();

    QProcess server;
    server.start(root(QStringLiteral("usr/bin/tamrik-server")),
                 {QStringLiteral("--config"), config.fileName()});
    QVERIFY(server.waitForStarted(kWaitMs));
    static const QRegularExpression serving(
        QStringLiteral("Serving on (http://127\\.0\\.0\\.1:\\d+)"));
    // Waits for the announcement on standard error. The captured group is the base URL with the
    // chosen port.
    const QRegularExpressionMatch match = waitToSay(server, serving);
    QVERIFY(match.hasMatch());

    QNetworkAccessManager network;
    QNetworkReply *reply
        = network.get(QNetworkRequest(QUrl(match.captured(1) + QStringLiteral("/auth/me"))));
    // The QTRY_ macro spins the event loop while polling, which the reply needs in order to
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kWaitMs);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    QVERIFY(QJsonDocument::fromJson(reply->readAll()).object().contains(QStringLiteral("code")));
    delete reply;
    // The books went where the file said.
    QVERIFY(QFileInfo::exists(books + QStringLiteral("/tamrik.sqlite")));

    // terminate() asks the server to stop, and the wait confirms that it exits within the limit.
    server.terminate();
    QVERIFY(server.waitForFinished(kWaitMs));
}

void TestPackages::unpackedClientShowsSignIn()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir.filePath(QStringLiteral("home"));
    // The offscreen platform needs no display. The XDG folders keep settings, cache and state
    // inside the test folder rather than the real home.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    QProcess client;
    client.setProcessEnvironment(environment);
    // The client is launched through the current link, which resolves inside the unpacked tree as
    // linksReachTheVersionFolder checks.
    client.start(root(QStringLiteral("opt/tamrik/current/tamrik")),
                 {QStringLiteral("--exit-when-ready")});
    QVERIFY(client.waitForFinished(kWaitMs));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    // With --exit-when-ready, the client must print ready and exit normally with code 0.
    QCOMPARE(client.readAllStandardOutput().trimmed(), QByteArray("ready"));
}

// No QApplication is created; the cases only run processes, read files and make a network request.
QTEST_GUILESS_MAIN(TestPackages)
#include "tst_packages.moc"
