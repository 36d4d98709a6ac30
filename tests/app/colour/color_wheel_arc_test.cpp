// ColorWheelArc driven by real mouse and touch events on the offscreen platform. A 200 px wheel: the
// centre is (100, 100), the disc has radius 89 and the arc ring lies beyond it.

#include "colour/color_wheel_arc.h"

#include "test_support.h"

#include <QApplication>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QTouchEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The widget is square and every hand-picked point assumes this side: half of it is the centre, 89
// px is the disc's rim and the arc ring lies between about 90 and 100 px out.
constexpr int kSize = 200;
constexpr double kCentre = 100;

// With the defaults the dot starts at the centre and the arc at its middle. Tests that expect
// wheelX 0 or arcValue 0.5 without an arc event depend on these starting values.
ColorWheelArc::Config config(double x = 0, double y = 0, double arc = 0.5)
{
    return {.size = kSize, .wheelX = x, .wheelY = y, .arcValue = arc, .painter = {}};
}

// A point at the given screen angle (degrees, clockwise from 3 o'clock) and distance from the centre.
QPoint polar(double degrees, double radius)
{
    // Screen y grows downward, so positive angles run clockwise. For example, polar(270, 95) is
    // (100, 5), the top of the ring, and polar(45, 95) rounds to (167, 167), the lower right.
    // Rounding to whole pixels is why the arc checks allow 0.01.
    const double a = degrees * std::numbers::pi / 180.0;
    return QPoint(int(std::lround(kCentre + radius * std::cos(a))), int(std::lround(kCentre + radius * std::sin(a))));
}

// Records the signals of a wheel in the order they fire.
struct SignalLog {
    // The lambdas have no context object, so they stay connected until the wheel is destroyed.
    // Only signals fired after the log is built are recorded.
    explicit SignalLog(ColorWheelArc &wheel)
    {
        QObject::connect(&wheel, &ColorWheelArc::wheelChanged, [this](double, double) { events.push_back("wheel"); });
        QObject::connect(&wheel, &ColorWheelArc::arcChanged, [this](double) { events.push_back("arc"); });
        QObject::connect(&wheel, &ColorWheelArc::doubleTapped, [this] { events.push_back("doubleTap"); });
    }
    // Whole vectors are compared, so both the order and the number of signals matter.
    std::vector<std::string> events;
};

} // namespace

// The mode is fixed at the press. (189, 100) is 89 px out, on the rim, so it counts as the disc.
// (190, 100) is 90 px out and (100, 2) is 98 px out, so both fall in the arc ring.
TEST(ColorWheelArc, DragModeIsChosenByTheDistanceOfTheFirstContact)
{
    struct Case {
        QPoint press;
        ColorWheelArc::DragMode mode;
    };
    const Case cases[] = {
        {{100, 100}, ColorWheelArc::DragMode::wheel},
        {{189, 100}, ColorWheelArc::DragMode::wheel}, // exactly on the disc's rim
        {{190, 100}, ColorWheelArc::DragMode::arc},
        {{100, 2}, ColorWheelArc::DragMode::arc},
    };
    // A fresh wheel per case keeps one case's drag state out of the next. The release must end the
    // drag in either mode.
    for (const Case &c : cases) {
        ColorWheelArc wheel(config());
        QTest::mousePress(&wheel, Qt::LeftButton, {}, c.press);
        EXPECT_EQ(wheel.dragMode(), c.mode) << c.press.x() << "," << c.press.y();
        QTest::mouseRelease(&wheel, Qt::LeftButton, {}, c.press);
        EXPECT_FALSE(wheel.isDragging());
    }
}

