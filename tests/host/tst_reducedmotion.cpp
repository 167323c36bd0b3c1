/*
 * Checks that systemPrefersReducedMotion follows the desktop's enable-animations setting: true
 * only when animations are off, false when they are on or not set. Each row writes a GLib keyfile
 * settings store in a temporary config home and points the process at it before the call.
 */
#include "host/reducedmotion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;

class TestReducedMotion : public QObject
{
    Q_OBJECT

private slots:
    void followsDesktopSetting_data();
    void followsDesktopSetting();
};

void TestReducedMotion::followsDesktopSetting_data()
{
    QTest::addColumn<QByteArray>("keyfile");
    QTest::addColumn<bool>("reduced");

    QTest::addRow("animations off") << QByteArray("enable-animations=false\n") << true;
    QTest::addRow("animations on") << QByteArray("enable-animations=true\n") << false;
    QTest::addRow("not set") << QByteArray() << false;
}

// The desktop's setting, read from a settings file of the test's own.
void TestReducedMotion::followsDesktopSetting()
{
    QFETCH(QByteArray, keyfile);
    QFETCH(bool, reduced);

    QTemporaryDir config;
    QVERIFY(config.isValid());
    // GLib's keyfile backend reads glib-2.0/settings/keyfile under the config home, and the group
    // name is the settings path of the desktop interface schema.
    QVERIFY(QDir(config.path()).mkpath("glib-2.0/settings"));
    QFile file(config.filePath("glib-2.0/settings/keyfile"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[org/gnome/desktop/interface]\n" + keyfile);
    file.close();
    // Both variables are set before the call, so the setting is read from this file and not from
    // the machine's own desktop.
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    QCOMPARE(systemPrefersReducedMotion(), reduced);
}

QTEST_GUILESS_MAIN(TestReducedMotion)
#include "tst_reducedmotion.moc"
