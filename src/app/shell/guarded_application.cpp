/*
 * Wraps every event delivery in a try block, so an escaping exception is reported and the event
 * counts as unhandled.
 */
#include "guarded_application.h"

#include "support/error_hooks.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportZoneError(std::current_exception());
        return false;
    }
}
