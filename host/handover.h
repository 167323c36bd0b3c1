#pragma once

#include <QObject>

namespace tamrik {

class Clock;
class ScreensReady;

// What the hand-over does to the two windows. Each step tolerates a window that is already gone.
class HandOverWindows
{
public:
    virtual ~HandOverWindows() = default;

    virtual void hideMain() = 0;
    // Starts the splash's fade-out.
    virtual void startSplashFade() = 0;
    // Shows the main window fully transparent, focuses it and fades it in over durationMs.
    virtual void showMain(int durationMs) = 0;
    virtual void closeSplash() = 0;
};

// Moves the user from the splash to the main window once the first screen is ready: not before
// kMinSplashMs from start, and not later than kReadyCapMs (plus frames and pause) without it.
class HandOver final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HandOver)

public:
    static constexpr int kReadyCapMs = 15000;
    // Two display frames at 60 Hz, so the first screen has been laid out and painted.
    static constexpr int kFrameMs = 16;
    static constexpr int kFrames = 2;
    static constexpr int kMinSplashMs = 1800;
    static constexpr int kSplashFadePauseMs = 650;
    static constexpr int kMainFadeInMs = 450;

    // The clock's zero is the moment the program began to start.
    HandOver(HandOverWindows &windows,
             ScreensReady &ready,
             Clock &clock,
             QObject *parent = nullptr);

    void start();

signals:
    void finished();

private:
    void onReadyOrTimedOut();
    void waitFrames(int remaining);
    void afterFrames();
    void fadeSplash();
    void showMain();

    HandOverWindows &m_windows;
    ScreensReady &m_ready;
    Clock &m_clock;
    bool m_started = false;
    bool m_waitOver = false;
};

} // namespace tamrik
