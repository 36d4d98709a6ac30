// A grade wheel on its zone's three addresses, against the simulated device: what a drag sends and in
// which order, which reports it follows, what a double tap leaves on the device, and at which
// lightness it paints its disc. The wheel is 200 px: centre (100, 100), disc radius 89, arc beyond.

#include "app/binding/bound_fixture.h"

#include "colour/color_wheel_arc.h"
#include "colour/grade_wheel.h"
#include "colour/wheel_images.h"
#include "support/screenshots.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <optional>

using GradeWheelTest = BoundFixture;

namespace {

// The same 200 px geometry as the bare wheel: the disc's radius is 89 px and the arc ring lies
// beyond it.
constexpr int kSize = 200;
const QString kShadows = QStringLiteral("/send/1/color/grade/shadows");

// A point on the arc's centre line at a screen angle (degrees, clockwise from 3 o'clock).
QPoint onArc(double degrees)
{
    // A radius of 95.5 px puts the point on the middle of the arc ring. onArc(270) is the arc's
    // top, where lift is 0.
    const double a = degrees * std::numbers::pi / 180.0;
    return QPoint(int(std::lround(100 + 95.5 * std::cos(a))), int(std::lround(100 + 95.5 * std::sin(a))));
}

// Returns nullopt when the device holds no value, holds empty arguments, or holds a non-number
// first. Callers can then compare with the optional directly, or treat any of these as 0 through
// value_or.
std::optional<double> numberAt(const SimDevice &device, const QString &address)
{
    const auto value = device.value(address);
    if (!value || value->isEmpty() || !value->first().isNumber())
        return std::nullopt;
    return value->first().toDouble();
}

} // namespace

