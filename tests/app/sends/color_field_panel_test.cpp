// The colour field's settings panel, read back against the device's list of them: each control at
// its address with its range, initial value and snap point, laid out four to a row.

#include "app/binding/bound_fixture.h"
#include "binding/bound_knob_table.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_rotary_knob.h"
#include "binding/toggle.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "sends/color_field_panel.h"
#include "sim_setup.h"
#include "controls/theme_palette.h"
#include "support/screenshots.h"

namespace {

// Without autofill a plain widget does not paint its palette's Window colour, so the screenshot
// would lack the surface behind the panel.
void onSurface(QWidget &window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, theme::surface);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

class ColorFieldPanelTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        installDeviceServices(device);
        connectLink();
        // The "send/1" prefix puts every control under /send/1/..., as the addresses checked below
        // expect.
        panel = place(new ColorFieldPanel, {QStringLiteral("send/1")});
        host.resize(560, 620);
    }

    ColorFieldPanel *panel = nullptr;
};

} // namespace

TEST_F(ColorFieldPanelTest, ControlsMatchTheDevicesSettings)
{
    // Each knob's snap point is its initial value, and its snap threshold is 1.5% of its span. For
    // example, Freq spans 10 to 800, so the threshold is 0.015 × 790 = 11.85.
    const struct {
        const char *label;
        const char *leaf;
        double min, max, initial;
        bool bipolar;
    } knobs[] = {
        {"Amount", "amount", 0, 127, 127, false},         {"Amp R", "amp_r", -1023, 1023, 0, true},
        {"Amp G", "amp_g", -1023, 1023, 0, true},         {"Amp B", "amp_b", -1023, 1023, 0, true},
        {"Freq", "freq", 10, 800, 100, false},            {"Angle", "angle", 0, 360, 0, false},
        {"Speed", "speed", -2000, 2000, 0, true},         {"Center X", "cx", 0, 1920, 960, false},
        {"Center Y", "cy", 0, 1080, 540, false},          {"Res", "res", 4, 63, 16, false},
        {"Bias", "bias", 0, 1023, 768, false},
    };
    const std::vector<QWidget *> &controls = panel->controls();
    // The two controls ahead of the knobs are the enable toggle and the basis dropdown, in that
    // order.
    ASSERT_EQ(controls.size(), 2 + std::size(knobs));

    // The toggle sits inside a wrapper control, so it is found with findChild. The dropdown is the
    // control itself, so qobject_cast is used for it.
    auto *enable = controls[0]->findChild<Toggle *>();
    ASSERT_TRUE(enable);
    EXPECT_EQ(enable->binding().oscAddress(), "/send/1/color/field/enable");
    auto *basis = qobject_cast<OscDropdown *>(controls[1]);
    ASSERT_TRUE(basis);
    EXPECT_EQ(basis->binding().oscAddress(), "/send/1/color/field/fx");
    // The item values 0 to 3 pair with the texts below by index: 2 is Rings, for example.
    EXPECT_EQ(basis->dropdown()->items(), (QVariantList{0, 1, 2, 3}));
    QStringList basisTexts;
    for (int i = 0; i < 4; ++i)
        basisTexts << basis->dropdown()->itemText(i);
    EXPECT_EQ(basisTexts, (QStringList{"Flat", "Gradient", "Rings", "Plaid"}));

    for (size_t i = 0; i < std::size(knobs); ++i) {
        const auto &k = knobs[i];
        // The index is offset by 2 to skip the toggle and the dropdown.
        OscRotaryKnob *knob = boundKnobIn(controls[2 + i]);
        ASSERT_TRUE(knob) << k.label;
        const RotaryKnobProps &props = knob->knob()->props();
        EXPECT_EQ(knob->binding().oscAddress(), QStringLiteral("/send/1/color/field/") + k.leaf) << k.label;
        EXPECT_EQ(props.label, k.label);
        EXPECT_EQ(props.min, k.min) << k.label;
        EXPECT_EQ(props.max, k.max) << k.label;
        EXPECT_EQ(props.defaultValue, k.initial) << k.label;
        EXPECT_EQ(props.bipolar, k.bipolar) << k.label;
        EXPECT_EQ(props.format, "%d") << k.label;
        EXPECT_EQ(props.snapConfig.snapPoints, QList<double>{k.initial}) << k.label;
        EXPECT_DOUBLE_EQ(props.snapConfig.threshold, 0.015 * (k.max - k.min)) << k.label;
    }

    // Four to a row: the fifth starts a new row under the first.
    const auto at = [&](size_t i) { return controls[i]->mapTo(panel, controls[i]->rect().center()); };
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_LT(at(i - 1).x(), at(i).x()) << i;
        EXPECT_LT(at(i).y(), at(4).y()) << i;
    }
    EXPECT_NEAR(at(0).x(), at(4).x(), 1);
}

TEST_F(ColorFieldPanelTest, Picture)
{
    // These reports give the enable, basis, Amp R and Speed controls values other than their
    // initial ones, so the picture shows them changed.
    registry.dispatch("/send/1/color/field/enable", {1});
    registry.dispatch("/send/1/color/field/fx", {2});
    registry.dispatch("/send/1/color/field/amp_r", {400.0});
    registry.dispatch("/send/1/color/field/speed", {-900.0});
    onSurface(host); // as on its page
    QCoreApplication::processEvents();
    for (qreal ratio : {1.0, 2.0})
        EXPECT_TRUE(renderAt(host, ratio).save(screenshotPath(QStringLiteral("color_field_panel_dpr%1.png").arg(int(ratio)))));
}