// Pressing 85 px right gives x = 85/89, about 0.955. Moving to 96 px keeps the wheel mode and
// clamps to the rim (1, 0). The move to (260, 260) is 160 px right and 160 px down, so the dot
// points at 45 degrees and clamps to (√0.5, √0.5). Here y grows downward, as on screen.
TEST(ColorWheelArc, WheelDragStartedInsideTheDiscStaysInWheelModeAcrossTheArcAndPinsToTheRim)
{
    ColorWheelArc wheel(config(0, 0, 0.5));
    QSignalSpy wheelSpy(&wheel, &ColorWheelArc::wheelChanged);
    QSignalSpy arcSpy(&wheel, &ColorWheelArc::arcChanged);

    QTest::mousePress(&wheel, Qt::LeftButton, {}, {185, 100}); // just inside the disc
    EXPECT_NEAR(wheel.wheelX(), 85.0 / 89.0, 1e-9);
    QTest::mouseMove(&wheel, {196, 100}); // over the arc ring
    EXPECT_EQ(wheel.dragMode(), ColorWheelArc::DragMode::wheel);
    EXPECT_DOUBLE_EQ(wheel.wheelX(), 1.0);
    EXPECT_DOUBLE_EQ(wheel.wheelY(), 0.0);

    QTest::mouseMove(&wheel, {260, 260}); // past the widget, down and to the right
    EXPECT_NEAR(wheel.wheelX(), std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(wheel.wheelY(), std::sqrt(0.5), 1e-9);
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, {260, 260});

    // That is one wheelChanged for the press and one for each move. The arc value is never touched
    // by a wheel-mode drag.
    EXPECT_EQ(wheelSpy.count(), 3);
    EXPECT_EQ(arcSpy.count(), 0);
    EXPECT_DOUBLE_EQ(wheel.arcValue(), 0.5);
}

// The arc spans 270 degrees, starting at 135 (the lower left). Its value is the clockwise angle
// from there divided by 270. For example, 180 gives 45/270 = 1/6, and 0 gives 225/270 = 5/6.
// Pressing at the ring's top selects the arc mode.
TEST(ColorWheelArc, ArcFollowsThePointerClockwiseFromTheLowerLeft)
{
    struct Case {
        double degrees;
        double value;
    };
    const Case cases[] = {{135, 0.0}, {180, 1.0 / 6}, {270, 0.5}, {0, 5.0 / 6}, {45, 1.0}};
    ColorWheelArc wheel(config());
    QTest::mousePress(&wheel, Qt::LeftButton, {}, polar(270, 95));
    for (const Case &c : cases) {
        QTest::mouseMove(&wheel, polar(c.degrees, 95));
        EXPECT_NEAR(wheel.arcValue(), c.value, 0.01) << c.degrees;
    }
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, polar(45, 95));
}

// The gap runs from 45 to 135 degrees through the bottom. The loop visits odd angles only, so the
// gap's middle, 90 degrees, is checked on its own afterwards, and the tie goes to the start.
TEST(ColorWheelArc, ArcDragIntoTheBottomGapJumpsToTheNearerEnd)
{
    ColorWheelArc wheel(config());
    QSignalSpy arcSpy(&wheel, &ColorWheelArc::arcChanged);
    QTest::mousePress(&wheel, Qt::LeftButton, {}, polar(270, 95));

    // Sweep through the whole gap, from the arc's end (45 degrees) round to its start (135 degrees).
    for (int degrees = 47; degrees <= 133; degrees += 2) {
        QTest::mouseMove(&wheel, polar(degrees, 95));
        const double expected = degrees < 90 ? 1.0 : 0.0;
        EXPECT_EQ(wheel.arcValue(), expected) << degrees;
        // The spy's last value shows that the snapped value is also signalled, not only stored.
        EXPECT_EQ(arcSpy.last().at(0).toDouble(), expected) << degrees;
    }
    // Straight down is the middle of the gap and goes to the start.
    QTest::mouseMove(&wheel, {100, 195});
    EXPECT_EQ(wheel.arcValue(), 0.0);
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, {100, 195});
}

