/*
 * Exercises the keychain-backed store commands of HostCommands end to end: session and device
 * values are saved, loaded and cleared through runCommand, and each test starts from empty
 * entries. A CommandOutcome reports whether the command finished, its value on success and an
 * error text on failure; succeed() turns any failure into a test failure. The tests pin these
 * rules: saves replace the old value, the two accounts are independent, and clearing twice is
 * fine. Values of up to 1280 UTF-16 code units round-trip exactly. Bad arguments, or an entry that
 * is not text, fail without changing stored data.
 */
#include "host/appidentity.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/keychainstore.h"
#include "keychaintestsupport.h"

#include <QJsonObject>
#include <QTest>

#include <memory>

#include <qt6keychain/keychain.h>

using namespace tamrik;

// Runs against the real Secret Service that scripts/test starts for the suite.
class TestKeychainStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void freshStoreAnswersNull();
    void roundTrip_data();
    void roundTrip();
    void saveReplacesAndAccountsAreSeparate();
    void clearTwice();
    void lengthLimit_data();
    void lengthLimit();
    void saveNeedsTextValue_data();
    void saveNeedsTextValue();
    void entryThatIsNotTextFails();

private:
    QJsonValue succeed(const QString &command, const QJsonObject &arguments = {});

    KeychainStore m_store{kAppIdentifier};
    std::unique_ptr<HardwareProbe> m_probe = makeHardwareProbe();
    // Declared last because it holds references to the store and the probe, which must already be
    // built when it is.
    HostCommands m_commands{m_store, *m_probe};
};

QJsonValue TestKeychainStore::succeed(const QString &command, const QJsonObject &arguments)
{
    const CommandOutcome outcome = runCommand(m_commands, command, arguments);
    if (!outcome.finished || !outcome.value) {
        // Fails the test with the command and its error, then returns Undefined so that a
        // following comparison with null or a string fails as well.
        QTest::qFail(qPrintable(command + " failed: " + outcome.error), __FILE__, __LINE__);
        return QJsonValue::Undefined;
    }
    return *outcome.value;
}

void TestKeychainStore::init()
{
    // session is cleared by command, while the device entry is removed through the store directly.
    QCOMPARE(succeed("session_clear"), QJsonValue());
    QFuture<void> removed = m_store.remove("device");
    // qWaitFor processes events while it waits up to 20 s; waitForFinished then rethrows any
    // exception the removal ended with.
    QVERIFY(QTest::qWaitFor([&] { return removed.isFinished(); }, 20000));
    removed.waitForFinished();
}

void TestKeychainStore::freshStoreAnswersNull()
{
    // Loading an account that was never written gives JSON null, not an error.
    QCOMPARE(succeed("session_load"), QJsonValue());
    QCOMPARE(succeed("device_load"), QJsonValue());
}

void TestKeychainStore::roundTrip_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("value");

    QTest::addRow("session json")
        << "session"
        << R"({"accessToken":"a.b.c","refreshToken":"r-1","expiresAt":"2026-12-15T10:00:00Z"})";
    QTest::addRow("device uuid") << "device"
                                 << "6f1c1f0e-4b7e-4c55-9a57-0d4b8e9b2f10";
    // Leading and trailing spaces and the newline must survive, so nothing is trimmed on either
    // the save or the load.
    QTest::addRow("non-ascii kept exactly") << "session" << QStringLiteral(" GH₵ Kɔfi 😀 \n");
    QTest::addRow("quotes and backslashes") << "device"
                                            << R"(a"b\c'd)";
}

void TestKeychainStore::roundTrip()
{
    QFETCH(QString, command);
    QFETCH(QString, value);

    // A successful save answers null.
    QCOMPARE(succeed(command + "_save", {{"value", value}}), QJsonValue());
    QCOMPARE(succeed(command + "_load"), QJsonValue(value));
}

