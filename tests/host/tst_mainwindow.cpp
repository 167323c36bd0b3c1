/*
 * Checks that MainWindow is created titled, hidden but already maximized, framed and quitting the
 * application on close, with a 1024x640 minimum size. It must also keep a light palette when the
 * application palette is dark.
 */
#include "host/mainwindow.h"

#include <QApplication>
#include <QPalette>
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
    // A desktop in dark mode.
    QPalette dark;
    // A dark application palette, which the window must not take over.
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(dark);

    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("TAMRIK"));
    QCOMPARE(window.minimumSize(), QSize(1024, 640));
    QVERIFY(!window.isVisible());
    QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));
    // Light all the same: dark text on a light page.
    QVERIFY(window.palette().color(QPalette::Window).lightness() > 200);
    QVERIFY(window.palette().color(QPalette::WindowText).lightness() < 80);

    window.show();
    QVERIFY(window.isMaximized());
    // Leaving the maximized state must not shrink the window below its minimum size.
    window.setWindowState(Qt::WindowNoState);
    QVERIFY(window.width() >= 1024);
    QVERIFY(window.height() >= 640);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
