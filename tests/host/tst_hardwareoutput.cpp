/*
 * Checks parseHardwareOutput, which turns the raw "serial|mac" bytes from a hardware probe into a
 * JSON record, and it checks normalizeMac on its own. The rows pin these rules: split at the first
 * bar only, trim white space at both ends of each part, and turn an empty part into JSON null.
 * Inner spaces are kept, and the address is written with colons in lower case.
 */
#include "host/hardwareoutput.h"

#include <QJsonObject>
#include <QTest>

using namespace tamrik;

class TestHardwareOutput : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void normalizeMac_data();
    void normalizeMac();
};

namespace {
// Shared expectation for rows where a part is empty or missing.
const QJsonValue kNull(QJsonValue::Null);
}

void TestHardwareOutput::parse_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QJsonValue>("serial");
    QTest::addColumn<QJsonValue>("mac");

    QTest::addRow("windows line") << QByteArray("PF3ABC12|00-1A-2B-3C-4D-5E\r\n")
                                  << QJsonValue("PF3ABC12") << QJsonValue("00:1a:2b:3c:4d:5e");
    QTest::addRow("serial, space and bar after leading white space")
        << QByteArray("  \tPF3ABC12 |") << QJsonValue("PF3ABC12") << kNull;
    QTest::addRow("bar and mac only")
        << QByteArray("|00-1A-2B-3C-4D-5E") << kNull << QJsonValue("00:1a:2b:3c:4d:5e");
    QTest::addRow("empty output") << QByteArray() << kNull << kNull;
    QTest::addRow("white space only") << QByteArray(" \r\n ") << kNull << kNull;
    QTest::addRow("bar only") << QByteArray("|") << kNull << kNull;
    QTest::addRow("no bar is a serial without mac")
        << QByteArray("PF3ABC12") << QJsonValue("PF3ABC12") << kNull;
    // Only the first bar splits, and the address is normalized without checking its shape:
    // "AA-BB|CC" becomes "aa:bb|cc".
    QTest::addRow("split at the first bar only")
        << QByteArray("S1|AA-BB|CC") << QJsonValue("S1") << QJsonValue("aa:bb|cc");
    QTest::addRow("mac with spaces around it")
        << QByteArray("S1|  AA-BB-CC-DD-EE-FF  ") << QJsonValue("S1")
        << QJsonValue("aa:bb:cc:dd:ee:ff");
    QTest::addRow("inner spaces of a serial kept")
        << QByteArray("To be filled by O.E.M.|") << QJsonValue("To be filled by O.E.M.") << kNull;
    // The literal is split so the hex escape ends after ff; the byte that is not UTF-8 becomes one
    // replacement character.
    QTest::addRow("invalid utf-8 replaced") << QByteArray("S\xff"
                                                          "1|")
                                            << QJsonValue(QStringLiteral("S\uFFFD1")) << kNull;
    QTest::addRow("linux colon mac") << QByteArray("ABC|52:54:00:12:34:56") << QJsonValue("ABC")
                                     << QJsonValue("52:54:00:12:34:56");
}

void TestHardwareOutput::parse()
{
    QFETCH(QByteArray, output);
    QFETCH(QJsonValue, serial);
    QFETCH(QJsonValue, mac);

    const QJsonObject record = parseHardwareOutput(output);
    // QJsonObject keeps its keys sorted, so this checks that both keys exist in every case, with
    // null rather than an absent key for a missing part.
    QCOMPARE(record.keys(), QStringList({"mac", "serial"}));
    QCOMPARE(record.value("serial"), serial);
    QCOMPARE(record.value("mac"), mac);
}

void TestHardwareOutput::normalizeMac_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QJsonValue>("mac");

    QTest::addRow("windows form") << "00-1A-2B-3C-4D-5E" << QJsonValue("00:1a:2b:3c:4d:5e");
    QTest::addRow("already normal") << "00:1a:2b:3c:4d:5e" << QJsonValue("00:1a:2b:3c:4d:5e");
    QTest::addRow("trimmed") << "\t00-1A-2B-3C-4D-5E \n" << QJsonValue("00:1a:2b:3c:4d:5e");
    // Empty or blank input gives null, not an empty string.
    QTest::addRow("empty") << "" << kNull;
    QTest::addRow("spaces") << "   " << kNull;
}

void TestHardwareOutput::normalizeMac()
{
    QFETCH(QString, candidate);
    QFETCH(QJsonValue, mac);
    QCOMPARE(tamrik::normalizeMac(candidate), mac);
}

QTEST_GUILESS_MAIN(TestHardwareOutput)
#include "tst_hardwareoutput.moc"
