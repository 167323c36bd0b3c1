/*
 * Checks deviceName against the COMPUTERNAME and HOSTNAME environment variables, set or unset for
 * each row, with both cleared after every row. COMPUTERNAME wins when it is set; HOSTNAME is tried
 * only when COMPUTERNAME is unset or not valid text, and a blank value gives null.
 */
#include "host/devicename.h"

#include <QTest>

#include <optional>

using namespace tamrik;

using MaybeValue = std::optional<QByteArray>;
Q_DECLARE_METATYPE(MaybeValue)

class TestDeviceName : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void rules_data();
    void rules();
};

namespace {
void setVariable(const char *name, const MaybeValue &value)
{
    // An empty optional unsets the variable, which is not the same as setting it to an empty
    // string; the rows test both.
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}
} // namespace

void TestDeviceName::cleanup()
{
    qunsetenv("COMPUTERNAME");
    qunsetenv("HOSTNAME");
}

void TestDeviceName::rules_data()
{
    QTest::addColumn<MaybeValue>("computerName");
    QTest::addColumn<MaybeValue>("hostName");
    QTest::addColumn<QJsonValue>("expected");

    const MaybeValue unset;
    const QJsonValue null(QJsonValue::Null);
    QTest::addRow("computer name")
        << MaybeValue("COUNTER-1") << MaybeValue("other") << QJsonValue("COUNTER-1");
    // A usable name is returned with its spaces kept: blankness is checked, but the name is never
    // trimmed.
    QTest::addRow("answered untrimmed")
        << MaybeValue(" COUNTER-1 ") << unset << QJsonValue(" COUNTER-1 ");
    QTest::addRow("host name when computer name unset")
        << unset << MaybeValue("kumasi-desk") << QJsonValue("kumasi-desk");
    // A computer name that is set but blank gives null at once rather than falling back to the
    // host name.
    QTest::addRow("spaces only: null, no fallback")
        << MaybeValue("   ") << MaybeValue("kumasi") << null;
    QTest::addRow("empty: null, no fallback") << MaybeValue("") << MaybeValue("kumasi") << null;
    QTest::addRow("neither set") << unset << unset << null;
    QTest::addRow("host name only white space") << unset << MaybeValue(" \t") << null;
    QTest::addRow("non-ascii name")
        << MaybeValue("Kɔfi-PC") << unset << QJsonValue(QStringLiteral("Kɔfi-PC"));
#ifndef Q_OS_WIN
    // Bytes that are not valid UTF-8 make COMPUTERNAME unusable, so the host name is taken
    // instead; this row is left out on Windows.
    QTest::addRow("invalid unicode falls back to host name")
        << MaybeValue("PC\xff") << MaybeValue("kumasi") << QJsonValue("kumasi");
#endif
}

void TestDeviceName::rules()
{
    QFETCH(MaybeValue, computerName);
    QFETCH(MaybeValue, hostName);
    QFETCH(QJsonValue, expected);

    setVariable("COMPUTERNAME", computerName);
    setVariable("HOSTNAME", hostName);
    QCOMPARE(deviceName(), expected);
}

QTEST_GUILESS_MAIN(TestDeviceName)
#include "tst_devicename.moc"