// Pressing 50 px above the centre starts a wheel-mode drag. While it lasts, all three setters
// leave x, y and the arc value as the press left them.
TEST(ColorWheelArc, SetPositionIsIgnoredWhileDraggingAndAppliedOtherwise)
{
    ColorWheelArc wheel(config());
    QSignalSpy wheelSpy(&wheel, &ColorWheelArc::wheelChanged);
    QTest::mousePress(&wheel, Qt::LeftButton, {}, {100, 50});
    const double y = wheel.wheelY();
    wheel.setPosition(0.3, 0.3, 0.9);
    wheel.setWheelPosition(0.3, 0.3);
    wheel.setArcValue(0.9);
    EXPECT_EQ(wheel.wheelX(), 0.0);
    EXPECT_EQ(wheel.wheelY(), y);
    EXPECT_EQ(wheel.arcValue(), 0.5);
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, {100, 50});

    // After the release, the same call is applied in full. wheelSpy's single entry is the one from
    // the press.
    wheel.setPosition(0.3, -0.2, 0.9);
    EXPECT_EQ(wheel.wheelX(), 0.3);
    EXPECT_EQ(wheel.wheelY(), -0.2);
    EXPECT_EQ(wheel.arcValue(), 0.9);
    EXPECT_EQ(wheelSpy.count(), 1) << "programmatic moves fire nothing";
}

// The wheel is shown and exposed first so that hide() really changes its visibility mid-drag. The
// setter taking effect afterwards proves the drag state was cleared, since setters are ignored
// during a drag.
TEST(ColorWheelArc, HidingTheControlMidDragEndsTheDrag)
{
    ColorWheelArc wheel(config());
    wheel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wheel));
    QTest::mousePress(&wheel, Qt::LeftButton, {}, {100, 50});
    wheel.hide();
    EXPECT_FALSE(wheel.isDragging());
    wheel.setArcValue(0.25);
    EXPECT_EQ(wheel.arcValue(), 0.25);
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, {100, 50});
}

// The two setup clicks move both the dot and the arc away from the initial (0.2, -0.1, 0.7), so
// the reset is visible. The log and spies are attached only after them.
TEST(ColorWheelArc, DoubleClickReturnsToTheInitialPositionAndFiresWheelArcDoubleTap)
{
    ColorWheelArc wheel(config(0.2, -0.1, 0.7));
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, {150, 150});
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, polar(270, 95));
    ASSERT_NE(wheel.wheelX(), 0.2);
    ASSERT_NE(wheel.arcValue(), 0.7);

    SignalLog log(wheel);
    QSignalSpy wheelSpy(&wheel, &ColorWheelArc::wheelChanged);
    QSignalSpy arcSpy(&wheel, &ColorWheelArc::arcChanged);
    QTest::mouseDClick(&wheel, Qt::LeftButton, {}, {150, 150});
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, {150, 150});

    // Exactly these three signals in this order: the double click emits no drag toward (150, 150)
    // before the reset.
    EXPECT_EQ(log.events, (std::vector<std::string>{"wheel", "arc", "doubleTap"}));
    EXPECT_EQ(wheelSpy.first().at(0).toDouble(), 0.2);
    EXPECT_EQ(wheelSpy.first().at(1).toDouble(), -0.1);
    EXPECT_EQ(arcSpy.first().at(0).toDouble(), 0.7);
    EXPECT_EQ(wheel.wheelX(), 0.2);
    EXPECT_EQ(wheel.wheelY(), -0.1);
    EXPECT_EQ(wheel.arcValue(), 0.7);
    EXPECT_FALSE(wheel.isDragging());
}

// Each test gets a fresh wheel that is shown and exposed, because touch events are sent to a
// visible window.
class ColorWheelArcTouch : public ::testing::Test {
protected:
    void SetUp() override
    {
        wheel = std::make_unique<ColorWheelArc>(config(0, 0, 0.5));
        wheel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wheel.get()));
    }

    // The touch device is created on first use and reused by every touch test.
    static QPointingDevice *device()
    {
        static QPointingDevice *touchScreen = QTest::createTouchDevice();
        return touchScreen;
    }

    std::unique_ptr<ColorWheelArc> wheel;
};

