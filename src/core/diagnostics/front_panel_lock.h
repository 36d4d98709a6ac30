#pragma once
// What the device's "/device/buttons_locked" report means. Firmware versions disagree on the type:
// a bool, an int (non-zero = locked) or a text ("T", "true" or "1" = locked, any other = unlocked).

#include "link/osc_value.h"

#include <optional>

// None when the first argument is missing or of another type (a float, a blob): such a report is ignored.
std::optional<bool> buttonsLockedFrom(const OscArgs &args);
