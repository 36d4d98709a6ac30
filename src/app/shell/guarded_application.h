#pragma once
// The application object: every event (input, timers, socket notifications) is delivered inside a
// guard that prints an escaping exception as an uncaught zone error and keeps the program running.

#include <QApplication>

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
