#pragma once
// The application's entry point: error hooks, shared objects, discovery, then the main window.

#include "discovery/endpoint.h"

#include <QString>

#include <optional>

struct AppOptions {
    std::optional<Endpoint> device; // connect here at start (discovery keeps running)
    bool gallery = false;           // show the control gallery instead of the main window
    bool demo = false;              // start in demo mode
    QString screenshot;             // render the window to this PNG once it has settled, then quit
    QString page;                   // the page to select at start (a rail label), for screenshots
    QString defaultHostName;        // the host name tried once searching times out; empty: the default
};

// Runs the application on an existing GuardedApplication; returns the event loop's exit code.
int runDelvoApp(const AppOptions &options);
