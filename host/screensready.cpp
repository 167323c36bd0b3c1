/*
 * Latches m_raised so raised is emitted at most once, however often raise is called.
 */
#include "host/screensready.h"

namespace tamrik {

ScreensReady::ScreensReady(QObject *parent)
    : QObject(parent)
{}

void ScreensReady::raise()
{
    if (m_raised)
        return;
    m_raised = true;
    emit raised();
}

} // namespace tamrik

#include "moc_screensready.cpp"
