/*
 * Tests the device identity in two parts. deviceHeaders cleans the name, serial and MAC into
 * header values. loadDeviceIdentity runs host commands through TestHost, backed by an in-memory
 * credential store and a fixed hardware probe. The tests check the exact commands issued, whether
 * the stored id is kept or a new one is made, and which parts go missing when one command fails.
 */
#include "core/session/deviceidentity.h"
#include "tests/support/fixedhardwareprobe.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/testhost.h"

#include <QRegularExpression>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

constexpr int kWait = 15000;
// Lower-case version-4 UUID: the version digit is 4 and the variant digit is 8, 9, a or b.
const QRegularExpression
    kUuidV4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// Puts the header pairs into a map for lookup by name; a repeated name would keep only its last
// value.
QMap<QByteArray, QByteArray> headerMap(const DeviceIdentity &identity)
{
    QMap<QByteArray, QByteArray> map;
    for (const auto &[name, value] : deviceHeaders(identity))
        map.insert(name, value);
    return map;
}

} // namespace

class TestDeviceIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headers_data();
    void headers();
    void loadsStoredId();
    void makesAndStoresNewId();
    void failures_data();
    void failures();
};

// The name keeps only ASCII characters, dropping the others rather than replacing them, and is cut
// to 60. The serial is cut to 100, and a whitespace-only serial gives no header. The MAC is
// trimmed and cut to 40. Hex letters and dashes survive in the MAC, but a MAC of only other
// characters gives no header.
void TestDeviceIdentity::headers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QByteArray>("nameHeader");
    QTest::addColumn<QByteArray>("serialHeader");
    QTest::addColumn<QByteArray>("macHeader");

    QTest::addRow("plain") << "TILL-1"
                           << "SN 42"
                           << "00:1a:2b:3c:4d:5e" << QByteArray("TILL-1") << QByteArray("SN 42")
                           << QByteArray("00:1a:2b:3c:4d:5e");
    QTest::addRow("accented letter dropped")
        << u"Kɔfi’s Café"_qs << ""
        << "" << QByteArray("Kfis Caf") << QByteArray() << QByteArray();
    QTest::addRow("emoji dropped") << u"Till 🙂 2"_qs << ""
                                   << "" << QByteArray("Till  2") << QByteArray() << QByteArray();
    QTest::addRow("70 characters cut to 60")
        << QString(70, u'n') << ""
        << "" << QByteArray(60, 'n') << QByteArray() << QByteArray();
    QTest::addRow("only non-ASCII leaves no header")
        << u"Ɔkyeame"_qs.left(1) << "\t"
        << "" << QByteArray() << QByteArray() << QByteArray();
    QTest::addRow("serial cut to 100")
        << "" << QString(120, u's') << "" << QByteArray() << QByteArray(100, 's') << QByteArray();
    QTest::addRow("MAC with spaces")
        << ""
        << ""
        << "  00-1A-2B-3C-4D-5E \n"
        << QByteArray() << QByteArray() << QByteArray("00-1A-2B-3C-4D-5E");
    QTest::addRow("MAC cut to 40")
        << ""
        << "" << QString(50, u'a') << QByteArray() << QByteArray() << QByteArray(40, 'a');
    QTest::addRow("MAC of other characters only")
        << ""
        << ""
        << "zz zz" << QByteArray() << QByteArray() << QByteArray();
}

void TestDeviceIdentity::headers()
{
    QFETCH(QString, name);
    QFETCH(QString, serial);
    QFETCH(QString, mac);
    QFETCH(QByteArray, nameHeader);
    QFETCH(QByteArray, serialHeader);
    QFETCH(QByteArray, macHeader);

    // x-device-id is always present, while each other header appears only when its cleaned value
    // is non-empty.
    const auto map = headerMap(DeviceIdentity{"id-1", name, serial, mac});
    QCOMPARE(map.value("x-device-id"), "id-1");
    QCOMPARE(map.contains("x-device-name"), !nameHeader.isEmpty());
    QCOMPARE(map.value("x-device-name"), nameHeader);
    QCOMPARE(map.contains("x-device-serial"), !serialHeader.isEmpty());
    QCOMPARE(map.value("x-device-serial"), serialHeader);
    QCOMPARE(map.contains("x-device-mac"), !macHeader.isEmpty());
    QCOMPARE(map.value("x-device-mac"), macHeader);
}

