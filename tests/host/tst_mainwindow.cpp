#include "host/mainwindow.h"

#include <QTest>

using namespace tamrik;

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void createdHiddenAndMaximized();
};

void TestMainWindow::createdHiddenAndMaximized()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("TAMRIK"));
    QCOMPARE(window.minimumSize(), QSize(1024, 640));
    QVERIFY(!window.isVisible());
    QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));

    window.show();
    QVERIFY(window.isMaximized());
    window.setWindowState(Qt::WindowNoState);
    QVERIFY(window.width() >= 1024);
    QVERIFY(window.height() >= 640);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
