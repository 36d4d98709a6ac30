#pragma once
// How the format reports of the device read: flags that may come as text, frame rates and bit
// depths that may not parse, and the source number of a send.

#include "link/osc_value.h"

#include <optional>

namespace format_values {

// True for a boolean true, or a value whose text is "t", "true" or "1" in any case.
bool isTrue(const OscValue &value);
// Only a boolean true: input tiles do not take "1" for a signal.
bool isStrictlyTrue(const OscValue &value);
// The value as a double; text that does not parse (or any other kind) gives 0.
double frameRate(const OscValue &value);
// The value as an integer; text that does not parse gives 0.
int bitDepth(const OscValue &value);
// "59.94p", "50.00i", or "59.94" when there is no interlaced flag to go by.
QString frameRateText(double rate, std::optional<bool> interlaced);

// An input label as it may be shown or sent: control characters removed, trimmed, cut to 16
// characters.
QString inputLabel(const QString &text);

// The source feeding send n from the last "/send/<n>/input" value: an int as it is, other values
// parsed from their text (-1 when they do not parse), and input n when nothing is known.
int sendSource(int send, const std::optional<OscValue> &lastValue);

} // namespace format_values
