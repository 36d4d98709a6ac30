// The warp of send 1 as the simulated device computes it: where picture points land for each kind
// of shape value, the LUT reply's layout on the wire, and the mesh kept and reported whole.

#include "sim_device.h"
#include "sim_setup.h"
#include "support/raw_peer.h"
#include "test_support.h"
#include "warp_service.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// A decode failure is recorded as a test failure, and the arguments read so far are returned
// anyway.
OscArgs argsOf(const RawPeer::Arrival &arrival)
{
    OscMessage m;
    EXPECT_TRUE(osc::decodeMessage({arrival.bytes.constData(), size_t(arrival.bytes.size())}, m));
    return m.args;
}

// Entry k of a LUT blob as fixed-point x, y.
std::pair<int, int> lutEntry(const QByteArray &blob, int k)
{
    // Four bytes per entry: x, then y, as little-endian 16-bit values. Entry k starts at byte 4k.
    return {qFromLittleEndian<qint16>(blob.constData() + 4 * k), qFromLittleEndian<qint16>(blob.constData() + 4 * k + 2)};
}

} // namespace

TEST(WarpShape, MapsPicturePointsIntoTheFrame)
{
    WarpShape scaled;
    scaled.scaleX = scaled.scaleY = 0.5;
    WarpShape turned;
    turned.rotationDeg = 90;
    WarpShape cropped;
    cropped.cropLeft = 0.5;
    WarpShape keystoned;
    keystoned.keyH = 480;
    WarpShape bent;
    bent.barrel = 400;
    WarpShape meshed;
    meshed.meshSize = 2;
    // Offsets are in frame pixels: 192 × 108 is 0.1 of 1920 × 1080.
    meshed.mesh[0] = QPointF(192, 108);

    const struct {
        const char *what;
        WarpShape shape;
        QPointF uv;
        QPointF expected;
    } cases[] = {
        {"untouched: top left", WarpShape{}, {0, 0}, {0, 0}},
        {"untouched: bottom right", WarpShape{}, {1, 1}, {1, 1}},
        {"half size", scaled, {0, 0}, {0.25, 0.25}},
        {"half size", scaled, {1, 1}, {0.75, 0.75}},
        {"rotation 90 turns the top left corner", turned, {0, 0}, {1500.0 / 1920, -420.0 / 1080}},
        {"left half cropped away", cropped, {0, 0}, {0.5, 0}},
        {"keystone narrows the top", keystoned, {0, 0}, {0.25, 0}},
        {"keystone keeps the bottom", keystoned, {0, 1}, {0, 1}},
        {"full barrel pushes a corner a quarter further out", bent, {0, 0}, {-0.125, -0.125}},
        {"barrel leaves the lens centre", bent, {0.5, 0.5}, {0.5, 0.5}},
        {"mesh point moves its corner", meshed, {0, 0}, {0.1, 0.1}},
        {"mesh offsets blend across the cell", meshed, {0.5, 0.5}, {0.525, 0.525}},
    };
    for (const auto &c : cases) {
        const QPointF p = c.shape.map(c.uv.x(), c.uv.y());
        EXPECT_NEAR(p.x(), c.expected.x(), 1e-9) << c.what;
        EXPECT_NEAR(p.y(), c.expected.y(), 1e-9) << c.what;
    }
}

TEST(WarpService, AnswersTheLutAndKeepsTheMesh)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer peer;
    auto send = [&](const QString &address, const OscArgs &args = {}) { peer.sendTo(osc::encodeMessage(address, args), device.port()); };
    auto lastLut = [&]() { return argsOf(peer.to("/send/1/shape/warp/lut").back()); };

    // An empty argument list asks for the LUT for the current shape.
    send("/send/1/shape/warp/lut");
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/lut").size() == 1; }));
    OscArgs lut = lastLut();
    ASSERT_EQ(lut.size(), 4);
    EXPECT_EQ(lut.first(3), (OscArgs{9, 1920, 1080})) << "grid size, then the frame the positions refer to";
    ASSERT_TRUE(lut[3].isBytes());
    const QByteArray blob = lut[3].toBytes();
    ASSERT_EQ(blob.size(), 9 * 9 * 4);
    EXPECT_EQ(lutEntry(blob, 0), std::make_pair(0, 0));
    // 4096 stands for the full frame in the fixed-point scale: entry 8 is the right edge, and
    // entry 40 (row 4, column 4) is the middle at 2048.
    EXPECT_EQ(lutEntry(blob, 8), std::make_pair(4096, 0)) << "row by row: the end of the first row is the top right";
    EXPECT_EQ(lutEntry(blob, 40), std::make_pair(2048, 2048));
    EXPECT_EQ(lutEntry(blob, 80), std::make_pair(4096, 4096));

    send("/send/1/shape/warp/mesh/size", {3});
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/mesh").size() == 1; }));
    // A 3 × 3 mesh is reported as its size, then 9 points as x, y pairs: 1 + 18 arguments.
    OscArgs emptyMesh{3};
    for (int i = 0; i < 18; ++i)
        emptyMesh << 0;
    EXPECT_EQ(argsOf(peer.to("/send/1/shape/warp/mesh").back()), emptyMesh);
    EXPECT_EQ(device.value("/send/1/shape/warp/mesh/size"), OscArgs{3});

    // Columns run 0 to 2, so 3 is out of range. Only the second message changes the mesh, which
    // gives the second report.
    send("/send/1/shape/warp/mesh/point", {3, 0, 10, 10}); // column outside a 3 x 3 mesh: ignored
    send("/send/1/shape/warp/mesh/point", {1, 1, 96, 54});
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/mesh").size() == 2; }));
    OscArgs moved = emptyMesh;
    moved[9] = 96; // entry 3 * 1 + 1 = 4
    moved[10] = 54;
    EXPECT_EQ(argsOf(peer.to("/send/1/shape/warp/mesh").back()), moved);

    send("/send/1/shape/warp/lut");
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/lut").size() == 2; }));
    // 96 px is 0.05 of 1920 and 54 px is 0.05 of 1080, so the centre moves to 0.55; 0.55 × 4096 =
    // 2252.8, rounded to 2253.
    EXPECT_EQ(lutEntry(lastLut()[3].toBytes(), 40), std::make_pair(2253, 2253))
        << "the centre follows its mesh point: 0.55 of the frame";
}

