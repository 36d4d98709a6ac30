// The Front Panel card against the simulated device: it shows the device's brightness and lock
// once drawn and again whenever a device connects; pressing the lock sends the opposite state and,
// only when it went out, tells every other view of the lock at once.

#include "app/setup/setup_card_fixture.h"

#include "binding/osc_rotary_knob.h"
#include "controls/widgets/app_button.h"
#include "diagnostics/diagnostics_protocol.h"
#include "setup/front_panel_section.h"

using namespace std::chrono_literals;
using diagnostics_protocol::kButtonsLocked;
using diagnostics_protocol::kLedBrightness;

using FrontPanelCardTest = SetupCardTest;

TEST_F(FrontPanelCardTest, ShowsWhatTheDeviceHoldsOnceDrawnAndAfterEachConnect)
{
    installServices();
    device.setValue(kLedBrightness, {80});
    device.setValue(kButtonsLocked, {true});
    connectLink();
    auto *panel = new FrontPanelSection(context);
    EXPECT_EQ(panel->brightnessKnob()->value(), 50) << "the default until the device answers";
    EXPECT_FALSE(panel->isLocked());
    place(panel, {});
    ASSERT_TRUE(waitUntil([&] { return panel->isLocked() && panel->brightnessKnob()->value() == 80; }));
    EXPECT_TRUE(panel->lockButton()->isSelected()) << "highlighted while locked";
    EXPECT_TRUE(waitUntil([&] { return queries.value(kLedBrightness) == 1 && queries.value(kButtonsLocked) == 1; }));

    // Changed on the device while the link was down: asked again when it connects.
    context.network().disconnect();
    device.setValue(kLedBrightness, {35});
    device.setValue(kButtonsLocked, {0});
    connectLink();
    ASSERT_TRUE(waitUntil([&] { return !panel->isLocked() && panel->brightnessKnob()->value() == 35; }));
    // The device's answer to the link's sync may bring the values before the card's questions land.
    EXPECT_TRUE(waitUntil([&] { return queries.value(kLedBrightness) == 2 && queries.value(kButtonsLocked) == 2; }));
}

TEST_F(FrontPanelCardTest, PressingTheLockSendsItAndEveryViewAgreesOnlyWhenItWentOut)
{
    installServices();
    connectLink();
    auto *one = place(new FrontPanelSection(context), {});
    auto *other = place(new FrontPanelSection(context), {});

    QTest::mouseClick(one->lockButton(), Qt::LeftButton);
    EXPECT_TRUE(one->isLocked());
    EXPECT_TRUE(other->isLocked()) << "told at once, not after the device's echo";
    ASSERT_TRUE(waitUntil([&] { return device.value(kButtonsLocked) == OscArgs{true}; })) << "sent as a bool";

    context.network().disconnect();
    QTest::mouseClick(one->lockButton(), Qt::LeftButton);
    EXPECT_FALSE(one->isLocked()) << "shows what was asked";
    EXPECT_TRUE(other->isLocked()) << "but nothing went out, so nothing is recorded";
    EXPECT_EQ(registry.param(kButtonsLocked)->value, OscArgs{true});
}

TEST_F(FrontPanelCardTest, ReadsLockReportsOfEveryTypeAndIgnoresOthers)
{
    registry.registerAddress(kButtonsLocked);
    registry.dispatch(kButtonsLocked, {"true"});
    auto *panel = place(new FrontPanelSection(context), {});
    EXPECT_TRUE(panel->isLocked()) << "the registry's last value on creation";

    const struct {
        OscArgs report;
        bool locked;
    } steps[] = {{{0}, false}, {{"T"}, true}, {{1.0}, true}, {{false}, false}, {{7}, true}, {{"no"}, false}};
    for (const auto &step : steps) {
        registry.dispatch(kButtonsLocked, step.report);
        EXPECT_EQ(panel->isLocked(), step.locked) << oscArgsListText(step.report).toStdString();
    }
}
