#pragma once
// What each DAC register does, as the card explains it when the pointer rests on a control. Rows of
// a table share one text: a trailing "/<digits>" is dropped before the lookup.

#include <QString>

namespace dac_tooltips {

// The segment the text is kept under: "dtg2/bp/12" becomes "dtg2/bp"; others are unchanged.
QString lookupKey(const QString &segment);
// The explanation of the control at segment; empty when there is none.
QString textFor(const QString &segment);

} // namespace dac_tooltips
