#pragma once
// The analog format's "Scan / Format" choice, which the device keeps as two switches: interlaced,
// and composite (which is always interlaced).

#include "link/osc_value.h"

#include <QStringList>

#include <optional>

namespace scan_format {

enum class Scan { progressive, interlaced, composite };

inline const QStringList kItems{QStringLiteral("Progressive"), QStringLiteral("Interlaced"), QStringLiteral("Composite")};

Scan fromSwitches(bool interlaced, bool composite);

struct Switches {
    bool interlaced;
    bool composite;
};
// What a choice sends: interlaced first, then composite.
Switches switchesOf(Scan scan);

// A switch as the device may report it: a boolean, a number (non-zero is on), or "T", "TRUE", "1",
// "F", "FALSE", "0" in any case. Anything else is no reading.
std::optional<bool> readSwitch(const OscArgs &args);

} // namespace scan_format