// Numbers from a controller far outside any range are clamped before they become ints: a huge mesh
// size is the largest mesh, a huge cell or a NaN offset moves nothing.
TEST(WarpService, HugeOrNaNNumbersAreClampedOrIgnored)
{
    SimDevice device;
    installDeviceServices(device);
    ASSERT_TRUE(device.start());
    RawPeer peer;
    auto send = [&](const QString &address, const OscArgs &args) { peer.sendTo(osc::encodeMessage(address, args), device.port()); };
    send("/send/1/shape/warp/mesh/size", {1e12});
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/mesh").size() == 1; }));
    // Clamped to the largest mesh, 9 × 9, so the reply below carries 81 points.
    EXPECT_EQ(device.value("/send/1/shape/warp/mesh/size"), OscArgs{9});
    send("/send/1/shape/warp/mesh/point", {1e12, 1, 5, 5});
    send("/send/1/shape/warp/mesh/point", {1, 1, std::numeric_limits<double>::quiet_NaN(), 5});
    send("/send/1/shape/warp/mesh/point", {2, 2, 1e12, -1e12});
    ASSERT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/mesh").size() == 2; }));
    const OscArgs mesh = argsOf(peer.to("/send/1/shape/warp/mesh").back());
    ASSERT_EQ(mesh.size(), 1 + 2 * 81);
    // Point (1,1) is entry 1 × 9 + 1 = 10, and its x is at argument 1 + 2 × 10.
    EXPECT_EQ(mesh[1 + 2 * 10], OscArgs{0}.front()) << "the NaN point stays where it was";
    // Point (2,2) is entry 20. Both axes are held at ±4 × 1920, so y is not limited by the frame
    // height.
    EXPECT_EQ(mesh[1 + 2 * 20].toInt(), 4 * 1920) << "a huge offset is held at the largest";
    EXPECT_EQ(mesh[2 + 2 * 20].toInt(), -4 * 1920);
}

// The controller polls the preview while the warp animates; the preview has to move then, and only
// then, or the poll shows a still picture (or a still one jitters).
TEST(WarpService, LutMovesWithTimeOnlyWhileTheWarpAnimates)
{
    // now is declared before device, so it outlives the service whose clock reads it.
    double now = 0;
    SimDevice device;
    device.addService(std::make_unique<WarpService>(device, [&now] { return now; }));
    ASSERT_TRUE(device.start());
    RawPeer peer;
    // Sets the clock, then waits for one more LUT reply than before, so the reply read is the one
    // for this time.
    const auto lutAt = [&](double seconds) {
        now = seconds;
        const size_t before = peer.to("/send/1/shape/warp/lut").size();
        peer.sendTo(osc::encodeMessage(u"/send/1/shape/warp/lut", {}), device.port());
        EXPECT_TRUE(waitUntil([&] { return peer.to("/send/1/shape/warp/lut").size() > before; }));
        return argsOf(peer.to("/send/1/shape/warp/lut").back());
    };

    const struct {
        const char *what;
        std::vector<std::pair<const char *, OscArgs>> values;
        bool moves;
    } cases[] = {
        {"nothing animates", {}, false},
        {"a field without amplitude", {{"field", {2}}}, false},
        {"an amplitude without a field", {{"famp", {100.0}}}, false},
        {"a field with amplitude", {{"field", {1}}, {"famp", {100.0}}}, true},
        {"wobble", {{"wobble", {50.0}}}, true},
        {"breathe", {{"breathe", {50.0}}}, true},
        {"roam", {{"roam", {50.0}}}, true},
    };
    const char *const animated[] = {"field", "famp", "wobble", "breathe", "roam"};
    for (const auto &c : cases) {
        // Every animated leaf goes back to 0 first, so no case inherits the values of the one
        // before.
        for (const char *leaf : animated)
            device.setValue(QStringLiteral("/send/1/shape/warp/") + QLatin1String(leaf), {0});
        for (const auto &[leaf, value] : c.values)
            device.setValue(QStringLiteral("/send/1/shape/warp/") + QLatin1String(leaf), value);
        // The two times are a quarter second apart. Only the blob may differ, and only for the
        // cases marked as moving.
        const OscArgs first = lutAt(0.1);
        const OscArgs later = lutAt(0.35);
        ASSERT_EQ(first.size(), 4) << c.what;
        EXPECT_EQ(first.first(3), later.first(3)) << c.what << ": the same layout";
        EXPECT_EQ(first[3].toBytes().size(), later[3].toBytes().size()) << c.what;
        EXPECT_EQ(first[3].toBytes() != later[3].toBytes(), c.moves) << c.what;
    }
}
