#pragma once
// How the device paints one posterize region: a pattern type and, for the solid and zebra patterns,
// the region's colour. The choices in the order the region dialog offers them.

#include <QString>

#include <array>

namespace poster_pattern {
inline constexpr int kOriginal = 0; // the source picture shows through
inline constexpr int kZebraRising = 1;
inline constexpr int kZebraFalling = 2;
inline constexpr int kZebraHorizontal = 3;
inline constexpr int kZebraVertical = 4;
inline constexpr int kSolid = 7;
} // namespace poster_pattern

struct PosterPatternChoice {
    int type;
    const char16_t *label;
};

inline constexpr std::array<PosterPatternChoice, 6> kPosterPatternChoices{{
    {poster_pattern::kSolid, u"None (solid)"},
    {poster_pattern::kZebraRising, u"Zebra \u2197"},
    {poster_pattern::kZebraFalling, u"Zebra \u2196"},
    {poster_pattern::kZebraHorizontal, u"Zebra \u2014"},
    {poster_pattern::kZebraVertical, u"Zebra |"},
    {poster_pattern::kOriginal, u"Original"},
}};

inline bool isZebraPattern(int type)
{
    return type >= poster_pattern::kZebraRising && type <= poster_pattern::kZebraVertical;
}
