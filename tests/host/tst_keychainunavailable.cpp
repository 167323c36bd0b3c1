/*
 * Runs the commands with no Secret Service reachable. Every store command must still finish and
 * report an error instead of hanging or answering a value. The device identity commands must keep
 * answering. Each case builds its own store, probe and HostCommands.
 */
#include "host/appidentity.h"
#include "host/hardwareprobe.h"
#include "host/hardwareprobefactory.h"
#include "host/keychainstore.h"
#include "keychaintestsupport.h"

#include <QJsonObject>
#include <QTest>

using namespace tamrik;

// Started with a D-Bus address that leads nowhere: no Secret Service can be reached.
class TestKeychainUnavailable : public QObject
{
    Q_OBJECT

private slots:
    void storeCommandsFailCleanly_data();
    void storeCommandsFailCleanly();
    void deviceIdentityStillAnswers();
};

void TestKeychainUnavailable::storeCommandsFailCleanly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QJsonObject>("arguments");

    // The save rows carry a valid value, so their failure can only come from the keychain.
    const QJsonObject value{{"value", "6f1c1f0e-4b7e-4c55-9a57-0d4b8e9b2f10"}};
    QTest::addRow("session_load") << "session_load" << QJsonObject();
    QTest::addRow("session_save") << "session_save" << value;
    QTest::addRow("session_clear") << "session_clear" << QJsonObject();
    QTest::addRow("device_load") << "device_load" << QJsonObject();
    QTest::addRow("device_save") << "device_save" << value;
}

void TestKeychainUnavailable::storeCommandsFailCleanly()
{
    QFETCH(QString, command);
    QFETCH(QJsonObject, arguments);

    KeychainStore store(kAppIdentifier);
    const auto probe = makeHardwareProbe();
    HostCommands commands(store, *probe);
    const CommandOutcome outcome = runCommand(commands, command, arguments);
    // The command must complete, and it must complete as a failure with a message.
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.value);
    QVERIFY(!outcome.error.isEmpty());
}

void TestKeychainUnavailable::deviceIdentityStillAnswers()
{
    KeychainStore store(kAppIdentifier);
    const auto probe = makeHardwareProbe();
    HostCommands commands(store, *probe);
    const CommandOutcome hardware = runCommand(commands, "device_hardware");
    // device_hardware still answers with a JSON object, and device_name still answers with a
    // value.
    QVERIFY(hardware.value);
    QVERIFY(hardware.value->isObject());
    QVERIFY(runCommand(commands, "device_name").value);
}

QTEST_GUILESS_MAIN(TestKeychainUnavailable)
#include "tst_keychainunavailable.moc"
