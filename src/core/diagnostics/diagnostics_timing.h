#pragma once
// How often the diagnostics card asks the device for its report, and how long its notice stays;
// tests shrink them.

#include <chrono>

struct DiagnosticsTiming {
    std::chrono::milliseconds refreshInterval{10000}; // a new report while the card is shown
    std::chrono::milliseconds copiedNotice{2000};     // "Diagnostics copied to clipboard"
};
