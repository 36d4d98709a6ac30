#pragma once
// How the journal speaks of its steps: "Send 1 Gain 0.30 → 0.50".

#include "undo_step.h"

namespace undo_text {

// "/send/1/color/gain_r" → "Send 1 Color Gain R".
QString addressLabel(const QString &address);
// Numbers with two decimals (small ones in full), text quoted, switches on/off, blobs by size,
// several arguments in parentheses, "—" for nothing known.
QString valueText(const OscArgs &args);
// The step's own label, else its one change as "label before → after", else the first change's
// label and how many more.
QString describe(const UndoStep &step);

} // namespace undo_text
