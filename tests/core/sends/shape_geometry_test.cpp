// The shape canvas's geometry and drag rules: where the picture and its handles lie for given
// values, and what a drag of each handle makes of the pointer. A wrong sign or axis here moves the
// device's picture somewhere other than where the user dragged it.

#include "sends/shape_drag.h"
#include "sends/shape_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Canvas size the tests draw into; the output-pixel figures below treat the output as 1920 × 1080,
// so one canvas pixel is 1.2 output pixels each way.
const QSizeF kFrame(1600, 900);

void expectNear(QPointF actual, QPointF expected, const char *what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
}

// full stands for send 1, which alone gets a mesh and a rotation; other sends pass false.
Geo geoOf(const ShapeValues &v, bool full = true)
{
    return shape_geometry::computeGeo(v, kFrame, full);
}

} // namespace

TEST(ShapeGeometry, DefaultsCoverTheFrameWithTheRotationHandleAboveTheTopEdge)
{
    const Geo g = geoOf({});
    const Quad frame{QPointF(0, 0), QPointF(1600, 0), QPointF(1600, 900), QPointF(0, 900)};
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(g.outer[i], frame[i], "outer");
        expectNear(g.cropped[i], frame[i], "cropped");
    }
    // The rotation handle sits 26 canvas pixels above the middle of the top edge.
    expectNear(g.rotHandle, QPointF(800, -26), "rotation handle");
    expectNear(g.lensCentre, QPointF(800, 450), "lens");
    EXPECT_TRUE(g.mesh.empty());
    EXPECT_NEAR(g.theta, 0, 1e-12);
}

TEST(ShapeGeometry, ScaleAndPositionAndCropAndMesh)
{
    ShapeValues v;
    // At scale 2, a posX of 1 moves the centre by 1.5 frame widths, 800 + 2400 = 3200, off the
    // canvas.
    v.scaleX = 2;
    v.posX = 1;
    EXPECT_NEAR(geoOf(v).centre.x(), 800 + 1.5 * 1600, 1e-9) << "the picture lies off the frame";

    ShapeValues tiny;
    // A scale of 0.01 is drawn as 0.05, which is 80 of 1600 pixels.
    tiny.scaleX = 0.01;
    EXPECT_NEAR(geoOf(tiny).w, 0.05 * 1600, 1e-9) << "drawn at the smallest scale";

    ShapeValues crop;
    crop.cropLeft = 0.25;
    // cropTop 2 is drawn as 0.95, or 855 of 900. cropLeft 0.25 puts the left edge at 400, and that
    // edge's midpoint lies half way from 855 to 900, at 877.5.
    crop.cropTop = 2; // beyond the device's range
    const Geo c = geoOf(crop);
    expectNear(c.cropped[0], QPointF(400, 0.95 * 900), "crop corner");
    expectNear(c.edgeMids[3], QPointF(400, (0.95 * 900 + 900) / 2), "left edge midpoint");

    ShapeValues mesh;
    mesh.meshSize = 3;
    // On the canvas this is 192 / 1920 × 1600 = 160 across and −108 / 1080 × 900 = −90 down.
    mesh.mesh[4] = QPointF(192, -108); // centre point, a tenth of the frame right and up
    const Geo m = geoOf(mesh);
    ASSERT_EQ(m.mesh.size(), 9u);
    expectNear(m.mesh[4], QPointF(800 + 160, 450 - 90), "offset centre point");
    expectNear(m.mesh[8], QPointF(1600, 900), "corner point");
    EXPECT_TRUE(geoOf(mesh, false).mesh.empty()) << "only send 1 has a mesh";
}

TEST(ShapeGeometry, RotationUpsideDownMapsBackThroughUnrot)
{
    ShapeValues v;
    // Rotation 0 is upside down and 180 is upright; at half scale the picture is 800 × 450, so the
    // top-left corner lands at the centre plus (400, 225).
    v.rotation = 0; // turned half way round
    v.scaleX = v.scaleY = 0.5;
    const Geo g = geoOf(v);
    expectNear(g.outer[0], QPointF(800 + 400, 450 + 225), "top-left is now bottom-right");
    expectNear(g.rotHandle, QPointF(800, 450 + 225 + 26), "handle below");
    expectNear(shape_geometry::invMap(g, g.outer[2]), QPointF(1, 1), "inverse of a corner");
    EXPECT_NEAR(geoOf(v, false).theta, 0, 1e-12) << "other sends ignore rotation";
}

TEST(ShapeDrag, RotationHandleAtTheFourQuarters)
{
    const QPointF c(800, 450);
    const struct {
        QPointF p;
        double degrees;
    } cases[] = {{{800, 100}, 180}, {{1200, 450}, 90}, {{800, 800}, 0}, {{400, 450}, 270}};
    for (const auto &t : cases)
        EXPECT_NEAR(shape_drag::rotationAt(t.p, c), t.degrees, 1e-9) << t.p.x() << "," << t.p.y();
}

