/*
 * Checks SplashWindow's fixed frameless, always-on-top, non-focusing and translucent window
 * definition. It also checks the intro sweep and the fade-out with motion, and the stillness when
 * the window is constructed with true, as in the reduced-motion test. The animation is read
 * through introProgress, pageOpacity and isSweeping. QTRY is used wherever a value has to advance
 * through the event loop.
 */
#include "host/brandmark.h"
#include "host/splashwindow.h"

#include <QTest>

using namespace tamrik;

class TestSplashWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowDefinition();
    void comesInAndFadesOut();
    void reducedMotionHoldsStill();
    void paintsTheMarkOnTransparency();
};

void TestSplashWindow::windowDefinition()
{
    SplashWindow splash(false);
    QCOMPARE(splash.windowTitle(), QStringLiteral("TAMRIK"));
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    const Qt::WindowFlags flags = splash.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(splash.testAttribute(Qt::WA_ShowWithoutActivating));
    // Closing the splash must not quit the application.
    QVERIFY(!splash.testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(splash.size(), QSize(460, 320));
    // Equal minimum and maximum sizes make the 460x320 size fixed.
    QCOMPARE(splash.minimumSize(), splash.maximumSize());
}

void TestSplashWindow::comesInAndFadesOut()
{
    SplashWindow splash(false);
    // With motion, the intro starts at 0 and runs only once the window is shown.
    QCOMPARE(splash.introProgress(), 0.0);
    splash.show();
    QVERIFY(splash.isSweeping());
    QTRY_COMPARE(splash.introProgress(), 1.0);
    QCOMPARE(splash.pageOpacity(), 1.0);

    splash.fadeOut();
    // Catches the fade partway, which shows that the opacity animates instead of jumping to 0.
    QTRY_VERIFY(splash.pageOpacity() > 0.0 && splash.pageOpacity() < 1.0);
    QTRY_COMPARE(splash.pageOpacity(), 0.0);
}

void TestSplashWindow::reducedMotionHoldsStill()
{
    SplashWindow splash(true);
    // With reduced motion, the intro is complete from the start and no sweep runs.
    QCOMPARE(splash.introProgress(), 1.0);
    splash.show();
    QVERIFY(!splash.isSweeping());
    splash.fadeOut();
    // After a pass of events the opacity is still 1, so fadeOut leaves the page as it is in this
    // mode.
    QCoreApplication::processEvents();
    QCOMPARE(splash.pageOpacity(), 1.0);
    QCOMPARE(splash.introProgress(), 1.0);
}

void TestSplashWindow::paintsTheMarkOnTransparency()
{
    // Reduced motion lets the grab show the finished mark without waiting for the intro.
    SplashWindow splash(true);
    splash.show();
    const QImage image = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Both corners must be fully transparent, so only the mark is painted.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);

    // Somewhere in the upper half the mark's gold stroke shows at full strength.
    int goldPixels = 0;
    for (int y = 0; y < image.height() / 2; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // A pixel counts only when it is fully opaque and within 8 of kBrandGold on each
            // channel; anti-aliased edge pixels fail the alpha test and are not counted.
            if (c.alpha() == 255 && qAbs(c.red() - kBrandGold.red()) < 8
                && qAbs(c.green() - kBrandGold.green()) < 8
                && qAbs(c.blue() - kBrandGold.blue()) < 8)
                ++goldPixels;
        }
    }
    QVERIFY2(goldPixels > 200, qPrintable(QString::number(goldPixels)));
}

QTEST_MAIN(TestSplashWindow)
#include "tst_splashwindow.moc"
