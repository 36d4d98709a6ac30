// The overview diagram's geometry: tile widths, the scale for narrow windows, and the arrows for
// the sources the device reports.

#include "system/overview_layout.h"

#include <QLineF>
#include <gtest/gtest.h>

using namespace overview_layout;

namespace {

QPointF topCentre(const QRectF &r) { return {r.center().x(), r.top()}; }
QPointF bottomCentre(const QRectF &r) { return {r.center().x(), r.bottom()}; }

} // namespace

TEST(OverviewLayout, NarrowWindowsScaleTheDiagramLaidOutAt895)
{
    EXPECT_EQ(designWidth(700), 895);
    EXPECT_DOUBLE_EQ(scaleFor(700), 700.0 / 895);
    EXPECT_EQ(designWidth(1200), 1200);
    EXPECT_EQ(scaleFor(1200), 1.0);

    EXPECT_EQ(tileWidth(895, 12), 151) << "never narrower than the side tiles";
    EXPECT_NEAR(tileWidth(1200, 12), (1200 - 60 - 175 - (112.5 - 12) - 24) / 4.0 - 8, 1e-9);
    EXPECT_NEAR(tileWidth(4000, 20), 332.2, 1e-9);

    for (qreal width : {895.0, 1200.0, 2400.0}) {
        const Layout l = layOut(width, 12);
        EXPECT_LE(l.sendsSection.box.right(), l.returnSection.box.left() - kSectionGap + 1e-9) << width;
        EXPECT_DOUBLE_EQ(l.outSection.box.right(), width) << "the right column keeps to the edge";
        EXPECT_DOUBLE_EQ(l.output.width(), 151);
        EXPECT_GT(l.sends[0].top(), l.inputs[0].bottom() + kSectionGap);
    }
}

TEST(OverviewLayout, ArrowsFollowTheSourcesAndTheReturnFeedsTheOutput)
{
    const Layout l = layOut(1200, 12);
    // Nothing known: input n feeds send n; the return always feeds the output.
    const auto plain = arrows(l, {1, 2, 3});
    ASSERT_EQ(plain.size(), 4u);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(plain[std::size_t(n)].start, bottomCentre(l.inputs[std::size_t(n)]));
        EXPECT_EQ(plain[std::size_t(n)].end, topCentre(l.sends[std::size_t(n)]));
        EXPECT_EQ(plain[std::size_t(n)].arc, 0);
    }
    EXPECT_EQ(plain[3].start, topCentre(l.ret));
    EXPECT_EQ(plain[3].end, bottomCentre(l.output));

    // Send 2 from the return arcs up; an unknown source draws nothing.
    const auto mixed = arrows(l, {4, 5, 9});
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_EQ(mixed[0].start, bottomCentre(l.inputs[3]));
    EXPECT_EQ(mixed[1].start, topCentre(l.ret));
    EXPECT_EQ(mixed[1].end, topCentre(l.sends[1]));
    EXPECT_EQ(mixed[1].arc, kReturnArc);
}

TEST(OverviewLayout, CurvesLeaveVerticallyAndHeadsPointAlongThem)
{
    const Layout l = layOut(1200, 12);
    const auto all = arrows(l, {1, 5, 3});
    const Arrow &down = all[0];
    const Arrow &arc = all[1];
    const Arrow &up = all[3];

    const auto c = arrowCurve(down);
    EXPECT_EQ(c[1].x(), down.start.x());
    EXPECT_EQ(c[2].x(), down.end.x());
    // An arc lifts both control points by 4/3 of its height: the curve peaks about that high.
    const auto a = arrowCurve(arc);
    EXPECT_DOUBLE_EQ(a[1].y(), (arc.start.y() + arc.end.y()) / 2 - kReturnArc * 4 / 3);
    const qreal peak = 0.125 * a[0].y() + 0.375 * a[1].y() + 0.375 * a[2].y() + 0.125 * a[3].y();
    EXPECT_NEAR(std::min(arc.start.y(), arc.end.y()) - peak, kReturnArc, 1e-9);

    EXPECT_LT(arrowBarbs(down)[0].y(), down.end.y()) << "pointing down, the barbs trail above";
    EXPECT_LT(arrowBarbs(arc)[0].y(), arc.end.y());
    EXPECT_GT(arrowBarbs(up)[0].y(), up.end.y()) << "pointing up, below";
    EXPECT_NEAR(QLineF(arrowBarbs(up)[0], up.end).length(), kArrowHead, 1e-9);
}
