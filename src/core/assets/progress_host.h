#pragma once
// What a flash flow needs from the screen (or tool) that started it: a modal progress display
// while the job runs, a transient notice when it ends, and whether the screen still exists.

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

class ProgressHost {
public:
    virtual ~ProgressHost() = default;

    // False once the screen that started the flow has gone away.
    virtual bool isAlive() const { return true; }
    // A modal progress display with this title opens at 0 and follows setProgress until closed.
    virtual void openProgress(const QString &title) = 0;
    virtual void setProgress(double fraction) = 0;
    virtual void closeProgress() = 0;
    // A transient notice at the bottom of the window: green for success, red for failure.
    virtual void showNotice(const QString &text, bool success) = 0;
};

using ProgressCallback = std::function<void(double)>;
using ProgressJob = std::function<QCoro::Task<>(ProgressCallback)>;

// The text form of a flow's error as users see it: "TimeoutException: no reply to …" for a
// timeout, "Exception: " + message for every other error.
QString flowErrorText(std::exception_ptr error);

// Runs job under the host's progress display, then, if the host is still alive, shows
// title + " — done" or title + " failed: " + the error text. True when the job completed.
QCoro::Task<bool> withProgress(ProgressHost &host, QString title, ProgressJob job);
