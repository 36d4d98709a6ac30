#pragma once
// How the analog input adjustments and the return sync settings turn knob values into messages and
// reports into what the controls show. Every report is bounded before use: numbers are truncated
// into the control's range, short argument lists are refused.

#include "link/osc_value.h"

#include <QString>

#include <array>
#include <optional>

namespace adc_rules {

// A number as the device may report it: an integer, a finite real, or text that reads as one.
std::optional<double> number(const OscValue &value);
// Clamped into lo..hi, then truncated towards zero (clamping first, so no report can overflow).
int truncatedInto(double value, int lo, int hi);
// Rounded to the nearest whole number (halves away from zero) and clamped: what an integer knob sends.
int roundedInto(double value, int lo, int hi);

// The data-enable and sync-slicing windows: start H, end H, start V, end V.
using Window = std::array<int, 4>;
std::pair<int, int> windowRange(int position);
// At least four numbers, each truncated into its position's range; anything shorter is ignored.
std::optional<Window> readWindow(const OscArgs &args);
OscArgs windowArgs(const Window &window);

// The first argument as a number truncated into lo..hi (the offsets, the phase, the cutoff index).
std::optional<int> readInt(const OscArgs &args, int lo, int hi);
// The first argument as a number, on when non-zero (DLL, anti-alias enable, AGC).
std::optional<bool> readSwitch(const OscArgs &args);

// The cutoff frequency of an index (clamped into the table).
int cutoffMhz(int index);
// The index of the table frequency nearest to mhz; the lower index on a tie.
int nearestCutoffIndex(double mhz);
// The index to send when the knob shows mhz, or nothing while it is still currentIndex.
std::optional<int> cutoffIndexToSend(double mhz, int currentIndex);

// The three channel gains as shown (0..2); the device holds them doubled.
using Gains = std::array<double, 3>;
OscArgs gainArgs(const Gains &shown);
// At least three numbers, each halved and clamped to 0..2; anything shorter is ignored.
std::optional<Gains> readGains(const OscArgs &args);

// A reported sync mode in lower case; nothing unless the first argument is text.
std::optional<QString> readSyncMode(const OscArgs &args);
// Genlocking the sends to the return means something only when the return does not follow them.
bool genlockEnabled(const QString &syncMode);
// Only a boolean is a genlock report.
std::optional<bool> readGenlock(const OscArgs &args);

} // namespace adc_rules