TEST_F(GradeWheelTest, DragsSendBalanceXThenYAndTheLiftToTheZone)
{
    connectLink();
    QStringList received; // grade leaves in the order the device read them
    QObject receiver;
    QObject::connect(&device, &SimDevice::messageReceived, &receiver, [&](const QString &address, const OscArgs &) {
        if (address.startsWith(kShadows))
            received.append(address.mid(kShadows.size() + 1));
    });
    // An empty zone makes the wheel take its base from the three segments.
    auto *wheel = place(new GradeWheel({}, kSize), {"send/1", "color/grade", "shadows"});
    EXPECT_EQ(wheel->baseAddress(), kShadows) << "taken from the enclosing segments";
    ColorWheelArc *arc = wheel->wheel();

    // The press emits x then y at the rim, and the move emits x then y at (√0.5, √0.5). The two
    // lift messages then come from the arc's press at 0 and its move to -1.
    QTest::mousePress(arc, Qt::LeftButton, {}, {189, 100}); // the right rim: (1, 0)
    QTest::mouseMove(arc, {260, 260});                       // beyond the rim, down right
    QTest::mouseRelease(arc, Qt::LeftButton, {}, {260, 260});
    QTest::mousePress(arc, Qt::LeftButton, {}, onArc(270)); // the top of the arc: lift 0
    QTest::mouseMove(arc, onArc(135));                       // its start: lift -1
    QTest::mouseRelease(arc, Qt::LeftButton, {}, onArc(135));

    ASSERT_TRUE(waitUntil([&] { return received.size() >= 6; }));
    EXPECT_EQ(received, (QStringList{"shift_x", "shift_y", "shift_x", "shift_y", "lift", "lift"}));
    EXPECT_NEAR(*numberAt(device, kShadows + "/shift_x"), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(*numberAt(device, kShadows + "/shift_y"), std::sqrt(0.5), 1e-6);
    EXPECT_EQ(*numberAt(device, kShadows + "/lift"), -1.0);
    EXPECT_EQ(registry.param(kShadows + "/lift")->value, OscArgs{-1.0}) << "dispatched locally as well";
}

// The zone is given directly. Lift maps to the arc as (lift + 1) / 2, so a lift of 0.5 shows as
// arcValue 0.75.
TEST_F(GradeWheelTest, FollowsReportsOfItsAddressesButNotDuringItsOwnDrag)
{
    connectLink();
    const QString zone = QStringLiteral("/send/1/color/grade/midtones");
    auto *wheel = place(new GradeWheel(zone, kSize), {});
    ColorWheelArc *arc = wheel->wheel();

    registry.dispatch(zone + "/shift_x", {0.25});
    registry.dispatch(zone + "/shift_y", {-0.5});
    registry.dispatch(zone + "/lift", {0.5});
    EXPECT_EQ(arc->wheelX(), 0.25) << "x moves, y is kept";
    EXPECT_EQ(arc->wheelY(), -0.5);
    EXPECT_EQ(arc->arcValue(), 0.75);
    for (const OscArgs &unusable : {OscArgs{}, OscArgs{"up"}, OscArgs{std::nan("")}})
        registry.dispatch(zone + "/shift_y", unusable);
    EXPECT_EQ(arc->wheelY(), -0.5) << "empty and non-numeric reports are ignored";
    ASSERT_TRUE(waitUntil([&] {
        const auto entries = entriesFor(zone + "/shift_y");
        // Four entries are logged: the usable -0.5 first, then the three unusable reports. The
        // string, third in the log, is marked as an error.
        return entries.size() == 4 && entries[0].status == OscStatus::ok && entries[2].status == OscStatus::error;
    })) << "reports are logged as received, with the status of what the wheel made of them";

    // The device reports another balance while the user holds the wheel: the point stays under
    // the pointer. Once released, the same report moves it.
    bool reported = false;
    QObject receiver;
    // The spy on the network side proves the report reached the app, so an unmoved dot means it
    // was ignored rather than not yet delivered.
    QObject::connect(&context.network(), &Network::messageReceived, &receiver,
                     [&](const QString &address, const OscArgs &args) {
        reported = reported || (address == zone + "/shift_x" && args == OscArgs{0.75});
    });
    // Pressing 50 px right of the centre starts a wheel-mode drag.
    QTest::mousePress(arc, Qt::LeftButton, {}, {150, 100});
    const double x = arc->wheelX();
    const double y = arc->wheelY();
    device.report(zone + "/shift_x", {0.75});
    ASSERT_TRUE(roundTrip(context.network(), registry));
    ASSERT_TRUE(reported);
    EXPECT_EQ(arc->wheelX(), x);
    EXPECT_EQ(arc->wheelY(), y);
    QTest::mouseRelease(arc, Qt::LeftButton, {}, {150, 100});

    device.report(zone + "/shift_x", {0.75});
    EXPECT_TRUE(waitUntil([&] { return arc->wheelX() == 0.75; }));
    EXPECT_EQ(arc->wheelY(), y);
}

// Both clicks leave nonzero values: onArc(180) is arc 1/6, which is lift 2·(1/6) − 1 = −2/3. The
// wait treats a missing value as 0, so it lasts until all three leaves hold nonzero numbers.
TEST_F(GradeWheelTest, DoubleTapLeavesTheZoneNeutralOnTheDevice)
{
    connectLink();
    const QString zone = QStringLiteral("/send/1/color/grade/highlights");
    auto *wheel = place(new GradeWheel({}, kSize), {"send/1", "color/grade", "highlights"});
    ColorWheelArc *arc = wheel->wheel();
    QTest::mouseClick(arc, Qt::LeftButton, {}, {150, 60});
    QTest::mouseClick(arc, Qt::LeftButton, {}, onArc(180)); // lift -2/3
    const QStringList leaves{"shift_x", "shift_y", "lift"};
    ASSERT_TRUE(waitUntil([&] {
        for (const QString &leaf : leaves) {
            if (numberAt(device, zone + "/" + leaf).value_or(0) == 0)
                return false;
        }
        return true;
    }));

    QTest::mouseDClick(arc, Qt::LeftButton, {}, {130, 140});
    QTest::mouseRelease(arc, Qt::LeftButton, {}, {130, 140});
    EXPECT_EQ(arc->wheelX(), 0);
    EXPECT_EQ(arc->wheelY(), 0);
    EXPECT_EQ(wheel->lift(), 0);
    ASSERT_TRUE(roundTrip(context.network(), registry));
    for (const QString &leaf : leaves)
        EXPECT_EQ(numberAt(device, zone + "/" + leaf), 0.0) << leaf.toStdString();
}

// Lightness follows 0.5 + 0.4 · lift. The disc image is 2·89 = 178 px, drawn 100 − 89 = 11 px in
// from the widget's edge, so sample points are shifted by that offset. One unit of tolerance per
// channel is allowed.
TEST_F(GradeWheelTest, PaintsTheDiscAtTheLiftsLightnessAndKeepsItForSmallMoves)
{
    const QString zone = QStringLiteral("/send/1/color/grade/midtones");
    auto *wheel = place(new GradeWheel(zone, kSize), {});
    // The disc (178 px) starts 11 px in; these pixels are clear of the crosshair and the indicator.
    constexpr int kDiscSize = 178;
    constexpr int kDiscOffset = 11;
    const QPoint samples[] = {{130, 60}, {40, 120}, {120, 150}};
    struct Case {
        double lift;
        double lightness;
    };
    for (const Case c : {Case{-1, 0.1}, Case{0, 0.5}, Case{1, 0.9}}) {
        registry.dispatch(zone + "/lift", {c.lift});
        EXPECT_EQ(wheel->lift(), c.lift);
        const QImage shot = renderAt(*wheel, 1);
        const QImage expected = oklchWheelImage(kDiscSize, c.lightness);
        for (QPoint s : samples) {
            const QRgb got = shot.pixel(s + QPoint(kDiscOffset, kDiscOffset));
            const QRgb want = expected.pixel(s);
            EXPECT_NEAR(qRed(got), qRed(want), 1) << c.lift << " at " << s.x() << "," << s.y();
            EXPECT_NEAR(qGreen(got), qGreen(want), 1) << c.lift;
            EXPECT_NEAR(qBlue(got), qBlue(want), 1) << c.lift;
        }
    }

    // The last case left the cached disc at lightness 0.9. Only a change of more than 0.01 may
    // rebuild it.
    const int generations = wheel->discGenerations();
    registry.dispatch(zone + "/lift", {0.99}); // lightness 0.896: within 0.01 of the cached 0.9
    (void)renderAt(*wheel, 1);
    EXPECT_EQ(wheel->discGenerations(), generations);
    registry.dispatch(zone + "/lift", {0.97}); // 0.888: not
    (void)renderAt(*wheel, 1);
    EXPECT_EQ(wheel->discGenerations(), generations + 1);
}

// Without a device, the other view follows through the registry. onArc(0) is arc value 5/6, so
// lift is 2/3, which is why the lift is checked to be nonzero.
TEST_F(GradeWheelTest, AnotherViewOfTheZoneFollowsADragAtOnceWithoutADevice)
{
    auto *held = place(new GradeWheel({}, kSize), {"send/1", "color/grade", "shadows"});
    auto *other = place(new GradeWheel({}, kSize), {"send/1", "color/grade", "shadows"});
    QTest::mousePress(held->wheel(), Qt::LeftButton, {}, {130, 70});
    QTest::mouseMove(held->wheel(), {60, 120});
    EXPECT_FLOAT_EQ(other->wheel()->wheelX(), float(held->wheel()->wheelX()));
    EXPECT_FLOAT_EQ(other->wheel()->wheelY(), float(held->wheel()->wheelY()));
    QTest::mouseRelease(held->wheel(), Qt::LeftButton, {}, {60, 120});
    QTest::mouseClick(held->wheel(), Qt::LeftButton, {}, onArc(0));
    EXPECT_FLOAT_EQ(other->lift(), float(held->lift()));
    EXPECT_NE(held->lift(), 0);
}
