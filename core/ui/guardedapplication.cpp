/*
 * Wraps every event delivery in a catch-all, passes the caught exception to the failure handler
 * when one is set, and reports the event as not handled.
 */
#include "core/ui/guardedapplication.h"

namespace tamrik {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (m_failureHandler)
            m_failureHandler(std::current_exception());
        return false;
    }
}

} // namespace tamrik

#include "moc_guardedapplication.cpp"