// Finger 0 presses 50 px above the centre, which starts a wheel-mode drag. Finger 1 and the mouse
// must then change nothing while finger 0 is held.
TEST_F(ColorWheelArcTouch, SecondPointerIsIgnoredUntilTheFirstIsReleased)
{
    QSignalSpy wheelSpy(wheel.get(), &ColorWheelArc::wheelChanged);
    QSignalSpy arcSpy(wheel.get(), &ColorWheelArc::arcChanged);

    QTest::touchEvent(wheel.get(), device()).press(0, {100, 50});
    ASSERT_EQ(wheel->dragMode(), ColorWheelArc::DragMode::wheel);
    const double y0 = wheel->wheelY();

    // A second finger lands on the arc and moves; a mouse press comes too: all of it is ignored.
    QTest::touchEvent(wheel.get(), device()).stationary(0).press(1, polar(0, 95));
    QTest::touchEvent(wheel.get(), device()).stationary(0).move(1, polar(300, 95));
    QTest::mousePress(wheel.get(), Qt::LeftButton, {}, polar(200, 95));
    QTest::mouseRelease(wheel.get(), Qt::LeftButton, {}, polar(200, 95));
    EXPECT_EQ(arcSpy.count(), 0);
    EXPECT_EQ(wheel->arcValue(), 0.5);
    EXPECT_EQ(wheel->wheelY(), y0);
    EXPECT_EQ(wheel->dragMode(), ColorWheelArc::DragMode::wheel);

    // The tracked finger still drives the wheel.
    QTest::touchEvent(wheel.get(), device()).move(0, {100, 150}).stationary(1);
    // The finger is now 50 px below the centre, giving y = 50/89, about 0.56.
    EXPECT_GT(wheel->wheelY(), 0.5);

    // Once it lifts, the finger that was ignored does not take over...
    QTest::touchEvent(wheel.get(), device()).release(0, {100, 150}).stationary(1);
    EXPECT_FALSE(wheel->isDragging());
    QTest::touchEvent(wheel.get(), device()).move(1, polar(270, 95));
    EXPECT_EQ(arcSpy.count(), 0);

    // ...but the next finger to go down is tracked.
    QTest::touchEvent(wheel.get(), device()).stationary(1).press(2, polar(270, 95));
    EXPECT_EQ(wheel->dragMode(), ColorWheelArc::DragMode::arc);
    EXPECT_NEAR(wheel->arcValue(), 0.5, 0.01);
    EXPECT_EQ(arcSpy.count(), 1);
    QTest::touchEvent(wheel.get(), device()).release(1, polar(270, 95)).release(2, polar(270, 95));
    EXPECT_FALSE(wheel->isDragging());
    // That is the first press and the one tracked move. The arc-mode press of finger 2 emits
    // arcChanged only.
    EXPECT_EQ(wheelSpy.count(), 2);
}

// A TouchCancel sent straight to the wheel ends the drag. The platform's later release for the
// same point must not start it again.
TEST_F(ColorWheelArcTouch, CancelEndsTheDrag)
{
    QTest::touchEvent(wheel.get(), device()).press(0, {100, 50});
    ASSERT_TRUE(wheel->isDragging());
    QTouchEvent cancel(QEvent::TouchCancel, device());
    QApplication::sendEvent(wheel.get(), &cancel);
    EXPECT_FALSE(wheel->isDragging());
    QTest::touchEvent(wheel.get(), device()).release(0, {100, 50}); // the platform's own end of the touch
    EXPECT_FALSE(wheel->isDragging());
}

// An interval of 60 s makes the second tap a double tap. That tap emits the reset (wheel, then
// arc) and doubleTapped in place of its own wheel move. An interval of 0 means no gap fits, so
// each tap only moves the dot.
TEST_F(ColorWheelArcTouch, TwoQuickTapsAreADoubleTap)
{
    struct Case {
        int intervalMs;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {60'000, {"wheel", "wheel", "arc", "doubleTap"}},
        {0, {"wheel", "wheel"}}, // too slow: two single taps
    };
    for (const Case &c : cases) {
        ColorWheelArc tapped(config(0, 0, 0.5));
        tapped.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tapped));
        // The interval is set before the log exists, so only the taps are recorded.
        tapped.setDoubleTapIntervalMs(c.intervalMs);
        SignalLog log(tapped);
        for (int tap = 0; tap < 2; ++tap) {
            QTest::touchEvent(&tapped, device()).press(0, {120, 60});
            QTest::touchEvent(&tapped, device()).release(0, {120, 60});
        }
        EXPECT_EQ(log.events, c.events) << c.intervalMs;
        EXPECT_FALSE(tapped.isDragging());
    }
}
