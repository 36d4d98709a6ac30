#pragma once
// The knob's text rules: the read-out of a value (zero-padded to the width of the range, which of
// its leading zeros are dimmed), the typed-entry text, length and parsing, and the drag bar's labels.

#include <QString>

#include <optional>

namespace knob_format {

// What the read-out takes from a printf-like format.
struct ReadOutFormat {
    bool plus = false;
    int decimals = 2;
    bool operator==(const ReadOutFormat &) const = default;
};

// An integer knob shows no decimals: keeps a zero-decimal format, turns "%d" into "%.0f", replaces
// anything else with "%.0f".
QString effectiveFormat(const QString &format, bool integer);
ReadOutFormat parseFormat(const QString &effective);
// Digits of the whole part of max(|min|, |max|), at least 1.
int integerWidth(double min, double max);

// Sign, whole part zero-padded to width, then the fraction: 0..360 "%.1f" shows 5 as 005.0.
QString readOut(double value, ReadOutFormat format, int width);
// The zero padding of a read-out drawn dimmed: it starts after the sign; a zero right in front of
// the decimal point (or ending the text) is never part of it.
struct DimmedSpan {
    int start = 0;
    int length = 0;
    bool operator==(const DimmedSpan &) const = default;
};
DimmedSpan dimmedSpan(const QString &readOut);

// The read-out without its zero padding, as the editor starts with it: 005.0 -> 5.0, -000 -> -0.
QString editorText(const QString &readOut);
// Characters the editor takes: whole digits of the range, a minus when min < 0, the point and the
// decimals of the format (2 when the format names none).
int editorMaxLength(double min, double max, const QString &format);
// The number in typed text once everything but digits, '.', '-' and '+' is removed; none when it
// does not parse ("-", "1.2.3").
std::optional<double> parseTyped(const QString &text);

// A drag bar end label: like the read-out but sign and whole part padded with spaces (not zeros) to
// width characters, one more when min < 0 or the format forces a sign.
QString dragBarLabel(double value, ReadOutFormat format, int width, bool minNegative);

} // namespace knob_format
