// The knob, checkbox, dropdown and colour control on their addresses: quantisation, echo guards,
// which reports they take, and what they send.

#include "bound_fixture.h"

#include "binding/osc_checkbox.h"
#include "binding/osc_color_control.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_rotary_knob.h"
#include "colour/color_wheel_arc.h"
#include "colour/oklch_color_picker.h"
#include "controls/widgets/neumorphic_dropdown.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;

using BoundControls = BoundFixture;

namespace {

// Only the range and starting value are set, so every other knob property keeps its default; for
// example, range(0, 1, 0.25) gives a knob from 0 to 1 that starts at 0.25.
RotaryKnobProps range(double min, double max, double value = 0)
{
    RotaryKnobProps p;
    p.min = min;
    p.max = max;
    p.value = value;
    return p;
}

// A horizontal drag on a knob by dx pixels in small steps, as a hand would.
void dragKnob(QWidget *knob, int dx)
{
    // The drag starts at the knob's centre and moves in ten steps of dx * step / 10 pixels, using
    // integer division. For dx = 200 the steps are 20, 40, … 200, and the release at start + dx
    // lands where the last move ended.
    const QPoint start = knob->rect().center();
    QTest::mousePress(knob, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(knob, start + QPoint(dx * step / 10, 0));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

} // namespace

// Clamping comes before snapping, so 99 first becomes 10. With allowedValues {0, 0.5, 1}, 0.25 is
// 0.25 from both 0 and 0.5 and picks the earlier one, while 0.3 is nearer 0.5. With integer set,
// ±2.5 rounds away from zero, to ±3.
TEST(OscRotaryKnobQuantize, ClampsThenSnapsToAllowedValuesOrWholeNumbers)
{
    RotaryKnobProps allowed = range(0, 1);
    allowed.allowedValues = {0, 0.5, 1};
    RotaryKnobProps whole = range(-10, 10);
    whole.integer = true;
    EXPECT_EQ(OscRotaryKnob::quantize(0.25, allowed), 0) << "a tie goes to the earlier value";
    EXPECT_EQ(OscRotaryKnob::quantize(0.3, allowed), 0.5);
    EXPECT_EQ(OscRotaryKnob::quantize(2.5, whole), 3);
    EXPECT_EQ(OscRotaryKnob::quantize(-2.5, whole), -3);
    EXPECT_EQ(OscRotaryKnob::quantize(99, whole), 10);
}

// The knob must keep the value it sent when its own echo arrives, follow any other numeric report,
// and never send in reply to a report.
TEST_F(BoundControls, KnobIgnoresItsOwnEchoButFollowsOtherReports)
{
    connectLink();
    auto *knob = place(new OscRotaryKnob(range(0, 1, 0.25)), {"send/1", "gain"});
    knob->setValue(0.5, true, true); // an owner-driven send, like a user change
    ASSERT_TRUE(waitUntil([&] { return device.value("/send/1/gain") == OscArgs{0.5}; }));
    EXPECT_TRUE(device.value("/send/1/gain")->first().isDouble()) << "sent as a float";
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &e : entriesFor("/send/1/gain"))
            if (e.direction == Direction::received)
                return true;
        return false;
    })) << "the device's own echo has come back";

    // 0.50004 is a near-copy of the last send, so the knob keeps exactly 0.5 rather than adopting
    // the reported value.
    registry.dispatch("/send/1/gain", {0.50004});
    EXPECT_EQ(knob->value(), 0.5);
    // The sent entries are counted here so that any send the 0.6 report might trigger would show
    // up as an increase.
    const auto sentBefore = entriesFor("/send/1/gain").size();
    registry.dispatch("/send/1/gain", {0.6});
    // Both the wrapper's value and the inner knob widget have to move, otherwise the drawn knob
    // and the bound value would disagree.
    EXPECT_DOUBLE_EQ(knob->value(), 0.6);
    EXPECT_DOUBLE_EQ(knob->knob()->value(), 0.6);
    // A send would leave within one pacing window and reach the log within one sampling window.
    spin(LinkTiming{}.flushInterval + 2 * LinkTiming{}.logSampleInterval);
    // Only entries marked as sent are counted; the received entry for the 0.6 report does not
    // count against the check.
    std::size_t sentAfter = 0;
    for (const auto &e : entriesFor("/send/1/gain"))
        sentAfter += e.direction == Direction::sent;
    EXPECT_LE(sentAfter, sentBefore) << "a report moves the knob without sending anything";

    const double inf = std::numeric_limits<double>::infinity();
    // A string, NaN and both infinities are each refused. After each one the knob still holds the
    // last valid report, 0.6.
    for (const OscValue &bad : {OscValue("loud"), OscValue(std::nan("")), OscValue(inf), OscValue(-inf)}) {
        registry.dispatch("/send/1/gain", {bad});
        EXPECT_DOUBLE_EQ(knob->value(), 0.6) << "not a value: " << bad.toString().toStdString();
        EXPECT_DOUBLE_EQ(knob->knob()->value(), 0.6);
    }

    // Late echoes of a drag: an earlier value pulls the knob back, the echo of its last send
    // returns it to what the device holds.
    knob->setValue(0.8, true, true);
    // A report from before the last send (0.7 after sending 0.8) is taken as the device's state
    // and pulls the knob back.
    registry.dispatch("/send/1/gain", {0.7});
    EXPECT_DOUBLE_EQ(knob->value(), 0.7);
    // 0.80003 lies close to the last sent 0.8, so the knob returns to exactly 0.8.
    // EXPECT_DOUBLE_EQ would fail on 0.80003 itself.
    registry.dispatch("/send/1/gain", {0.80003});
    EXPECT_DOUBLE_EQ(knob->value(), 0.8);
}

