// The colour page baked into a lattice, and the blob the device loads an imported LUT from.

#include "colour/color_page_cube.h"
#include "colour/lut3d_blob.h"
#include "colour/lut3d_protocol.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const Lut1D kIdentity = Lut1D::fromPoints({});

quint16 wordAt(const QByteArray &blob, qsizetype offset) { return qFromLittleEndian<quint16>(blob.constData() + offset); }

} // namespace

TEST(ComposeColorCube, NeutralPageIsTheIdentityLattice)
{
    // Each channel's curve is the pass-through table, so only the zones and knobs could move a
    // lattice point away from its input.
    const CubeLut lut = composeColorCube(defaultGradeZones(), PictureKnobs{}, kIdentity, kIdentity, kIdentity, "t");
    ASSERT_EQ(lut.size, 33);
    // The lattice holds 33^3 = 35937 points with three values each, which gives 107811 doubles.
    ASSERT_EQ(lut.data.size(), 107811u);
    for (int k = 0; k < 33; k += 4)
        for (int j = 0; j < 33; j += 3)
            for (int i = 0; i < 33; ++i) {
                // Red varies fastest, then green, then blue, with three doubles per point. For
                // example, i=1, j=0, k=0 starts at index 3.
                const std::size_t at = std::size_t(i + 33 * (j + 33 * k)) * 3;
                // Exact equality holds because a neutral page must return each lattice input i/32
                // unchanged.
                ASSERT_EQ(lut.data[at], i / 32.0);
                ASSERT_EQ(lut.data[at + 1], j / 32.0);
                ASSERT_EQ(lut.data[at + 2], k / 32.0);
            }
}

TEST(ComposeColorCube, AppliesKnobsThenCurvesThenZones)
{
    PictureKnobs knobs;
    knobs.brightness = 0.7;
    GradeZones zones = defaultGradeZones();
    zones[2].lift = 0.2;
    const Lut1D crushed = Lut1D::fromPoints({{0, 0}, {1, 0.5}});
    const CubeLut lut = composeColorCube(zones, knobs, crushed, kIdentity, kIdentity, "t");
    const double r = 20 / 32.0;
    const double g = 10 / 32.0;
    const double b = 5 / 32.0;
    const Rgb afterKnobs = knobs.apply(r, g, b);
    // The expected value chains the stages by hand: knobs first, then the red curve, then the
    // zones. A lattice that applied them in another order would differ at this point.
    const Rgb expected = gradeEval(zones, crushed.eval(afterKnobs[0]), afterKnobs[1], afterKnobs[2]);
    const std::size_t at = std::size_t(20 + 33 * (10 + 33 * 5)) * 3;
    EXPECT_EQ(lut.data[at], expected[0]);
    EXPECT_EQ(lut.data[at + 1], expected[1]);
    EXPECT_EQ(lut.data[at + 2], expected[2]);
}

TEST(GradeModel, NeutralSettingsChangeNothingAndResultsStayInRange)
{
    for (double v : {0.0, 0.2, 0.5, 0.8, 1.0}) {
        // Green is not checked for closeness; only the red and blue inputs are held to their
        // originals.
        const Rgb graded = gradeEval(defaultGradeZones(), v, 0.3, 1 - v);
        EXPECT_NEAR(graded[0], v, 1e-12);
        EXPECT_NEAR(graded[2], 1 - v, 1e-12);
    }
    GradeZones wild = defaultGradeZones();
    // Every zone is pushed to its extremes so that the clamp, not the neutral path, decides the
    // result.
    for (GradeZone &z : wild) {
        z.lift = 1;
        z.contrast = 1;
        z.saturation = 1;
        z.shiftX = -1;
    }
    PictureKnobs loud{1, 1, 1, 180};
    for (double v : {0.0, 0.3, 0.7, 1.0}) {
        for (double c : gradeEval(wild, v, 1 - v, v / 2)) {
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 1.0);
        }
        for (double c : loud.apply(v, 1 - v, v / 2)) {
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 1.0);
        }
    }
}

TEST(GradeModel, ZoneWeightsFollowTheLumaBoundaries)
{
    GradeZones zones = defaultGradeZones();
    zones[0].lift = 0.1; // shadows only
    // Full shadow weight adds the whole lift: 0.05 + 0.1 = 0.15.
    EXPECT_NEAR(gradeEval(zones, 0.05, 0.05, 0.05)[0], 0.15, 1e-12) << "deep in the shadows: the whole lift";
    EXPECT_NEAR(gradeEval(zones, 0.6, 0.6, 0.6)[0], 0.6, 1e-12) << "past the shadows boundary: none";
    zones[0].blend = 0; // a hard edge at the level
    // With no blend, a luma just under 0.25 still takes the full lift (0.2499 + 0.1), while 0.25
    // itself takes none.
    EXPECT_NEAR(gradeEval(zones, 0.2499, 0.2499, 0.2499)[0], 0.3499, 1e-12);
    EXPECT_NEAR(gradeEval(zones, 0.25, 0.25, 0.25)[0], 0.25, 1e-12);
}

TEST(PackLut3dBlob, HasTheDevicesLayoutAndCodes)
{
    const CubeLut identity = composeColorCube(defaultGradeZones(), PictureKnobs{}, kIdentity, kIdentity, kIdentity, "");
    const QString name = QStringLiteral("0123456789012345678901234567890123456789"); // 40 characters
    const QByteArray blob = packLut3dBlob(identity, name);
    // The blob is a 40-byte header plus 17^3 points of three 16-bit words: 40 + 4913 * 6 = 29518.
    ASSERT_EQ(blob.size(), 29518);
    EXPECT_EQ(blob.first(4), "LUT3");
    EXPECT_EQ(blob.mid(4, 4), QByteArray(4, '\xff'));
    // The name is cut to 31 bytes, and byte 39 stays zero as its terminator.
    EXPECT_EQ(blob.mid(8, 31), name.first(31).toLatin1());
    EXPECT_EQ(blob.at(39), '\0');
    EXPECT_EQ(wordAt(blob, 40), 0) << "first entry, red";
    EXPECT_EQ(wordAt(blob, 40 + 2), 0);
    // Each entry is six bytes, so offset 46 is the second entry's red: 4095 / 16 = 255.94, which
    // rounds to 256.
    EXPECT_EQ(wordAt(blob, 40 + 6), 256) << "second entry: red at 1/16 of 4095, rounded";
    EXPECT_EQ(wordAt(blob, 29518 - 2), 4095) << "last entry, blue";

    // A 3-point lattice still packs into the fixed 17-point blob, so its size matches the one
    // above.
    CubeLut odd;
    odd.size = 3;
    odd.data.assign(81, 0.5);
    odd.data[0] = -3;
    odd.data[80] = std::numeric_limits<double>::quiet_NaN();
    const QByteArray oddBlob = packLut3dBlob(odd, QStringLiteral("\u0141\u00e9"));
    // U+0141 keeps only 0x41 and U+00E9 keeps 0xe9, and the rest of the name field is zero.
    EXPECT_EQ(oddBlob.mid(8, 3), QByteArray("\x41\xe9\0", 3)) << "the low byte of each character";
    EXPECT_EQ(wordAt(oddBlob, 40), 0) << "below the range: clamped";
    EXPECT_EQ(wordAt(oddBlob, 29518 - 2), 4095) << "not a number: full scale";
}
