/*
 * Binds the hand-over interface to a real main window and splash window, held by weak pointers so
 * a destroyed window turns its steps into no-ops.
 */
#pragma once

#include "host/handover.h"

#include <QPointer>

class QWidget;

namespace tamrik {

class SplashWindow;

// The hand-over's steps on the real windows.
class HostWindows final : public HandOverWindows
{
public:
    HostWindows(QWidget &mainWindow, SplashWindow &splash);

    void hideMain() override;
    void startSplashFade() override;
    void showMain(int durationMs) override;
    void closeSplash() override;

private:
    // QPointer becomes null when the widget is destroyed, which is what every step in the source
    // file checks.
    QPointer<QWidget> m_main;
    QPointer<SplashWindow> m_splash;
};

} // namespace tamrik