void TestDeviceIdentity::loadsStoredId()
{
    MemoryCredentialStore store;
    // The probe output is split at the bar into a trimmed serial and a MAC that comes back in
    // lower case with colons.
    FixedHardwareProbe probe("  ABC123 |00-1A-2B-3C-4D-5E");
    TestHost host(store, probe);
    host.setComputerName("FRONT-DESK");
    store.setValue("device", "3f0e8d7c-1111-4222-8333-444455556666");

    QFuture<DeviceIdentity> load = loadDeviceIdentity(host.runner());
    QTRY_VERIFY_WITH_TIMEOUT(load.isFinished(), kWait);
    const DeviceIdentity identity = load.result();
    QCOMPARE(identity.deviceId, "3f0e8d7c-1111-4222-8333-444455556666");
    QCOMPARE(identity.name, "FRONT-DESK");
    QCOMPARE(identity.serial, "ABC123");
    QCOMPARE(identity.mac, "00:1a:2b:3c:4d:5e");
    // With a stored id, no device_save is issued; the name and hardware follow in that order.
    QCOMPARE(host.commands(), QStringList({"device_load", "device_name", "device_hardware"}));
}

void TestDeviceIdentity::makesAndStoresNewId()
{
    MemoryCredentialStore store;
    FixedHardwareProbe probe;
    TestHost host(store, probe);
    // An empty stored id counts as missing, so a fresh v4 id is made and saved. The probe reports
    // nothing, so name, serial and MAC stay absent.
    store.setValue("device", "");

    QFuture<DeviceIdentity> load = loadDeviceIdentity(host.runner());
    QTRY_VERIFY_WITH_TIMEOUT(load.isFinished(), kWait);
    const DeviceIdentity identity = load.result();
    QVERIFY2(kUuidV4.match(identity.deviceId).hasMatch(), qPrintable(identity.deviceId));
    QCOMPARE(store.value("device"), identity.deviceId);
    QVERIFY(!identity.name);
    QVERIFY(!identity.serial);
    QVERIFY(!identity.mac);
}

void TestDeviceIdentity::failures_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<bool>("keepsStoredId");
    QTest::addColumn<bool>("hasName");
    QTest::addColumn<QStringList>("asked");

    // Each row fails one command. A failed name stops before the hardware step. A failed load
    // stops at once with a fresh id. A failed save leaves the store without an id. A failed
    // hardware step keeps the id and the name.
    QTest::addRow("device_name fails")
        << "device_name" << true << true << false << QStringList{"device_load", "device_name"};
    QTest::addRow("device_load fails")
        << "device_load" << true << false << false << QStringList{"device_load"};
    QTest::addRow("device_save fails")
        << "device_save" << false << false << false << QStringList{"device_load", "device_save"};
    QTest::addRow("device_hardware fails")
        << "device_hardware" << true << true << true
        << QStringList{"device_load", "device_name", "device_hardware"};
}

void TestDeviceIdentity::failures()
{
    QFETCH(QString, failing);
    QFETCH(bool, storedBefore);
    QFETCH(bool, keepsStoredId);
    QFETCH(bool, hasName);
    QFETCH(QStringList, asked);

    MemoryCredentialStore store;
    FixedHardwareProbe probe("SN|00:11:22:33:44:55");
    TestHost host(store, probe);
    host.setComputerName("TILL");
    host.failCommand(failing);
    const QString storedId = "3f0e8d7c-1111-4222-8333-444455556666";
    if (storedBefore)
        store.setValue("device", storedId);

    QFuture<DeviceIdentity> load = loadDeviceIdentity(host.runner());
    QTRY_VERIFY_WITH_TIMEOUT(load.isFinished(), kWait);
    const DeviceIdentity identity = load.result();
    QCOMPARE(host.commands(), asked);
    QVERIFY(kUuidV4.match(identity.deviceId).hasMatch() || identity.deviceId == storedId);
    QCOMPARE(identity.deviceId == storedId, keepsStoredId);
    QCOMPARE(identity.name.has_value(), hasName);
    // In no row does hardware succeed, so serial and MAC are always absent.
    QVERIFY(!identity.serial);
    QVERIFY(!identity.mac);
    if (!storedBefore)
        QVERIFY(!store.value("device"));
    if (!hasName)
        QCOMPARE(deviceHeaders(identity).size(), 1);
}

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_deviceidentity.moc"
