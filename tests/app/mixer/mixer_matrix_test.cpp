// The mixer against the simulated device: A/B groups set with the cells' buttons give the layers
// the crossfader's weights on the device, an ungrouped layer keeps its own opacity, a send without
// both groups refuses its crossfader with a flash and no message, and AUTO ends exactly on its end.

#include "mixer_fixture.h"

#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_slider.h"
#include "mixer/mixer_state.h"
#include "mixer/send_overlay_compact_controls.h"
#include "controls/theme_palette.h"

using namespace std::chrono_literals;

namespace {

// Builds a layer's address: pip(1, 4, "alpha") is "/send/1/pip/4/alpha".
QString pip(int send, int layer, const char *leaf) { return QStringLiteral("/send/%1/pip/%2/%3").arg(send).arg(layer).arg(leaf); }

} // namespace

TEST_F(MixerFixture, GroupedLayersTakeTheCrossfadersWeightsAndAnUngroupedOneKeepsItsOwn)
{
    connectLink();
    MixerRow *row = placeMatrix()->row(1);
    device.setValue(pip(1, 4, "alpha"), {0.3});
    // The value is both stored and reported, so the app takes it in as an outside change; the
    // layer's own alpha must read 0.3 before any group is set, since later checks compare against
    // it.
    device.report(pip(1, 4, "alpha"), {0.3}); // another controller set the return's layer
    ASSERT_TRUE(waitUntil([&] { return std::abs(row->layerControls(4)->state().ownAlpha() - 0.3) < 1e-6; }));

    tapGroup(row->toggle(2), ABGroup::a);
    tapGroup(row->toggle(3), ABGroup::b);
    // At crossfade 0.25 the A layer (2) gets 1 - 0.25 = 0.75 and the B layer (3) gets 0.25; exact
    // equality works because both values survive float32.
    ASSERT_TRUE(matrix->state().moveCrossfade(1, 0.25));
    ASSERT_TRUE(waitUntil([&] {
        return deviceNumber(pip(1, 2, "alpha")) == 0.75 && deviceNumber(pip(1, 3, "alpha")) == 0.25;
    }));
    EXPECT_EQ(device.value(pip(1, 2, "enabled")), OscArgs{true});
    // After a full round trip anything the app sent has reached the device, so an empty list for
    // layer 4 means nothing was sent, not that it is still on its way.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_TRUE(layerMessagesFor(pip(1, 4, "alpha")).empty()) << "the ungrouped layer sent nothing";
    EXPECT_NEAR(deviceNumber(pip(1, 4, "alpha")), 0.3, 1e-6);
    EXPECT_TRUE(row->layerControls(2)->state().isGrouped());

    // A moves to the return's cell: the send 2 layer is back on its own opacity (0).
    tapGroup(row->toggle(4), ABGroup::a);
    // A row holds one A: tapping A on cell 4 takes it from cell 2, which drops to none.
    EXPECT_EQ(row->toggle(2)->group(), ABGroup::none);
    EXPECT_EQ(row->toggle(4)->group(), ABGroup::a);
    // With the crossfade still at 0.25, layer 4 now takes A's 0.75, and the ungrouped layer 2
    // falls back to its own opacity, 0, and is disabled.
    ASSERT_TRUE(waitUntil([&] {
        return deviceNumber(pip(1, 4, "alpha")) == 0.75 && deviceNumber(pip(1, 2, "alpha")) == 0.0;
    }));
    EXPECT_EQ(device.value(pip(1, 2, "enabled")), OscArgs{false});

    // Tapping the selected A again clears it.
    tapGroup(row->toggle(4), ABGroup::a);
    EXPECT_EQ(row->toggle(4)->group(), ABGroup::none);
    EXPECT_FALSE(row->layerControls(4)->state().isGrouped());
    EXPECT_TRUE(waitUntil([&] { return std::abs(deviceNumber(pip(1, 4, "alpha")) - 0.3) < 1e-6; }))
        << "ungrouped again, the layer's own opacity goes back";
}

