/*
 * Runs end-to-end tests of updating the installed program. A live server or a scripted server
 * publishes a manifest and a minisign-signed package, and a Rig wires the host's updater, archive
 * installer, diagnostic log and UpdateController to an UpdatePrompt whose dialog the tests drive
 * by button text. Each test publishes what the server should offer, builds a fresh Rig running
 * version 1.0.7, and starts a check. It then follows the dialog's title, text and buttons through
 * offer, download, install and the restart callback. The server, key pair and new package are made
 * once in initTestCase and shared, and publish rewrites latest.json so each test sees only the
 * version it published.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>

#include "core/errors/diagnosticlog.h"
#include "core/frame/updatedialog.h"
#include "core/frame/updateprompt.h"
#include "core/ui/progressline.h"
#include "core/updates/updatecontroller.h"
#include "host/archiveinstaller.h"
#include "host/hostupdater.h"
#include "host/updatemanifest.h"
#include "tests/host/updatekit.h"
#include "tests/support/liveserver.h"
#include "tests/support/scriptedserver.h"

using namespace tamrik;
using namespace tamrik::test;
using namespace std::chrono_literals;

namespace {

// The two program texts differ only in their version, so reading the installed folder's executable
// tells whether the swap happened.
const QByteArray kOldProgram = "TAMRIK 1.0.7 program";
const QByteArray kNewProgram = "TAMRIK 1.0.8 program";
const QString kNotes = QStringLiteral("Receipts print faster.\nThe stock screen shows batches.");
const QString kInstallFailed = QStringLiteral("The update could not be installed.");
// A loopback port where nothing listens.
const QUrl kDownEndpoint(QStringLiteral("http://127.0.0.1:1/updates/latest.json"));

// For example, version 1.0.8 gives a name ending in 1.0.8-linux-x86_64.tar.gz. publish stores the
// package under that name, and the manifest's url points at it.
QString packageName(const QString &version)
{
    return QStringLiteral("tamrik-%1-linux-x86_64.tar.gz").arg(version);
}

// Builds the manifest JSON the updater reads: version, notes and a platforms map holding one entry
// under runningPlatformKey, so the running host finds its own package. The signature file's raw
// bytes are Base64-encoded into the entry's signature text.
QByteArray manifest(const QString &version, const QString &url, const QByteArray &signature)
{
    const QJsonObject entry{{"url", url}, {"signature", QString::fromLatin1(signature.toBase64())}};
    return QJsonDocument(QJsonObject{{"version", version},
                                     {"notes", kNotes},
                                     {"pub_date", "2026-12-01T09:00:00Z"},
                                     {"platforms", QJsonObject{{runningPlatformKey(), entry}}}})
        .toJson();
}

// Replaces the third line of a minisign signature file, the trusted comment, without signing
// again, so the global signature that covers that comment no longer matches. The signature must
// have at least three lines, or lines[2] is out of range.
QByteArray withTrustedComment(const QByteArray &signature, const QByteArray &comment)
{
    QList<QByteArray> lines = signature.split('\n');
    lines[2] = QByteArrayLiteral("trusted comment: ") + comment;
    return lines.join('\n');
}

// The installed program in a folder of its own, the host's updater over it with the test's
// public key, and the screens' side of updates with its dialog in a window.
class Rig
{
public:
    // Members are built in declaration order, which this list follows: folder needs root's path,
    // installer needs folder, updater needs installer, and controller needs updater and log. The
    // restart callback counts calls and records the dialog's progress caption at that moment. It
    // reads prompt, which is set only in the constructor body, so the callback must not run before
    // construction ends.
    Rig(const QString &publicKey, const QList<QUrl> &endpoints, UpdateSchedule schedule = {})
        : folder(writeProgramFolder(root.path(), QStringLiteral("tamrik"), kOldProgram))
        , installer(folder, QStringLiteral("tamrik"))
        , log(root.filePath(QStringLiteral("tamrik.log")))
        , updater({.endpoints = endpoints,
                   .publicKey = publicKey,
                   .platform = runningPlatformKey(),
                   .runningVersion = QStringLiteral("1.0.7")},
                  installer,
                  [this] {
                      ++restarts;
                      captionAtRestart = dialog()->progressCaption()->text();
                  })
        , controller(updater, &log, schedule)
    {
        // The window is shown so that the dialog's buttons can report isVisible, which button()
        // filters on.
        window.resize(1024, 768);
        prompt = new UpdatePrompt(controller, window);
        window.show();
    }

    UpdateDialog *dialog() const { return prompt->dialog(); }
    bool dialogOpen() const { return dialog() != nullptr && dialog()->isOpen(); }
    // Returns empty while no dialog is open, so QTRY_COMPARE on the title can poll before the
    // dialog exists.
    QString title() const { return dialogOpen() ? dialog()->title() : QString(); }
    // Unlike title, this assumes a dialog exists.
    QString text() const { return dialog()->text()->text(); }
    // Only visible buttons count, so a hidden button with the same text is skipped. Returns null
    // when nothing matches.
    QPushButton *button(const QString &text) const
    {
        for (QPushButton *button : dialog()->findChildren<QPushButton *>()) {
            if (button->isVisible() && button->text() == text)
                return button;
        }
        return nullptr;
    }
    void press(const QString &text) const
    {
        // Reports the button's text as the failure message when the button is missing or disabled,
        // instead of clicking nothing.
        QPushButton *pressed = button(text);
        QVERIFY2(pressed != nullptr && pressed->isEnabled(), qPrintable(text));
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    QByteArray logText() const
    {
        // Returns empty until the log file has been written, so QTRY_VERIFY can poll it.
        QFile file(log.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString folder;
    ArchiveInstaller installer;
    int restarts = 0;
    QString captionAtRestart;
    DiagnosticLog log;
    HostUpdater updater;
    UpdateController controller;
    QWidget window;
    UpdatePrompt *prompt = nullptr;
};

} // namespace

class TestUpdates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void quietCheckAfterStartOffersAndInstalls();
    void refusedPackagesAreNeverInstalled_data();
    void refusedPackagesAreNeverInstalled();
    void firstEndpointDownSecondAnswers();
    void unreachableServer();
    void versionThatIsNotNewerIsNeverOffered_data();
    void versionThatIsNotNewerIsNeverOffered();
    void progressFollowsTheDownload_data();
    void progressFollowsTheDownload();
    void laterKeepsTheOfferQuietAtLaterChecks();

private:
    // Puts the package and a manifest naming it in the server's updates folder.
    void publish(const QString &version, const QByteArray &package, const QByteArray &signature);
    QUrl endpoint() const { return QUrl(m_server->baseUrl() + "/updates/latest.json"); }

    QTemporaryDir m_updates;
    std::unique_ptr<LiveServer> m_server;
    std::unique_ptr<MinisignKit> m_kit;
    QByteArray m_package;
};

// Runs once for the whole class. The live server serves the updates folder, and every test shares
// the key pair and the new package.
void TestUpdates::initTestCase()
{
    m_server = std::make_unique<LiveServer>(
        QStringList{QStringLiteral("--updates-dir"), m_updates.path()});
    m_kit = std::make_unique<MinisignKit>();
    m_package = programPackage(kNewProgram);
}

void TestUpdates::publish(const QString &version,
                          const QByteArray &package,
                          const QByteArray &signature)
{
    // latest.json is overwritten on every call, so only the last published version is offered.
    const QString name = packageName(version);
    QFile packageFile(QDir(m_updates.path()).filePath(name));
    QVERIFY(packageFile.open(QIODevice::WriteOnly));
    packageFile.write(package);
    QFile manifestFile(QDir(m_updates.path()).filePath(QStringLiteral("latest.json")));
    QVERIFY(manifestFile.open(QIODevice::WriteOnly));
    manifestFile.write(manifest(version, m_server->baseUrl() + "/updates/" + name, signature));
}

// The dialog opens by itself at the quiet check about 4 s after start; installing swaps the new
// program in and asks for the restart.
void TestUpdates::quietCheckAfterStartOffersAndInstalls()
{
    publish(QStringLiteral("1.0.8"), m_package, m_kit->sign(m_package));
    Rig rig(m_kit->publicKeyBase64(), {endpoint()});
    // Timing starts just before startSchedule, so the elapsed time covers the first check's delay;
    // 3,800 ms is 95 % of the 4 s delay.
    QElapsedTimer sinceStart;
    sinceStart.start();
    rig.controller.startSchedule();
    QTRY_VERIFY_WITH_TIMEOUT(rig.dialogOpen(), 15'000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY(sinceStart.elapsed() >= 3'800);

    QCOMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));
    QCOMPARE(rig.text(),
             QStringLiteral("You have 1.0.7. Installing downloads the new version and restarts "
                            "TAMRIK. Finish anything you are typing first."));
    QCOMPARE(rig.dialog()->notes()->text(), kNotes);
    QVERIFY(rig.dialog()->notes()->isVisible());
    QVERIFY(rig.button(QStringLiteral("Later")) != nullptr);
    QCOMPARE(rig.controller.knownUpdate()->version, QStringLiteral("1.0.8"));

    // Installing runs through to the restart callback, and the caption captured there shows the
    // dialog had moved to installing before the restart.
    rig.press(QStringLiteral("Install and restart"));
    QTRY_COMPARE(rig.restarts, 1);
    QCOMPARE(rig.captionAtRestart, QStringLiteral("Installing… TAMRIK will restart."));
    // The new program replaced the old one in place. The pattern match on the root then shows that
    // no other entry starting with the folder's name is left beside it.
    QCOMPARE(programText(rig.folder), kNewProgram);
    QCOMPARE(QDir(rig.root.path()).entryList({QStringLiteral("tamrik*")}, QDir::AllEntries),
             QStringList{QStringLiteral("tamrik")});
}

void TestUpdates::refusedPackagesAreNeverInstalled_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("otherKey");

    const QByteArray signature = m_kit->sign(m_package);
    QByteArray tampered = m_package;
    // Flips the lowest bit of the last byte, so the package no longer matches a signature made
    // over the original.
    tampered[tampered.size() - 1] = char(tampered.at(tampered.size() - 1) ^ 0x01);
    QTest::addRow("tampered package") << tampered << signature << false;
    // The package is signed with the shared key while the Rig trusts a second key pair.
    QTest::addRow("built with another key") << m_package << signature << true;
    QTest::addRow("edited trusted comment")
        << m_package << withTrustedComment(signature, "TAMRIK 1.0.8 checked") << false;
}

void TestUpdates::refusedPackagesAreNeverInstalled()
{
    QFETCH(QByteArray, package);
    QFETCH(QByteArray, signature);
    QFETCH(bool, otherKey);
    publish(QStringLiteral("1.0.8"), package, signature);
    const MinisignKit other;
    // A second, unrelated key pair; only the otherKey row uses it.
    Rig rig(otherKey ? other.publicKeyBase64() : m_kit->publicKeyBase64(), {endpoint()});

    rig.controller.checkOnRequest();
    // The offer still appears for every row. The refusal shows up at install, with the same
    // failure text, no restart and the old program left in place.
    QTRY_COMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));
    rig.press(QStringLiteral("Install and restart"));
    QTRY_COMPARE(rig.title(), QStringLiteral("Update not available right now"));
    QCOMPARE(rig.text(), kInstallFailed);
    QVERIFY(rig.button(QStringLiteral("Close")) != nullptr);
    QVERIFY(rig.button(QStringLiteral("Try again")) != nullptr);
    QCOMPARE(rig.restarts, 0);
    QCOMPARE(programText(rig.folder), kOldProgram);
}

void TestUpdates::firstEndpointDownSecondAnswers()
{
    publish(QStringLiteral("1.0.8"), m_package, m_kit->sign(m_package));
    // Endpoints are tried in the given order. The first refuses the connection, and the check
    // still finds the offer at the second.
    Rig rig(m_kit->publicKeyBase64(), {kDownEndpoint, endpoint()});
    // Even a quiet check opens the dialog when it finds a newer version.
    rig.controller.check(false);
    QTRY_COMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));
}

void TestUpdates::unreachableServer()
{
    Rig rig(m_kit->publicKeyBase64(), {kDownEndpoint});
    // A quiet check stays silent.
    rig.controller.check(false);
    // The quiet failure reaches only the log, and the dialog must stay closed.
    QTRY_VERIFY(rig.logText().contains("Update check failed"));
    QVERIFY(!rig.dialogOpen());

    rig.controller.checkOnRequest();
    // Checked without waiting, because checkOnRequest opens the dialog in its checking state at
    // once.
    QCOMPARE(rig.title(), QStringLiteral("Checking for updates…"));
    QCOMPARE(rig.text(), QStringLiteral("TAMRIK 1.0.7 is installed."));
    QTRY_COMPARE(rig.title(), QStringLiteral("Update not available right now"));
    QCOMPARE(
        rig.text(),
        QStringLiteral("Could not reach the update server. Check the connection and try again."));
    // "Try again" checks once more, and the server is still down.
    rig.press(QStringLiteral("Try again"));
    QCOMPARE(rig.title(), QStringLiteral("Checking for updates…"));
    QTRY_COMPARE(rig.title(), QStringLiteral("Update not available right now"));
    rig.press(QStringLiteral("Close"));
    QVERIFY(!rig.dialogOpen());
    // Closing after a failure brings the controller back to Idle.
    QCOMPARE(rig.controller.status().state, UpdateStatus::State::Idle);
}

void TestUpdates::versionThatIsNotNewerIsNeverOffered_data()
{
    QTest::addColumn<QString>("version");
    QTest::addRow("the running version") << QStringLiteral("1.0.7");
    QTest::addRow("an older version") << QStringLiteral("1.0.6");
}

void TestUpdates::versionThatIsNotNewerIsNeverOffered()
{
    QFETCH(QString, version);
    publish(version, m_package, m_kit->sign(m_package));
    Rig rig(m_kit->publicKeyBase64(), {endpoint()});
    // The end of the quiet check shows up as one statusChanged signal. After it, neither a dialog
    // nor a known update may exist.
    QSignalSpy spy(&rig.controller, &UpdateController::statusChanged);
    rig.controller.check(false);
    QTRY_COMPARE(spy.count(), 1);
    QVERIFY(!rig.dialogOpen());
    QVERIFY(!rig.controller.knownUpdate());

    // Asking directly reports "up to date" instead of staying silent.
    rig.controller.checkOnRequest();
    QTRY_COMPARE(rig.title(), QStringLiteral("You are up to date"));
    QCOMPARE(rig.text(), QStringLiteral("TAMRIK 1.0.7 is the latest version."));
    rig.press(QStringLiteral("OK"));
    QVERIFY(!rig.dialogOpen());
}

void TestUpdates::progressFollowsTheDownload_data()
{
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<QString>("halfWay");
    QTest::addColumn<int>("filled");
    QTest::addColumn<QString>("atTheEnd");
    // With a length, half the bytes gives 50 % and the caption reaches installing before the
    // restart. Without a length, the caption carries no percentage and is still the downloading
    // text when the restart comes.
    QTest::addRow("length given") << true << QStringLiteral("Downloading… 50%") << 50
                                  << QStringLiteral("Installing… TAMRIK will restart.");
    QTest::addRow("no length") << false << QStringLiteral("Downloading…") << 35
                               << QStringLiteral("Downloading…");
}

// The package comes in two halves, the second once the test has looked at the dialog.
void TestUpdates::progressFollowsTheDownload()
{
    QFETCH(bool, withLength);
    QFETCH(QString, halfWay);
    QFETCH(int, filled);
    QFETCH(QString, atTheEnd);
    ScriptedServer server;
    // The package answer stops after half its bytes until releaseHeld is called. withoutLength
    // drops the length, so the updater cannot work out a percentage.
    CannedAnswer package(200, m_package);
    package.contentType = "application/octet-stream";
    package.holdAt = m_package.size() / 2;
    package.withoutLength = !withLength;
    server.on("GET", "/updates/package.tar.gz", package);
    server.on("GET",
              "/updates/latest.json",
              CannedAnswer(200,
                           manifest(QStringLiteral("1.0.8"),
                                    server.baseUrl() + "/updates/package.tar.gz",
                                    m_kit->sign(m_package))));
    Rig rig(m_kit->publicKeyBase64(), {QUrl(server.baseUrl() + "/updates/latest.json")});
    rig.controller.checkOnRequest();
    QTRY_COMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));

    rig.press(QStringLiteral("Install and restart"));
    QTRY_COMPARE(rig.dialog()->progressCaption()->text(), halfWay);
    QCOMPARE(rig.dialog()->progress()->filledPercent(), filled);
    QVERIFY(rig.dialog()->progress()->isVisible());
    QCOMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));
    // During the download both buttons stay but are disabled, the install button reads
    // Installing…, and the title does not change.
    QVERIFY(!rig.button(QStringLiteral("Later"))->isEnabled());
    QVERIFY(!rig.button(QStringLiteral("Installing…"))->isEnabled());
    // It cannot be closed while installing.
    QVERIFY(!rig.dialog()->findChild<QToolButton *>()->isVisible());
    // Neither Escape nor the controller's close may end the dialog while installing.
    QTest::keyClick(rig.dialog(), Qt::Key_Escape);
    rig.controller.close();
    QVERIFY(rig.dialogOpen());

    // Sends the second half, after which the install runs to the restart callback.
    server.releaseHeld();
    QTRY_COMPARE(rig.restarts, 1);
    QCOMPARE(rig.captionAtRestart, atTheEnd);
    QCOMPARE(programText(rig.folder), kNewProgram);
}

// After "Later" the checks every few hours keep quiet about the version already announced.
void TestUpdates::laterKeepsTheOfferQuietAtLaterChecks()
{
    ScriptedServer server;
    server.on("GET",
              "/updates/latest.json",
              CannedAnswer(200,
                           manifest(QStringLiteral("1.0.8"),
                                    server.baseUrl() + "/updates/package.tar.gz",
                                    m_kit->sign(m_package))));
    // The first check runs at once and then every 50 ms, so several checks follow in quick
    // succession.
    Rig rig(m_kit->publicKeyBase64(),
            {QUrl(server.baseUrl() + "/updates/latest.json")},
            {.firstCheck = 0ms, .every = 50ms});
    rig.controller.startSchedule();
    QTRY_VERIFY(rig.dialogOpen());
    rig.press(QStringLiteral("Later"));
    QVERIFY(!rig.dialogOpen());

    // Counts manifest fetches after Later and waits for at least three more. None of them may
    // reopen the dialog.
    const int checksSoFar = server.count("GET", "/updates/latest.json");
    QTRY_VERIFY(server.count("GET", "/updates/latest.json") >= checksSoFar + 3);
    QVERIFY(!rig.dialogOpen());
    // The update stays known after Later, and openKnownUpdate shows it again at once without a
    // check.
    QCOMPARE(rig.controller.knownUpdate()->version, QStringLiteral("1.0.8"));

    rig.controller.openKnownUpdate();
    QCOMPARE(rig.title(), QStringLiteral("Version 1.0.8 is ready"));
}

QTEST_MAIN(TestUpdates)
#include "tst_updates.moc"
