/*
 * Checks SysfsHardwareProbe against fake sysfs trees built in a temporary directory, and once
 * against the running system. buildTree writes the DMI serial and one directory per network
 * adapter, holding ifindex, address and type files and linked from class/net. Adapters marked
 * physical also get a device link. rawOutput must be the serial, a bar and the address of the
 * chosen adapter, in the form that parseHardwareOutput reads.
 */
#include "host/hardwareoutput.h"
#include "host/sysfshardwareprobe.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;

namespace {
struct Adapter
{
    QString name;
    int index;
    QByteArray address;
    bool physical;
    // Written to the type file; the loopback rows use 772.
    int type = 1;
};
} // namespace
// Lets QList<Adapter> pass through QTest's data table to QFETCH.
Q_DECLARE_METATYPE(QList<Adapter>)

class TestSysfsHardwareProbe : public QObject
{
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void realSystemGivesARecord();
};

namespace {
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A /sys tree the way the kernel lays it out: adapters are links into the device tree, and only
// adapters backed by hardware have a "device" link.
void buildTree(const QString &root, const QByteArray &serial, const QList<Adapter> &adapters)
{
    QDir dir(root);
    QVERIFY(dir.mkpath("class/net"));
    QVERIFY(dir.mkpath("class/dmi/id"));
    // A null serial means no product_serial file at all, which models an unreadable serial; an
    // empty but non-null serial would still write the file.
    if (!serial.isNull())
        writeFile(root + "/class/dmi/id/product_serial", serial);
    for (const Adapter &adapter : adapters) {
        const QString real = root + "/devices/" + adapter.name;
        QVERIFY(dir.mkpath(real));
        writeFile(real + "/ifindex", QByteArray::number(adapter.index) + "\n");
        writeFile(real + "/address", adapter.address + "\n");
        writeFile(real + "/type", QByteArray::number(adapter.type) + "\n");
        // Only physical adapters get the device link, which points into a directory under
        // devices/pci.
        if (adapter.physical) {
            QVERIFY(dir.mkpath("devices/pci/" + adapter.name));
            QVERIFY(QFile::link(root + "/devices/pci/" + adapter.name, real + "/device"));
        }
        QVERIFY(QFile::link(real, root + "/class/net/" + adapter.name));
    }
}
} // namespace

void TestSysfsHardwareProbe::probe_data()
{
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QList<Adapter>>("adapters");
    QTest::addColumn<QByteArray>("output");

    // wlp2s0 (index 4) is listed before enp3s0 (index 3), so the probe has to pick by index, not
    // by list order.
    const QList<Adapter> typical = {
        {"lo", 1, "00:00:00:00:00:00", false, 772},
        {"docker0", 2, "02:42:ac:11:00:01", false},
        {"wlp2s0", 4, "3c:a9:f4:00:00:04", true},
        {"enp3s0", 3, "3c:a9:f4:00:00:03", true},
        {"veth1", 5, "aa:bb:cc:00:00:05", false},
    };
    QTest::addRow("serial and the physical adapter with the lowest index")
        << QByteArray("PF3ABC12\n") << typical << QByteArray("PF3ABC12|3c:a9:f4:00:00:03");
    QTest::addRow("serial not readable")
        << QByteArray() << typical << QByteArray("|3c:a9:f4:00:00:03");
    // With no physical adapter, the address part after the bar stays empty.
    QTest::addRow("only virtual adapters")
        << QByteArray("PF3ABC12") << QList<Adapter>({typical[0], typical[1], typical[4]})
        << QByteArray("PF3ABC12|");
    // lo is given a device link yet must still be passed over, which leaves wlp2s0.
    QTest::addRow("loopback with a device link is still skipped")
        << QByteArray("S")
        << QList<Adapter>({{"lo", 1, "00:00:00:00:00:00", true, 772}, typical[2]})
        << QByteArray("S|3c:a9:f4:00:00:04");
    // With no serial and no adapters, the output is just the bar.
    QTest::addRow("nothing at all") << QByteArray() << QList<Adapter>() << QByteArray("|");
}

void TestSysfsHardwareProbe::probe()
{
    QFETCH(QByteArray, serial);
    QFETCH(QList<Adapter>, adapters);
    QFETCH(QByteArray, output);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    buildTree(root.path(), serial, adapters);
    SysfsHardwareProbe probe(root.path());
    QCOMPARE(probe.rawOutput(), output);
}

void TestSysfsHardwareProbe::realSystemGivesARecord()
{
    // No fake root is given here; only the record's shape is checked, since the serial and the
    // adapters differ from one machine to another.
    SysfsHardwareProbe probe;
    const QJsonObject record = parseHardwareOutput(probe.rawOutput());
    QCOMPARE(record.keys(), QStringList({"mac", "serial"}));
    const QJsonValue mac = record.value("mac");
    // A missing physical adapter gives null; otherwise the address must be colon-separated.
    QVERIFY(mac.isNull() || mac.toString().contains(QLatin1Char(':')));
}

QTEST_GUILESS_MAIN(TestSysfsHardwareProbe)
#include "tst_sysfshardwareprobe.moc"
