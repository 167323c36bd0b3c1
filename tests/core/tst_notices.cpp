/*
 * Tests the Notices queue. Only the three newest notices are visible, oldest first; one can be
 * dismissed by its id, and the rest close by themselves within six seconds.
 */
#include "core/saving/notices.h"

#include <QSignalSpy>
#include <QTest>

using namespace tamrik;

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void atMostThreeNewestShow()
    {
        Notices notices;
        notices.success("one");
        notices.error("two");
        notices.information("three");
        notices.success("four");
        QCOMPARE(notices.visible().size(), 3);
        // "one" has been pushed out; index 0 holds the oldest notice still shown.
        QCOMPARE(notices.visible().at(0).text, "two");
        QCOMPARE(notices.visible().at(2).text, "four");
        QCOMPARE(notices.visible().at(1).tone, NoticeTone::Information);
    }

    void closeByHandAndByThemselves()
    {
        Notices notices;
        notices.success("kept");
        notices.error("closed");
        notices.dismiss(notices.visible().at(1).id);
        QCOMPARE(notices.visible().size(), 1);
        // Polls while running the event loop, so the notices' own timers can fire; the test fails
        // if any notice is still shown after 6000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(notices.visible().isEmpty(), 6000);
    }
};

QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
