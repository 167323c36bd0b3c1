/*
 * Checks isNewerVersion(offered, running), which is true only when the offered version ranks
 * strictly above the running one. Major, minor and patch are compared in that order as numbers. A
 * pre-release ranks below its own release, its numeric parts compare as numbers, and build
 * metadata does not count. An offered string that is not a full three-part version, or that has a
 * leading zero, is never newer, while a leading v is accepted.
 */
#include "host/semanticversion.h"

#include <QTest>

using namespace tamrik;

class TestSemanticVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newerThanTheRunningVersion_data();
    void newerThanTheRunningVersion();
};

void TestSemanticVersion::newerThanTheRunningVersion_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("newer");
    QTest::addRow("next patch") << "1.0.8"
                                << "1.0.7" << true;
    QTest::addRow("same version") << "1.0.7"
                                  << "1.0.7" << false;
    QTest::addRow("older version") << "1.0.6"
                                   << "1.0.7" << false;
    // Compared as text, 1.0.10 would sort before 1.0.9.
    QTest::addRow("numbers, not text") << "1.0.10"
                                       << "1.0.9" << true;
    QTest::addRow("minor beats patch") << "1.1.0"
                                       << "1.0.99" << true;
    QTest::addRow("major beats minor") << "2.0.0"
                                       << "1.99.99" << true;
    // The pre-release ranks below 1.0.8 itself, so it is not newer.
    QTest::addRow("a pre-release comes before its release") << "1.0.8-beta.1"
                                                            << "1.0.8" << false;
    QTest::addRow("a release follows its pre-release") << "1.0.8"
                                                       << "1.0.8-rc.1" << true;
    QTest::addRow("pre-releases by number") << "1.0.8-beta.10"
                                            << "1.0.8-beta.9" << true;
    QTest::addRow("pre-release after the running release") << "1.0.8-beta.1"
                                                           << "1.0.7" << true;
    // The two versions are equal once +42 is dropped, so the offer is not newer.
    QTest::addRow("build metadata ignored") << "1.0.7+42"
                                            << "1.0.7" << false;
    QTest::addRow("leading v") << "v1.0.8"
                               << "1.0.7" << true;
    // An offer that cannot be parsed answers false instead of failing.
    QTest::addRow("not a version") << "latest"
                                   << "1.0.7" << false;
    QTest::addRow("two parts") << "1.1"
                               << "1.0.7" << false;
    QTest::addRow("leading zero") << "1.0.08"
                                  << "1.0.7" << false;
}

void TestSemanticVersion::newerThanTheRunningVersion()
{
    QFETCH(QString, offered);
    QFETCH(QString, running);
    QFETCH(bool, newer);
    QCOMPARE(isNewerVersion(offered, running), newer);
}

QTEST_GUILESS_MAIN(TestSemanticVersion)
#include "tst_semanticversion.moc"
