#pragma once
// The one builder of the DAC card's controls: a row of the tables becomes its bound control (a
// captioned checkbox, a register or value knob, or a menu) at the row's segment, explained by its
// tooltip after a rest of the pointer.

#include "dac/dac_tables.h"

class QWidget;

namespace dac_controls {

inline constexpr int kToolTipDelayMs = 400;
inline constexpr double kKnobPx = 56;
inline constexpr double kSmallKnobPx = 46; // under the colour-space wheels

// The control of row, inside its segment (menus add their segment themselves).
QWidget *make(const dac_tables::Control &row, double knobPx = kKnobPx, int toolTipDelayMs = kToolTipDelayMs);

} // namespace dac_controls
