// The colour-space matrix wheels against the simulated device: where their base address comes from
// (the enclosing segments, or nowhere), what a drag sends and in which order, what they take from
// the registry, their tooltips, and the caller's controls under each wheel. Each wheel is 96 px:
// centre (48, 48), the disc within 40 px of it, the arc beyond.

#include "app/binding/bound_fixture.h"

#include "colour/csc_wheel.h"
#include "colour/csc_wheels.h"
#include "support/screenshots.h"

#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <vector>

using CscWheelsTest = BoundFixture;

namespace {

// One message the device read. Messages are kept in arrival order so the sending order can be
// checked.
struct Received {
    QString address;
    OscArgs args;
};

// Compares a gain row through its wheel coordinates, so a row sent as three numbers can be checked
// as the x, y and grey-axis value that a drag set.
void expectCoords(const Gains &row, double x, double y, double z)
{
    const WheelCoords c = rgbToWheelCoords(row);
    EXPECT_NEAR(c[0], x, 1e-6);
    EXPECT_NEAR(c[1], y, 1e-6);
    EXPECT_NEAR(c[2], z, 1e-6);
}

} // namespace

// With no segments around it, the wheels have no base address. The drag below must reach neither
// the device nor the registry.
TEST_F(CscWheelsTest, WithoutAnEnclosingSegmentShowIdentityAndSendNothing)
{
    connectLink();
    std::vector<Received> received;
    QObject receiver;
    QObject::connect(&device, &SimDevice::messageReceived, &receiver, [&](const QString &a, const OscArgs &args) {
        if (a.contains("/csc/"))
            received.push_back({a, args});
    });
    auto *csc = place(new CscWheels, {});
    EXPECT_TRUE(csc->baseAddress().isEmpty());
    EXPECT_EQ(csc->matrix(), CscWheels::kIdentity);
    // Each row's dot is filled with its own primary.
    const QRgb primaries[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int row = 0; row < 3; ++row) {
        // Rendering at scale 1 makes widget pixels match image pixels, so the dot's offset from
        // (48, 48) picks the dot's own pixel.
        const QImage shot = renderAt(*csc->wheel(row), 1);
        const QPointF dot = QPointF(48, 48) + csc_wheel::dotOffset(CscWheels::kIdentity[row]);
        EXPECT_EQ(shot.pixel(dot.toPoint()), primaries[row]) << row;
    }

    // Both (60, 40) and (30, 60) lie within 40 px of the centre, so this is a disc drag.
    QTest::mousePress(csc->wheel(0), Qt::LeftButton, {}, {60, 40});
    QTest::mouseMove(csc->wheel(0), {30, 60});
    QTest::mouseRelease(csc->wheel(0), Qt::LeftButton, {}, {30, 60});
    // The round trip gives any message time to arrive before checking that none did.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_TRUE(received.empty());
    for (const auto &param : registry.allParams())
        EXPECT_FALSE(param->address.contains("/csc/")) << param->address.toStdString();
}

// The green press and its move each send one row of three, and the blue click sends one more: nine
// messages in all.
TEST_F(CscWheelsTest, DragsSendTheirRowsThreeCoefficientsInColumnOrder)
{
    connectLink();
    std::vector<Received> received;
    QObject receiver;
    QObject::connect(&device, &SimDevice::messageReceived, &receiver, [&](const QString &a, const OscArgs &args) {
        if (a.contains("/csc/"))
            received.push_back({a, args});
    });
    auto *csc = place(new CscWheels, {"dac/1"});
    EXPECT_EQ(csc->baseAddress(), "/dac/1");

    // G/Y on the disc: chroma from the pointer, the grey-axis gain kept, even when an echo of
    // something else arrives mid-drag.
    CscWheel *green = csc->wheel(1);
    const double greenZ = rgbToWheelCoords(CscWheels::kIdentity[1])[2];
    // The disc is scaled at 20 px per unit. (68, 48) is 20 px right of the centre, so x = 1. (48,
    // 18) is 30 px up, so y = 1.5, which means up is positive here.
    QTest::mousePress(green, Qt::LeftButton, {}, {68, 48}); // x = 1, y = 0
    EXPECT_EQ(green->dragMode(), csc_wheel::DragMode::disc);
    // The echoed g2r of 3 mid-drag must not enter the dragged row. The sent row still carries the
    // identity's grey-axis value, and the matrix takes the sent row.
    registry.dispatch("/dac/1/csc/g2r", {3.0});
    QTest::mouseMove(green, {48, 18}); // x = 0, y = 1.5
    QTest::mouseRelease(green, Qt::LeftButton, {}, {48, 18});

    // B/Pb on the arc: from its top, the grey-axis gain is 0 and the chroma stays.
    QTest::mouseClick(csc->wheel(2), Qt::LeftButton, {}, {48, 3});

    ASSERT_TRUE(waitUntil([&] { return received.size() >= 9; }));
    // The echoes must have returned before the matrix is checked. Otherwise a late echo could
    // change it afterwards.
    ASSERT_TRUE(roundTrip(context.network(), registry)) << "and the device's echoes have come back";
    const QStringList expected{"g2r", "g2g", "g2b", "g2r", "g2g", "g2b", "b2r", "b2g", "b2b"};
    ASSERT_EQ(received.size(), std::size_t(expected.size()));
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(received[i].address, "/dac/1/csc/" + expected[i]) << i;
    const auto sentRow = [&](int first) {
        return Gains{received[first].args.value(0).toDouble(), received[first + 1].args.value(0).toDouble(),
                     received[first + 2].args.value(0).toDouble()};
    };
    expectCoords(sentRow(3), 0, 1.5, greenZ);
    const WheelCoords blue = rgbToWheelCoords(CscWheels::kIdentity[2]);
    expectCoords(sentRow(6), blue[0], blue[1], 0);
    EXPECT_EQ(csc->matrix()[0], CscWheels::kIdentity[0]);
    EXPECT_EQ(csc->matrix()[1], sentRow(3));
    EXPECT_EQ(csc->matrix()[2], sentRow(6));
    EXPECT_EQ(green->gains(), csc->matrix()[1]);
}

