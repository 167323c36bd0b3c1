/*
 * Checks that UpdateManifest::read picks the package for a given platform key out of a manifest,
 * whether the package sits in a platforms map or as a single entry at the top level. It also
 * checks that read refuses manifests that lack the entry, the signature or the version, that carry
 * a version that is not a number, or that are not a JSON object. Each data row pairs JSON text
 * with the url expected when reading as linux-x86_64. A separate test pins runningPlatformKey to
 * that same key on the build machine.
 */
#include "host/updatemanifest.h"

#include <QTest>

using namespace tamrik;

class TestUpdateManifest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsThePlatformsPackage_data();
    void readsThePlatformsPackage();
    void runningPlatformKey();
};

void TestUpdateManifest::readsThePlatformsPackage_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("url"); // empty: no valid manifest
    QTest::addRow("the platform's entry")
        << QByteArray(R"({"version":"1.0.8","notes":"New","platforms":{
               "windows-x86_64":{"url":"https://u.test/w.msi","signature":"c2ln"},
               "linux-x86_64":{"url":"https://u.test/l.tar.gz","signature":"c2ln"}}})")
        << "https://u.test/l.tar.gz";
    QTest::addRow("a single platform at the top")
        << QByteArray(R"({"version":"1.0.8","url":"https://u.test/l.tar.gz","signature":"c2ln"})")
        << "https://u.test/l.tar.gz";
    // Only a windows entry exists, so reading for linux-x86_64 must fail rather than fall back to
    // another platform's package.
    QTest::addRow("no entry for this platform") << QByteArray(R"({"version":"1.0.8","platforms":{
               "windows-x86_64":{"url":"https://u.test/w.msi","signature":"c2ln"}}})")
                                                << "";
    QTest::addRow("no signature") << QByteArray(R"({"version":"1.0.8","platforms":{
               "linux-x86_64":{"url":"https://u.test/l.tar.gz"}}})")
                                  << "";
    QTest::addRow("no version") << QByteArray(R"({"platforms":{
               "linux-x86_64":{"url":"https://u.test/l.tar.gz","signature":"c2ln"}}})")
                                << "";
    QTest::addRow("not a version")
        << QByteArray(R"({"version":"soon","url":"https://u.test/l.tar.gz","signature":"c2ln"})")
        << "";
    QTest::addRow("not JSON") << QByteArray("<html>Not found</html>") << "";
    QTest::addRow("a JSON list") << QByteArray("[]") << "";
}

void TestUpdateManifest::readsThePlatformsPackage()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, url);
    const std::optional<UpdateManifest> manifest
        = UpdateManifest::read(json, QStringLiteral("linux-x86_64"));
    // has_value must match whether a url is expected, so rows with an empty url pass only when
    // read returns nothing. The field checks below run only for accepted rows, and both accepted
    // rows carry version 1.0.8 and the same signature text.
    QCOMPARE(manifest.has_value(), !url.isEmpty());
    if (!manifest)
        return;
    QCOMPARE(manifest->url, url);
    QCOMPARE(manifest->version, QStringLiteral("1.0.8"));
    QCOMPARE(manifest->signature, QStringLiteral("c2ln"));
}

void TestUpdateManifest::runningPlatformKey()
{
    // The key our own packages are published under on this build machine.
    QCOMPARE(tamrik::runningPlatformKey(), QStringLiteral("linux-x86_64"));
}

QTEST_GUILESS_MAIN(TestUpdateManifest)
#include "tst_updatemanifest.moc"
