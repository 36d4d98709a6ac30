#pragma once
// What the floating badge says about a condition number while a primary is dragged: the number
// itself in a fixed width, a traffic-light level, and how far its logarithmic bar is filled.

#include <QString>

namespace kappa_badge {

inline constexpr double kCautionAbove = 4;
inline constexpr double kDangerAbove = 15;

enum class Level { good, caution, danger };

// "κ=" then κ clamped to 0..99.9 with one decimal, padded on the left to four characters; an
// infinite or undefined κ reads "  ∞ ".
QString text(double kappa);
// good up to 4, caution up to 15, danger above (and for an infinite or undefined κ).
Level level(double kappa);
// ln(clamp(κ, 1, 100)) / ln 100, in 0..1; full for an infinite or undefined κ.
double barFill(double kappa);

} // namespace kappa_badge
