/*
 * Drives the main window and the splash window through the hand-over steps. The main window's
 * fade-in is a Qt property animation on window opacity, and each step quietly does nothing once
 * its window has been destroyed.
 */
#include "host/hostwindows.h"

#include "host/easing.h"
#include "host/splashwindow.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace tamrik {

HostWindows::HostWindows(QWidget &mainWindow, SplashWindow &splash)
    : m_main(&mainWindow)
    , m_splash(&splash)
{}

void HostWindows::hideMain()
{
    if (m_main)
        m_main->hide();
}

void HostWindows::startSplashFade()
{
    if (m_splash)
        m_splash->fadeOut();
}

void HostWindows::showMain(int durationMs)
{
    if (!m_main)
        return;
    // Opacity goes to zero before show so the window never appears fully opaque for a frame before
    // the fade begins.
    m_main->setWindowOpacity(0.0);
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    auto *fadeIn = new QPropertyAnimation(m_main, "windowOpacity", m_main);
    fadeIn->setDuration(durationMs);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->setEasingCurve(cssEase());
    // The animation is parented to the window and deletes itself when it stops, so no handle is
    // kept.
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
}

void HostWindows::closeSplash()
{
    if (m_splash)
        m_splash->close();
}

} // namespace tamrik