TEST_F(MixerFixture, ARowWithOnlyAnACellRefusesItsCrossfaderFlashesAndSendsNothing)
{
    connectLink();
    MixerRow *row = placeMatrix()->row(1);
    tapGroup(row->toggle(2), ABGroup::a);
    ASSERT_TRUE(roundTrip(context.network(), registry));
    layerMessages.clear();

    NeumorphicSlider *slider = row->crossfader()->slider();
    // Nine tenths across the slider is near the B end; with only an A cell in the row, the press
    // must leave the crossfade at 0.5 and flash only this row.
    const QPoint nearB(slider->width() * 9 / 10, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, nearB);
    EXPECT_EQ(matrix->state().crossfade(1), 0.5);
    EXPECT_EQ(row->flashCounter(), 1);
    EXPECT_EQ(matrix->row(2)->flashCounter(), 0);
    // Every button not selected flashes; the cell's own A keeps its fill.
    EXPECT_EQ(row->toggle(2)->outlineColor(ABGroup::a), std::nullopt);
    EXPECT_EQ(row->toggle(2)->outlineColor(ABGroup::b), theme::mixer::flash);
    EXPECT_EQ(row->toggle(4)->outlineColor(ABGroup::a), theme::mixer::flash);
    // The flash runs on the fixture's clock: still on at 200 ms, over by 400 ms, after which the
    // outline is the plain button colour.
    now = 200ms;
    EXPECT_TRUE(row->toggle(3)->isFlashing());
    now = 400ms;
    EXPECT_FALSE(row->toggle(3)->isFlashing());
    EXPECT_EQ(row->toggle(3)->outlineColor(ABGroup::b), theme::mixer::buttonOutline);

    QTest::mouseRelease(slider, Qt::LeftButton, {}, nearB);
    EXPECT_TRUE(waitUntil([&] { return slider->value() == 0.5; })) << "the handle goes back to the kept value";

    // AUTO is refused in the same way, which counts as a second flash.
    QTest::mouseClick(row->crossfader()->autoButton(1.0), Qt::LeftButton);
    EXPECT_FALSE(row->crossfader()->isAutoRunning());
    EXPECT_EQ(row->flashCounter(), 2);

    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_TRUE(layerMessages.empty()) << "a refused move sends nothing";
}

TEST_F(MixerFixture, AutoUnderBFromTheMiddleEndsExactlyOnB)
{
    connectLink();
    MixerRow *row = placeMatrix()->row(2);
    tapGroup(row->toggle(1), ABGroup::a);
    tapGroup(row->toggle(4), ABGroup::b);

    QTest::mouseClick(row->crossfader()->autoButton(1.0), Qt::LeftButton);
    ASSERT_TRUE(row->crossfader()->isAutoRunning());
    // From 0.5 the run reaches 0.75 at 500 ms, and A's layer is at 1 - 0.75 = 0.25; at that rate
    // it reaches 1.0 at 1000 ms.
    now = 500ms;
    row->crossfader()->frameTick();
    EXPECT_DOUBLE_EQ(matrix->state().crossfade(2), 0.75);
    EXPECT_DOUBLE_EQ(row->layerControls(1)->state().effectiveAlpha(), 0.25);
    // A tick past the end lands exactly on 1.0 rather than beyond it, and the run stops.
    now = 1001ms;
    row->crossfader()->frameTick();
    EXPECT_EQ(matrix->state().crossfade(2), 1.0);
    EXPECT_FALSE(row->crossfader()->isAutoRunning());

    ASSERT_TRUE(waitUntil([&] { return deviceNumber(pip(2, 1, "alpha")) == 0.0 && deviceNumber(pip(2, 4, "alpha")) == 1.0; }));
    EXPECT_EQ(device.value(pip(2, 1, "enabled")), OscArgs{false});
    EXPECT_EQ(device.value(pip(2, 4, "enabled")), OscArgs{true});

    // Moving the slider by hand stops a running AUTO.
    QTest::mouseClick(row->crossfader()->autoButton(0.0), Qt::LeftButton);
    ASSERT_TRUE(row->crossfader()->isAutoRunning());
    // A double click both stops the AUTO started toward A and puts the crossfade back at 0.5.
    QTest::mouseDClick(row->crossfader()->slider(), Qt::LeftButton);
    EXPECT_FALSE(row->crossfader()->isAutoRunning());
    EXPECT_EQ(matrix->state().crossfade(2), 0.5) << "a double click resets to the middle";
}