// Both knobs share one address, so the dragged knob's send reaches the other through the registry
// without any link. With these props a 200-pixel drag ends on 50.
TEST_F(BoundControls, DraggingOneKnobMovesTheOtherOnTheSameAddressAndSendsIntegers)
{
    RotaryKnobProps props = range(0, 100, 0);
    props.integer = true;
    auto *a = place(new OscRotaryKnob(props), {"mixer", "level"});
    auto *b = place(new OscRotaryKnob(props), {"mixer", "level"});
    // Setting integer alone changes the default display format to "%.0f".
    EXPECT_EQ(a->knob()->props().format, "%.0f") << "the default format of an integer knob drops decimals";
    EXPECT_EQ(a->knob()->props().address, "/mixer/level");

    dragKnob(a->knob(), 200);
    EXPECT_EQ(a->value(), 50);
    EXPECT_EQ(b->value(), 50);
    EXPECT_EQ(registry.param("/mixer/level")->value, OscArgs{50}) << "an integer knob sends an int";
}

// A nonzero int such as 2 turns the box on and a bool is taken as it is. A float report such as
// 1.0 is refused and logged as an error, which is the third entry.
TEST_F(BoundControls, CheckboxTakesBooleansAndIntegersOnly)
{
    auto *box = place(new OscCheckbox(false), {"output", "enable"});
    registry.dispatch("/output/enable", {2});
    EXPECT_TRUE(box->value());
    registry.dispatch("/output/enable", {false});
    EXPECT_FALSE(box->value());
    registry.dispatch("/output/enable", {1.0});
    EXPECT_FALSE(box->value());
    ASSERT_TRUE(waitUntil([&] { return entriesFor("/output/enable").size() == 3; }));
    EXPECT_EQ(entriesFor("/output/enable")[2].status, OscStatus::error);

    // A tap toggles the box and sends a bool, not an int.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->value());
    EXPECT_EQ(registry.param("/output/enable")->value, OscArgs{true});

    // Once disabled, the box ignores taps and also drops the pointing cursor.
    box->setDisabled(true);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_TRUE(box->value()) << "a disabled checkbox ignores taps";
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}

// The dropdown has no explicit segment, so it is bound under "rate", taken from its label "Rate",
// inside "output".
TEST_F(BoundControls, DropdownBindsUnderItsLabelAndMatchesNearbyRates)
{
    auto *fps = place(new OscDropdown("Rate", {23.976, 24.0, 29.97}, 24.0), {"output"});
    EXPECT_EQ(fps->binding().oscAddress(), "/output/rate");
    EXPECT_EQ(fps->selectedIndex(), 1);
    // Report matching picks the nearest option: 29.975 selects 29.97. 50.0 also selects index 2
    // (29.97), the closest of the three options, so a report far from every option still selects
    // one.
    registry.dispatch("/output/rate", {29.975});
    EXPECT_EQ(fps->selected().toDouble(), 29.97);
    registry.dispatch("/output/rate", {50.0});
    EXPECT_EQ(fps->selectedIndex(), 2);

    auto *space = place(new OscDropdown("Colorspace", {"BT.601", "BT.709"}, "BT.601"), {"output"});
    EXPECT_EQ(space->binding().oscAddress(), "/output/colorspace");
    space->dropdown()->openMenu();
    ASSERT_TRUE(space->dropdown()->isMenuOpen());
    // Emitting chosen(1) stands for clicking the second menu item. The send then carries that
    // item's text.
    emit space->dropdown()->chosen(1); // what a click on the second item does
    EXPECT_EQ(registry.param("/output/colorspace")->value, OscArgs{"BT.709"});

    // An explicit segment replaces the label-derived one. A list-valued item is spread into
    // separate arguments, so {8, 4} is sent as two ints.
    OscDropdown::Options explicitSegment;
    explicitSegment.segment = "crop/preset";
    auto *crop = place(new OscDropdown("Crop", {QVariantList{0, 0}, QVariantList{8, 4}}, QVariantList{0, 0}, explicitSegment),
                       {"send/1"});
    emit crop->dropdown()->chosen(1);
    EXPECT_EQ(registry.param("/send/1/crop/preset")->value, (OscArgs{8, 4})) << "a list item is one argument each";
}

// In a three-argument report each channel is clamped and truncated: 300 becomes 255, 12.9 becomes
// 12 and -4 becomes 0. A report with two arguments is ignored entirely.
TEST_F(BoundControls, ColourControlClampsReportsAndSendsThreeIntegers)
{
    auto *colour = place(new OscColorControl(255, 255, 255, 160), {"send/1", "color"});
    registry.dispatch("/send/1/color", {300, 12.9, -4});
    EXPECT_EQ(colour->color(), QColor(255, 12, 0));
    registry.dispatch("/send/1/color", {1, 2});
    EXPECT_EQ(colour->color(), QColor(255, 12, 0));

    // A click in the disc picks a colour and sends its three channels.
    ColorWheelArc *wheel = colour->picker()->wheel();
    // A click 20 pixels right of the disc centre picks a colour. The check is that the three ints
    // sent rebuild exactly the colour the control now shows.
    QTest::mouseClick(wheel, Qt::LeftButton, {}, wheel->rect().center() + QPoint(20, 0));
    const OscArgs sent = registry.param("/send/1/color")->value;
    ASSERT_EQ(sent.size(), 3);
    for (const OscValue &v : sent)
        EXPECT_TRUE(v.isInt());
    EXPECT_EQ(QColor(int(sent[0].toInt()), int(sent[1].toInt()), int(sent[2].toInt())), colour->color());
}