void TestKeychainStore::saveReplacesAndAccountsAreSeparate()
{
    succeed("session_save", {{"value", "first"}});
    succeed("session_save", {{"value", "second"}});
    QCOMPARE(succeed("session_load"), QJsonValue("second"));
    // Saving one account leaves the other empty.
    QCOMPARE(succeed("device_load"), QJsonValue());

    succeed("device_save", {{"value", "device-id"}});
    QCOMPARE(succeed("session_load"), QJsonValue("second"));
    succeed("session_clear");
    // Clearing session leaves the device value alone.
    QCOMPARE(succeed("device_load"), QJsonValue("device-id"));
}

void TestKeychainStore::clearTwice()
{
    succeed("session_save", {{"value", "token"}});
    QCOMPARE(succeed("session_clear"), QJsonValue());
    // A second clear, on an entry that is already gone, still succeeds.
    QCOMPARE(succeed("session_clear"), QJsonValue());
    QCOMPARE(succeed("session_load"), QJsonValue());
}

void TestKeychainStore::lengthLimit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("saved");

    const QString emoji = QStringLiteral("😀");
    // The limit counts UTF-16 code units, not characters: 640 emoji are 1280 units and fit, while
    // one more unit is refused.
    QTest::addRow("1280 code units") << QString(1280, 'x') << true;
    QTest::addRow("1281 code units") << QString(1281, 'x') << false;
    QTest::addRow("640 surrogate pairs") << emoji.repeated(640) << true;
    QTest::addRow("640 surrogate pairs and one more") << emoji.repeated(640) + "x" << false;
}

void TestKeychainStore::lengthLimit()
{
    QFETCH(QString, value);
    QFETCH(bool, saved);

    // A refused save must leave this earlier value in place.
    succeed("session_save", {{"value", "earlier"}});
    const CommandOutcome outcome = runCommand(m_commands, "session_save", {{"value", value}});
    QVERIFY(outcome.finished);
    // Finished without a value means the command ran to completion and failed.
    QCOMPARE(outcome.value.has_value(), saved);
    QCOMPARE(succeed("session_load"), QJsonValue(saved ? value : QStringLiteral("earlier")));
}

void TestKeychainStore::saveNeedsTextValue_data()
{
    QTest::addColumn<QJsonObject>("arguments");
    QTest::addRow("missing") << QJsonObject();
    QTest::addRow("number") << QJsonObject{{"value", 42}};
    QTest::addRow("null") << QJsonObject{{"value", QJsonValue()}};
    QTest::addRow("object") << QJsonObject{{"value", QJsonObject{{"accessToken", "a"}}}};
    QTest::addRow("other name") << QJsonObject{{"text", "x"}};
}

void TestKeychainStore::saveNeedsTextValue()
{
    QFETCH(QJsonObject, arguments);
    // Each account gets a known value first, so the test can see that a bad save does not
    // overwrite it.
    for (const QString account : {"session", "device"}) {
        succeed(account + "_save", {{"value", "kept"}});
        const CommandOutcome outcome = runCommand(m_commands, account + "_save", arguments);
        QVERIFY(outcome.finished);
        QVERIFY(!outcome.value);
        QVERIFY(!outcome.error.isEmpty());
        QCOMPARE(succeed(account + "_load"), QJsonValue("kept"));
    }
}

// An entry written by something else that is not UTF-8 text.
void TestKeychainStore::entryThatIsNotTextFails()
{
    // Writes straight to the keychain under the app's identifier and the session key, without
    // going through the store.
    auto job = std::make_unique<QKeychain::WritePasswordJob>(kAppIdentifier);
    // The unique_ptr owns the job, so the job must not delete itself when it finishes.
    job->setAutoDelete(false);
    job->setKey("session");
    // The length is given because of the zero byte, and the literal is split so that "bad" is not
    // read as part of the hex escape.
    job->setBinaryData(QByteArray("\xff\xfe\x00"
                                  "bad",
                                  6));
    bool done = false;
    connect(job.get(), &QKeychain::Job::finished, this, [&] { done = true; });
    job->start();
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    QCOMPARE(job->error(), QKeychain::NoError);

    // Loading this entry must fail with an error message rather than return altered text.
    const CommandOutcome outcome = runCommand(m_commands, "session_load");
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.value);
    QVERIFY(!outcome.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychainstore.moc"
