#pragma once
// Turns SIGINT and SIGTERM into a clean quit of the event loop, so that the device's destructors
// run (the flash file gets its last save) when a person presses Ctrl-C or a script stops it.

#include <QObject>

class QSocketNotifier;

class QuitOnSignal : public QObject {
public:
    QuitOnSignal();
    ~QuitOnSignal() override;

private:
    QSocketNotifier *_notifier = nullptr;
};
