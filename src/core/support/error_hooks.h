#pragma once
// The last line of defence: errors that escape every handler are printed with a stack trace and
// the program keeps running.

#include <QString>

#include <exception>

// "Uncaught zone error: " + error + newline + stack: errors escaping event handlers, timers and
// detached asynchronous work.
void reportZoneError(std::exception_ptr error);
// "Uncaught platform error: " + error + newline + stack: errors outside the event loop's guarded
// scope (start-up steps and the toolkit itself).
void reportPlatformError(std::exception_ptr error);

// Text of an exception: its message for DelvoError and std::exception, "unknown error" otherwise.
QString errorText(std::exception_ptr error);
// The current call stack, one frame a line.
QString currentStackTrace();
