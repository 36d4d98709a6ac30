#pragma once
// The numbers behind a tonal grade wheel: how its arc stands for the zone's lift, at which lightness
// its disc is drawn, and how much room a zone panel gives the wheel.

#include <optional>

namespace grade_wheel {

// The arc runs 0..1 with lift 0 at the top.
double liftFromArc(double arcValue);
double arcFromLift(double lift);
// The disc shows the colours around the zone's own lightness: 0.1 at lift -1, 0.9 at +1.
double discLightness(double lift);

// A zone panel: the title row, then the wheel, then a box in which two knobs of half the panel's
// width stand diagonally, overlapping by half their height.
inline constexpr double kTitleRowPx = 28;
inline constexpr double kKnobCaptionPx = 16;
inline constexpr double kMinWheelPx = 40;
double knobBoxHeight(double panelWidth);
// The wheel's side: what the height leaves after the title and the knob box, at least 40 and never
// wider than the panel. Without a height (unbounded) the wheel is as wide as the panel.
double wheelSide(double panelWidth, std::optional<double> panelHeight);

} // namespace grade_wheel
