/*
 * Emits settled once: when the frame view has shown and the read cache has then stayed at zero
 * reads in flight for kQuiet, or at once when the sign-in view shows. After that it ignores page
 * changes and read counts.
 */
#include "core/frame/screenssettle.h"

#include "core/saving/readcache.h"

namespace tamrik {

ScreensSettle::ScreensSettle(Router &router, ReadCache &cache, QObject *parent)
    : QObject(parent)
    , m_cache(cache)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuiet);
    connect(&m_quiet, &QTimer::timeout, this, &ScreensSettle::settle);
    connect(&router, &Router::pageChanged, this, [this](QWidget *, Router::View view) {
        pageShown(view);
    });
    connect(&cache, &ReadCache::readsInFlightChanged, this, &ScreensSettle::readsChanged);
}

void ScreensSettle::pageShown(Router::View view)
{
    if (m_settled)
        return;
    // Any other view stops the quiet timer, and readsChanged then ignores counts until the frame
    // shows again.
    m_inFrame = view == Router::View::Frame;
    if (view == Router::View::SignIn)
        settle();
    else if (m_inFrame && m_cache.readsInFlight() == 0)
        m_quiet.start();
    else
        m_quiet.stop();
}

void ScreensSettle::readsChanged(int count)
{
    if (m_settled || !m_inFrame)
        return;
    // Any read that starts before the quiet interval ends stops the timer, so the wait begins
    // again from the next time the count reaches zero.
    if (count == 0)
        m_quiet.start();
    else
        m_quiet.stop();
}

void ScreensSettle::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    m_quiet.stop();
    Q_EMIT settled();
}

} // namespace tamrik

#include "moc_screenssettle.cpp"
