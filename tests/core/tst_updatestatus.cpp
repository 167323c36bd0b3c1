/*
 * Checks how an update status in the installing state turns downloaded and total byte counts into
 * a progress fill and a caption. Each data row gives the two counts with the expected fill and
 * text. The test applies them to a fresh status and compares both outputs.
 */
#include "core/updates/updatestatus.h"

#include <QTest>

using namespace tamrik;

class TestUpdateStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressOfTheDownload_data();
    void progressOfTheDownload();
};

void TestUpdateStatus::progressOfTheDownload_data()
{
    QTest::addColumn<qint64>("downloaded");
    QTest::addColumn<qint64>("total"); // negative: the server gave none
    QTest::addColumn<int>("filled");
    QTest::addColumn<QString>("caption");
    QTest::addRow("nothing yet") << qint64(0) << qint64(1024) << 0
                                 << QStringLiteral("Downloading… 0%");
    QTest::addRow("half") << qint64(512) << qint64(1024) << 50
                          << QStringLiteral("Downloading… 50%");
    QTest::addRow("rounded to the nearest")
        << qint64(2) << qint64(3) << 67 << QStringLiteral("Downloading… 67%");
    QTest::addRow("all bytes") << qint64(1024) << qint64(1024) << 100
                               << QStringLiteral("Installing… TAMRIK will restart.");
    // 1019 of 1024 is 99.5 percent, which rounds to 100, and at 100 the caption has already
    // switched to the installing text.
    QTest::addRow("rounds up to all") << qint64(1019) << qint64(1024) << 100
                                      << QStringLiteral("Installing… TAMRIK will restart.");
    QTest::addRow("more than announced is capped")
        << qint64(2048) << qint64(1024) << 100
        << QStringLiteral("Installing… TAMRIK will restart.");
    // With no total the fill is still expected to be 35, but the caption drops its percentage.
    QTest::addRow("no length") << qint64(700) << qint64(-1) << 35 << QStringLiteral("Downloading…");
}

void TestUpdateStatus::progressOfTheDownload()
{
    QFETCH(qint64, downloaded);
    QFETCH(qint64, total);
    QFETCH(int, filled);
    QFETCH(QString, caption);
    UpdateStatus status = UpdateStatus::of(UpdateStatus::State::Installing);
    status.downloaded = downloaded;
    // A negative total leaves the field as of() set it, so this row takes the unknown-length path.
    if (total >= 0)
        status.total = total;
    QCOMPARE(status.progressFill(), filled);
    QCOMPARE(status.progressCaption(), caption);
}

QTEST_GUILESS_MAIN(TestUpdateStatus)
#include "tst_updatestatus.moc"