TEST(ShapeDrag, EdgesCornersLensMeshAndBoxes)
{
    const Geo g = geoOf({});
    // The right edge dragged to the middle crops half; dragged past the far edge, it stops at
    // 0.95, and the top edge dragged outward stops at 0.
    EXPECT_NEAR(shape_drag::cropAt(g, 1, QPointF(800, 450)), 0.5, 1e-9) << "right edge to the middle";
    EXPECT_NEAR(shape_drag::cropAt(g, 1, QPointF(-100, 450)), 0.95, 1e-9) << "past the left edge";
    EXPECT_NEAR(shape_drag::cropAt(g, 0, QPointF(800, -50)), 0, 1e-9) << "above the top";

    // A pointer at (2400, 900) is 1600 across and 450 down from the centre, twice the half-width
    // and once the half-height, so the scale is (2, 1); at the centre it clamps to 0.05.
    expectNear(shape_drag::cornerScale(g, QPointF(800 + 1600, 450 + 450), kFrame), QPointF(2, 1), "corner");
    expectNear(shape_drag::cornerScale(g, QPointF(800, 450), kFrame), QPointF(0.05, 0.05), "smallest");

    // 400.3 × 1.2 = 480.36 rounds to 480, while −5000 × 1.2 clamps to −540, half the output
    // height.
    EXPECT_EQ(shape_drag::lensAt(g, QPointF(800 + 400.3, 450 - 5000)), QPoint(480, -540)) << "rounded, clamped";

    ShapeValues mesh;
    mesh.meshSize = 4;
    const Geo m = geoOf(mesh);
    // In a 4 × 4 mesh, point 5 is column 1, row 1; the canvas move (10, −5) × 1.2 gives (12, −6)
    // in output pixels.
    const MeshPointEdit edit = shape_drag::meshPointAt(m, 4, 5, m.mesh[5] + QPointF(10, -5));
    EXPECT_EQ(edit.column, 1);
    EXPECT_EQ(edit.row, 1);
    expectNear(edit.offset, QPointF(12, -6), "offset in output pixels");

    // A drag of a whole frame adds (1920, 1080) output pixels: text goes to (2020, 1180), sprites
    // stop at (1920, 1080), and the body position stops at 1 across and 0 down.
    expectNear(shape_drag::textPosition({100, 100}, {1600, 900}, kFrame), QPointF(2020, 1180), "text may leave the frame");
    expectNear(shape_drag::spritePosition({100, 100}, {1600, 900}, kFrame), QPointF(1920, 1080), "sprites stay inside");
    expectNear(shape_drag::bodyPosition({0.5, 0.5}, {1600, -9000}, kFrame, 1, 1), QPointF(1, 0), "body clamped");

    const QRectF text = shape_drag::textBox({QStringLiteral("ab\nlonger"), 960, 540, 0}, kFrame);
    // The width is the longest line, the six characters of "longer", × 48 × 0.55, scaled by
    // 1600/1920; the height is two lines × 48 × 1.2, scaled by 900/1080. A size of 0 uses 48.
    EXPECT_NEAR(text.width(), 6 * 48 * 0.55 / 1920 * 1600, 1e-9) << "longest line, default size";
    EXPECT_NEAR(text.height(), 2 * 48 * 1.2 / 1080 * 900, 1e-9);
    // A zero sprite size takes 160 output pixels each way, and a size of 2 is widened to 12 canvas
    // pixels.
    EXPECT_EQ(shape_drag::spriteBox({0, 0}, {0, 0}, kFrame).size(), QSizeF(160.0 / 1920 * 1600, 160.0 / 1080 * 900));
    EXPECT_EQ(shape_drag::spriteBox({0, 0}, {2, 2}, kFrame).size(), QSizeF(12, 12)) << "never smaller than a tap";
}

TEST(ShapeDrag, HitTestOrder)
{
    using Kind = ShapeTarget::Kind;
    ShapeValues v;
    // With mesh size 2 the four mesh points coincide with the corners, so the tool decides which
    // one a tap gets.
    v.meshSize = 2; // mesh points sit on the corners
    const Geo g = geoOf(v);
    // The rows fix precedence: the rotation handle beats the top edge when full, mesh beats corner
    // under the warp tool, and the lens answers at the centre only when full. The hit radius is
    // 0.03 × 1600 = 48, and a point exactly 48 away misses.
    const struct {
        QPointF p;
        bool full;
        ShapeTool tool;
        ShapeTarget expected;
    } cases[] = {
        {{800, -26}, true, ShapeTool::move, {Kind::rot, 0}},
        {{800, -26}, false, ShapeTool::move, {Kind::edge, 0}}, // no rotation handle: the top edge is within reach
        {{1600, 0}, true, ShapeTool::warp, {Kind::mesh, 1}},
        {{1600, 0}, true, ShapeTool::move, {Kind::corner, 1}},
        {{800, 450}, true, ShapeTool::move, {Kind::lens, 0}},
        {{800, 450}, false, ShapeTool::move, {}},
        {{1600, 450}, true, ShapeTool::move, {Kind::edge, 1}},
        {{0, 900 - 47.9}, true, ShapeTool::move, {Kind::corner, 3}}, // radius 0.03 x 1600 = 48
        {{0, 900 - 48}, true, ShapeTool::move, {}},
    };
    for (const auto &t : cases)
        EXPECT_EQ(shape_drag::hitTest(g, t.p, kFrame, t.full, t.tool).name(), t.expected.name()) << t.p.x() << "," << t.p.y();
}
