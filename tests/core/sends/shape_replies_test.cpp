// Mesh and warp LUT replies come from the device; only well-formed ones may change what the canvas
// draws, and no size in them may drive an allocation.

#include "sends/shape_replies.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Packs each value as two little-endian bytes of a signed 16-bit integer.
QByteArray lutBlob(std::initializer_list<qint16> values)
{
    QByteArray blob;
    for (qint16 v : values) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        blob.append(bytes, 2);
    }
    return blob;
}

} // namespace

TEST(WarpLutReply, AcceptsAFullGridAndRefusesShortOrOddOnes)
{
    // A 2 × 2 grid of x, y pairs takes 4 × 2 × 2 = 16 bytes; 4096 reads as 1 and 2048 as 0.5, so
    // the first point is (1, 0.5).
    const QByteArray sixteen = lutBlob({4096, 2048, 0, 0, 0, 0, 0, 0});
    const auto preview = decodeWarpLutReply({2, 1920, 1080, sixteen});
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->gridSize, 2);
    ASSERT_EQ(preview->points.size(), 4u);
    EXPECT_EQ(preview->points[0], QPointF(1, 0.5));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Refused: fewer bytes than the grid needs, a grid of 1, a size that is NaN, infinite, huge or
    // fractional, a missing blob, a text blob, and no arguments.
    const OscArgs refused[] = {
        {2, 0, 0, sixteen.left(12)},  // too short
        {1, 0, 0, sixteen},           // no grid
        {nan, 0, 0, sixteen},
        {inf, 0, 0, sixteen},
        {100000, 0, 0, sixteen},      // a size that would allocate gigabytes
        {2.5, 0, 0, sixteen},
        {2, 0, 0},                    // no blob
        {2, 0, 0, QStringLiteral("x")},
        {},
    };
    for (const OscArgs &args : refused)
        EXPECT_FALSE(decodeWarpLutReply(args)) << args.size();
}

TEST(MeshReply, TakesTheSizeAndOnlyAFullFiniteList)
{
    // Size 2 followed by four pairs (10k, −k), so pair 3 is (30, −3).
    OscArgs full{2};
    for (int k = 0; k < 4; ++k)
        full << 10 * k << -k;
    const auto ok = decodeMeshReply(full);
    ASSERT_TRUE(ok && ok->offsets);
    EXPECT_EQ(ok->size, 2);
    EXPECT_EQ((*ok->offsets)[3], QPointF(30, -3));

    // A size of 40 is clamped to 9, and with no list after it there are no offsets.
    const auto clamped = decodeMeshReply({40});
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->size, 9);
    EXPECT_FALSE(clamped->offsets) << "size without a list keeps the old offsets";

    OscArgs shortList{3, 1, 2};
    // Size 3 needs nine pairs. A short list, or a NaN in the values (full[5] is pair 2's x), keeps
    // the reply's size but drops its offsets.
    EXPECT_FALSE(decodeMeshReply(shortList)->offsets);
    OscArgs withNan = full;
    withNan[5] = std::numeric_limits<double>::quiet_NaN();
    const auto nanReply = decodeMeshReply(withNan);
    ASSERT_TRUE(nanReply);
    EXPECT_EQ(nanReply->size, 2);
    EXPECT_FALSE(nanReply->offsets);

    // An empty list or a text size gives no reply at all, while a negative size reads as 0.
    EXPECT_FALSE(decodeMeshReply({}));
    EXPECT_FALSE(decodeMeshReply({QStringLiteral("4")}));
    EXPECT_EQ(decodeMeshReply({-3})->size, 0);
}