// Without a device, the click reaches the second view through the registry alone. The values are
// compared as floats because the shared value is held at that precision.
TEST_F(CscWheelsTest, AnotherViewOfTheMatrixFollowsADragAtOnceWithoutADevice)
{
    auto *held = place(new CscWheels, {"dac/1"});
    auto *other = place(new CscWheels, {"dac/1"});
    QTest::mouseClick(held->wheel(0), Qt::LeftButton, {}, {30, 60});
    const Gains row = held->matrix()[0];
    for (int column = 0; column < 3; ++column)
        EXPECT_FLOAT_EQ(other->matrix()[0][column], float(row[column])) << column;
    EXPECT_NE(row, CscWheels::kIdentity[0]);
}

// The value already in the registry is read at placement, so row 0 becomes the identity's (1, 0,
// 0) with r2g at 0.25. Later reports then change single coefficients: b2b and b2r turn blue's (0,
// 0, 1) into (1, 0, 0.5).
TEST_F(CscWheelsTest, TakeTheRegistrysLastValuesWhenPlacedThenFollowReports)
{
    registry.registerAddress("/dac/2/csc/r2g");
    registry.dispatch("/dac/2/csc/r2g", {0.25});
    auto *csc = place(new CscWheels, {"dac/2"});
    EXPECT_EQ(csc->matrix()[0], (Gains{1, 0.25, 0}));
    EXPECT_EQ(csc->wheel(0)->gains(), (Gains{1, 0.25, 0}));

    registry.dispatch("/dac/2/csc/b2b", {0.5});
    registry.dispatch("/dac/2/csc/b2r", {1});
    EXPECT_EQ(csc->matrix()[2], (Gains{1, 0, 0.5}));
    for (const OscArgs &unusable : {OscArgs{}, OscArgs{"x"}, OscArgs{true}})
        registry.dispatch("/dac/2/csc/b2r", unusable);
    EXPECT_EQ(csc->matrix()[2], (Gains{1, 0, 0.5}));
    EXPECT_EQ(csc->wheel(2)->gains(), csc->matrix()[2]);
}

// A 10 ms delay keeps the wait short. Moving to the host and hiding the tip makes each row's
// tooltip appear afresh.
TEST_F(CscWheelsTest, EachWheelExplainsItsCoefficientsAfterTheCursorRests)
{
    auto *csc = place(new CscWheels, {});
    const QString texts[] = {
        QStringLiteral("R/Pr input primary → output RGB mix (CSC coefficients r2r/r2g/r2b). Drag the disk for "
                       "hue/saturation, the outer arc for gain. Identity = pure red."),
        QStringLiteral("G/Y input primary → output RGB mix (CSC coefficients g2r/g2g/g2b). Drag the disk for "
                       "hue/saturation, the outer arc for gain. Identity = pure green."),
        QStringLiteral("B/Pb input primary → output RGB mix (CSC coefficients b2r/b2g/b2b). Drag the disk for "
                       "hue/saturation, the outer arc for gain. Identity = pure blue."),
    };
    for (int row = 0; row < 3; ++row) {
        CscWheel *wheel = csc->wheel(row);
        wheel->setToolTipDelayMs(10);
        QTest::mouseMove(wheel, {48, 48});
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == texts[row]; })) << row;
        QTest::mouseMove(&host, {2, 2});
        QToolTip::hideText();
    }
}

// under0 is a segment around a label, under2 is a plain label, and nullptr leaves the middle wheel
// without a control. Each control must sit below its wheel and span the wheel's centre.
TEST_F(CscWheelsTest, CallersControlsSitUnderTheirWheelsInsideTheSameSegments)
{
    auto *under0 = new OscPathSegment("csm/mult_cr", new QLabel("mult"));
    auto *under2 = new QLabel("cb");
    auto *csc = place(new CscWheels({under0, nullptr, under2}), {"dac/3"});
    for (auto [row, extra] : {std::pair{0, static_cast<QWidget *>(under0)}, std::pair{2, static_cast<QWidget *>(under2)}}) {
        const QRect wheel = csc->wheel(row)->geometry();
        const QRect below = extra->geometry();
        EXPECT_GT(below.top(), wheel.bottom()) << row;
        EXPECT_TRUE(below.left() <= wheel.center().x() && wheel.center().x() <= below.right()) << row;
    }
    // The segment resolves under dac/3, so the control sits inside the wheels' own segments.
    EXPECT_EQ(OscPathSegment::resolveAddress(under0->content()), "/dac/3/csm/mult_cr");
}
