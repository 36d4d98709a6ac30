#pragma once
// The application's entry point: error hooks, window size, shared objects, then the main window.

#include "discovery/endpoint.h"

#include <QString>

#include <optional>

struct AppOptions {
    std::optional<Endpoint> device; // connect here at start
};

// Runs the application on an existing GuardedApplication; returns the event loop's exit code.
int runDelvoApp(const AppOptions &options);
