// Posterize presets: where they put points on the master curve, how they style the regions, and
// what they do when the curve has too few free slots.

#include "sends/poster_presets.h"

#include "colour/curve_editor_model.h"
#include "sends/poster_pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

namespace {

// Looks a preset up by its name in kPosterPresets; an unknown name throws, so a renamed or missing
// preset makes the test fail loudly.
const PosterPreset &preset(const char16_t *name)
{
    for (const PosterPreset &p : kPosterPresets) {
        if (std::u16string_view(p.name) == name)
            return p;
    }
    throw std::logic_error("no such preset");
}

} // namespace

TEST(PosterPresets, Gray6OnAStraightCurveSplitsItEvenlyIntoSixGreys)
{
    CurveEditorModel curves;
    PosterState poster;
    applyPosterPreset(preset(u"Gray 6"), curves, poster);

    EXPECT_TRUE(poster.enabled());
    const std::vector<QPointF> points = curves.channel(CurveChannel::Y).validPoints();
    // Two end points plus five interior ones at 1/6 to 5/6, each placed on the straight line where
    // x equals y.
    ASSERT_EQ(points.size(), 7u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(points[size_t(i)].x(), i / 6.0);
        EXPECT_DOUBLE_EQ(points[size_t(i)].y(), i / 6.0) << "on the curve";
    }
    EXPECT_EQ(curves.channel(CurveChannel::B), curves.channel(CurveChannel::Y)) << "linked: every channel";
    // Five thresholds make six regions that step by 0x33 (255 / 5 = 51) from black to white;
    // regions past the fifth repeat white, which the min() in the loop checks.
    const quint32 greys[] = {0x000000, 0x333333, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF};
    for (int region = 0; region < poster_protocol::kRegionCount; ++region) {
        EXPECT_EQ(poster.regionType(region), poster_pattern::kSolid);
        EXPECT_EQ(poster.regionColour(region, 5), greys[std::min(region, 5)]) << "region " << region;
    }
}

TEST(PosterPresets, Contour8AlternatesThePictureAndSolidRegionsAndKeepsColours)
{
    CurveEditorModel curves;
    PosterState poster;
    // Contour 8 must leave this stored colour alone, and must not store one for region 2, where
    // there was none.
    poster.setRegionColour(1, 0x102030);
    applyPosterPreset(preset(u"Contour 8"), curves, poster);
    ASSERT_EQ(PosterState::thresholds(curves.channel(CurveChannel::Y)).size(), 7u);
    for (int region = 0; region < poster_protocol::kRegionCount; ++region) {
        // Seven thresholds give eight regions: even ones show the picture, odd ones are solid, and
        // regions past 7 follow region 7, which is solid.
        const int e = std::min(region, 7);
        EXPECT_EQ(poster.regionType(region), e % 2 ? poster_pattern::kSolid : poster_pattern::kOriginal) << region;
    }
    EXPECT_EQ(poster.storedColour(1), 0x102030u);
    EXPECT_FALSE(poster.storedColour(2));
}

TEST(PosterPresets, HueRampRunsRoundTheColourCircle)
{
    // With seven thresholds the eight regions step a fixed hue apart, starting from red, so region
    // 4 lands half way round on cyan; with no threshold the ramp counts two regions, red and then
    // cyan.
    const struct {
        int region;
        int thresholds;
        quint32 colour;
    } cases[] = {
        {0, 7, 0xFF0000}, {1, 7, 0xFFBF00}, {2, 7, 0x80FF00}, {4, 7, 0x00FFFF}, {7, 7, 0xFF00C0},
        {0, 0, 0xFF0000}, {1, 0, 0x00FFFF}, // no threshold counts as two regions
    };
    for (const auto &c : cases)
        EXPECT_EQ(hueRampColour(c.region, c.thresholds), c.colour) << c.region << " of " << c.thresholds + 1;
}

TEST(PosterPresets, PointsGoWhereThereIsRoomAndStopWhenSlotsRunOut)
{
    // A point already near 1/6 in x is respected; the curve gets points up to five interior ones.
    CurveEditorModel curves;
    // This point at x 0.17 lies near 1/6 (about 0.1667), so it stands in for that split and keeps
    // its own y of 0.3; the next point still goes at 2/6.
    curves.addPoint({0.17, 0.3});
    PosterState poster;
    applyPosterPreset(preset(u"Gray 6"), curves, poster);
    const std::vector<QPointF> points = curves.channel(CurveChannel::Y).validPoints();
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[1], QPointF(0.17, 0.3));
    EXPECT_DOUBLE_EQ(points[2].x(), 2 / 6.0);

    // Five slots hold the two ends and three free ones, so only three of the fifteen interior
    // points that Gray 16 asks for fit, giving five in all.
    CurveEditorModel tight(5); // three free slots
    tight.setLinked(false);
    applyPosterPreset(preset(u"Gray 16"), tight, poster);
    EXPECT_EQ(tight.channel(CurveChannel::Y).validPoints().size(), 5u);
    EXPECT_EQ(tight.channel(CurveChannel::R).validPoints().size(), 2u) << "unlinked: the master alone";
    // With three thresholds, region 3 is the last of four, and it gets white.
    EXPECT_EQ(poster.regionColour(3, 3), 0xFFFFFFu);

    // Applying Gray 6 again to a curve it has already split must leave every slot as it was.
    const CurveSlots before = curves.channel(CurveChannel::Y);
    applyPosterPreset(preset(u"Gray 6"), curves, poster);
    EXPECT_EQ(curves.channel(CurveChannel::Y), before) << "already split: nothing to add";
}
