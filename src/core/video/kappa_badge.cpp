/*
 * Maps a condition number to the badge's text, colour level and bar fill; each of the three treats
 * infinity and NaN as the worst case.
 */
#include "video/kappa_badge.h"

#include <algorithm>
#include <cmath>

namespace kappa_badge {

namespace {

constexpr double kMaxShown = 99.9;
constexpr double kBarTop = 100;
constexpr int kFieldWidth = 4;

} // namespace

QString text(double kappa)
{
    if (!std::isfinite(kappa))
        return QStringLiteral("κ=  ∞ ");
    return QStringLiteral("κ=") + QString::number(std::clamp(kappa, 0.0, kMaxShown), 'f', 1).rightJustified(kFieldWidth);
}

Level level(double kappa)
{
    // The negated test sends NaN, which fails every comparison, to danger along with infinity.
    if (!(kappa <= kDangerAbove))
        return Level::danger;
    return kappa <= kCautionAbove ? Level::good : Level::caution;
}

double barFill(double kappa)
{
    if (!std::isfinite(kappa))
        return 1;
    return std::clamp(std::log(std::clamp(kappa, 1.0, kBarTop)) / std::log(kBarTop), 0.0, 1.0);
}

} // namespace kappa_badge
