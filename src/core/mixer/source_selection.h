#pragma once
// Which tile of a send's source selector a device value picks. The send page offers inputs 1..4
// and the return as 5; the mixer's 2 x 2 selector inputs 1..3 and the return as 4.

#include "link/osc_value.h"

#include <optional>

namespace source_selection {

// The selection a report asks for: an integer as it is (one no tile carries selects none), nothing
// for anything else, which the selector refuses.
std::optional<int> reportedSelection(const OscArgs &args);

// Whether a selector with this many choices shows value as one of its tiles.
inline bool isChoice(int value, int choices) { return value >= 1 && value <= choices; }

} // namespace source_selection
