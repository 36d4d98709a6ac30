#pragma once
// The application's version and build number, as the about card shows them.

#include <QString>

struct AppInfo {
    QString version;     // e.g. "0.5.0"
    QString buildNumber; // e.g. "af8dd38" (the commit the program was built from) or "dev"

    // What this program was built as.
    static AppInfo current();
};
