/*
 * Runs the splash-to-main sequence as a chain of clock callbacks. start hides the main window and
 * waits for the ready signal or the cap. Then come two frames and the rest of the minimum splash
 * time, the splash fade, a pause, and the main window's fade-in. Last, the splash closes and
 * finished is emitted. Every callback uses this as its context, so destroying the hand-over stops
 * the chain.
 */
#include "host/handover.h"

#include "host/clock.h"
#include "host/screensready.h"

namespace tamrik {

HandOver::HandOver(HandOverWindows &windows, ScreensReady &ready, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
    , m_ready(ready)
    , m_clock(clock)
{}

void HandOver::start()
{
    // A second start does nothing.
    if (m_started)
        return;
    m_started = true;
    m_windows.hideMain();
    if (m_ready.isRaised()) {
        onReadyOrTimedOut();
        return;
    }
    connect(&m_ready, &ScreensReady::raised, this, &HandOver::onReadyOrTimedOut);
    m_clock.callAfter(kReadyCapMs, this, [this] { onReadyOrTimedOut(); });
}

void HandOver::onReadyOrTimedOut()
{
    // Both the ready signal and the cap timer land here; only the first goes on, and the cap timer
    // stays scheduled.
    if (m_waitOver)
        return;
    m_waitOver = true;
    disconnect(&m_ready, &ScreensReady::raised, this, &HandOver::onReadyOrTimedOut);
    waitFrames(kFrames);
}

void HandOver::waitFrames(int remaining)
{
    if (remaining == 0) {
        afterFrames();
        return;
    }
    m_clock.callAfter(kFrameMs, this, [this, remaining] { waitFrames(remaining - 1); });
}

void HandOver::afterFrames()
{
    // Example: ready at 900 ms plus 32 ms of frames leaves 1800 − 932 = 868 ms to wait; past 1800
    // ms the fade starts at once.
    const qint64 left = kMinSplashMs - m_clock.elapsedMs();
    if (left > 0)
        m_clock.callAfter(left, this, [this] { fadeSplash(); });
    else
        fadeSplash();
}

void HandOver::fadeSplash()
{
    m_windows.startSplashFade();
    m_clock.callAfter(kSplashFadePauseMs, this, [this] { showMain(); });
}

void HandOver::showMain()
{
    m_windows.showMain(kMainFadeInMs);
    m_clock.callAfter(kMainFadeInMs, this, [this] {
        m_windows.closeSplash();
        emit finished();
    });
}

} // namespace tamrik

#include "moc_handover.cpp"
