#pragma once
// The application's entry point: error hooks, window size, shared objects, then the main window.

#include "discovery/endpoint.h"

#include <QString>

#include <optional>

struct AppOptions {
    std::optional<Endpoint> device; // connect here at start
    bool gallery = false;           // show the control gallery instead of the main window
    QString screenshot;             // render the window to this PNG once it has settled, then quit
};

// Runs the application on an existing GuardedApplication; returns the event loop's exit code.
int runDelvoApp(const AppOptions &options);
