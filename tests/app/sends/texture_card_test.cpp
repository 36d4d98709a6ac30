// The "Texture" card of a send page read back against the device's lists of its texture, glitch and
// Rect Copy parameters; its reset, which must leave every glitch view at the device's reset state;
// and a knob that keeps still under the hand while the device reports.

#include "app/binding/bound_fixture.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_rotary_knob.h"
#include "binding/toggle.h"
#include "controls/cards/panel.h"
#include "controls/cards/preset_icon.h"
#include "controls/theme_palette.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "sends/bit_swap_control.h"
#include "sends/glitch_reset.h"
#include "sends/glitch_tables.h"
#include "sends/rect_copy_panel.h"
#include "sends/send_glitch.h"
#include "sends/send_texture.h"
#include "sends/texture_card.h"
#include "shell/pages/shell_pages.h"
#include "sim_setup.h"
#include "support/screenshots.h"

#include <QTest>

#include <map>

using namespace std::chrono_literals;

namespace {

// Every bound control under root, by the address it is bound to.
struct BoundControls {
    // Each map is keyed by the address a control is bound to, so a second control of the same kind
    // on the same address replaces the first and is counted once.
    std::map<QString, OscRotaryKnob *> knobs;
    std::map<QString, OscDropdown *> menus;
    std::map<QString, Toggle *> toggles;
    std::map<QString, BitSwapControl *> bitSwaps;

    // Gathers the four kinds one after another; findChildren searches the whole tree under root,
    // not just its direct children.
    explicit BoundControls(const QWidget *root)
    {
        collect(root, knobs);
        collect(root, menus);
        collect(root, toggles);
        collect(root, bitSwaps);
    }
    // The test compares this total with the number of table rows it read, so any extra control,
    // missing control or doubled address shows as a mismatch.
    std::size_t size() const { return knobs.size() + menus.size() + toggles.size() + bitSwaps.size(); }
    // Addresses come out grouped by kind (knobs, then menus, toggles and bit swaps), each group in
    // the map's lexicographic order, so the whole list is not sorted; the return-page test relies
    // on this order.
    std::vector<QString> addresses() const
    {
        std::vector<QString> out;
        for (const auto &[a, w] : knobs)
            out.push_back(a);
        for (const auto &[a, w] : menus)
            out.push_back(a);
        for (const auto &[a, w] : toggles)
            out.push_back(a);
        for (const auto &[a, w] : bitSwaps)
            out.push_back(a);
        return out;
    }

private:
    template <typename W>
    static void collect(const QWidget *root, std::map<QString, W *> &into)
    {
        // The key is whatever the control's binding reports as its address; a control of the same
        // kind on the same address overwrites the earlier entry.
        for (W *w : root->findChildren<W *>())
            into[w->binding().oscAddress()] = w;
    }
};

// What the device's lists say about a glitch, texture or Rect Copy knob, whatever the row holds.
struct KnobRule {
    // Compared exactly with the knob's display format string.
    QString format;
    double snapFraction; // of the range; 0: an absolute threshold follows
    // Used only when snapFraction is not above zero.
    double threshold;
};

// Compares one knob's properties with its table row and checks that it starts at its default. The
// snap threshold is either a fraction of the span or the absolute value: a 0..8191 glitch row at
// 0.02 gives 163.82, and a 0..1 texture row takes 0.03 as it stands.
void expectKnobMatches(const OscRotaryKnob *knob, const BoundKnobRow &row, const KnobRule &rule, const QString &address)
{
    const std::string where = address.toStdString();
    const RotaryKnobProps &props = knob->knob()->props();
    EXPECT_EQ(props.label, row.label) << where;
    EXPECT_EQ(props.min, row.min) << where;
    EXPECT_EQ(props.max, row.max) << where;
    EXPECT_EQ(props.defaultValue, row.defaultValue) << where;
    EXPECT_EQ(knob->value(), row.defaultValue) << where << ": starts at its default";
    EXPECT_EQ(props.bipolar, row.bipolar) << where;
    // A range through zero must be drawn bipolar, and one that starts at zero or above must not;
    // the row's own flag is checked against the same rule.
    EXPECT_EQ(props.bipolar, row.min < 0) << where << ": every range through zero is drawn from the middle";
    EXPECT_EQ(props.format, rule.format) << where;
    EXPECT_DOUBLE_EQ(props.snapConfig.threshold,
                     rule.snapFraction > 0 ? rule.snapFraction * (row.max - row.min) : rule.threshold)
        << where;
}

// The address is the base followed by the row's leaf, e.g. "/send/1/" + "glitch/row_repeat". The
// ASSERTs return only from this helper, so one missing control fails the row and the caller moves
// on to the next.
void expectControlMatches(const BoundControls &built, const QString &base, const send_effects::Control &control,
                          const KnobRule &rule)
{
    const QString address = base + control.row.leaf;
    const std::string where = address.toStdString();
    switch (control.kind) {
    case send_effects::Control::Kind::knob: {
        ASSERT_TRUE(built.knobs.count(address)) << where << " is not a knob";
        const OscRotaryKnob *knob = built.knobs.at(address);
        expectKnobMatches(knob, control.row, rule, address);
        // Table knobs snap only to their own default.
        EXPECT_EQ(knob->knob()->props().snapConfig.snapPoints, QList<double>{control.row.defaultValue}) << where;
        break;
    }
    case send_effects::Control::Kind::menu: {
        ASSERT_TRUE(built.menus.count(address)) << where << " is not a menu";
        const OscDropdown *menu = built.menus.at(address);
        EXPECT_EQ(menu->dropdown()->caption(), control.row.label) << where;
        // Each menu starts at its first item, and item i carries the value i, so the index chosen
        // is the value sent.
        EXPECT_EQ(menu->selectedIndex(), 0) << where;
        EXPECT_EQ(menu->dropdown()->buttonSize().width(), control.width) << where;
        ASSERT_EQ(menu->dropdown()->items().size(), control.items.size()) << where;
        for (int i = 0; i < control.items.size(); ++i) {
            EXPECT_EQ(menu->dropdown()->items()[i], QVariant(i)) << where << ": item " << i << " sends " << i;
            EXPECT_EQ(menu->dropdown()->itemText(i), control.items[i]) << where;
        }
        break;
    }
    case send_effects::Control::Kind::toggle:
        ASSERT_TRUE(built.toggles.count(address)) << where << " is not a toggle";
        EXPECT_EQ(built.toggles.at(address)->caption(), control.row.label) << where;
        // Each toggle starts off.
        EXPECT_FALSE(built.toggles.at(address)->isOn()) << where;
        break;
    }
}

class TextureCardTest : public BoundFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the device exists before its services are installed.
        BoundFixture::SetUp();
        installDeviceServices(device);
        // Tall enough for the whole card to lay out without being squeezed.
        host.resize(1200, 1400);
    }

    TextureCard *placeCard(int send)
    {
        // The card is placed under the key "send/N" for its own send; processing events lets its
        // queued setup finish before the test looks at it.
        auto *card = place(new TextureCard(send, context), {QStringLiteral("send/%1").arg(send)});
        QCoreApplication::processEvents();
        return card;
    }

    void clickReset(TextureCard *card)
    {
        // Clicks the first reset icon it finds; if there is none, ADD_FAILURE marks the test
        // failed but lets it run on.
        for (PresetIcon *icon : card->findChildren<PresetIcon *>()) {
            if (icon->kind() == PresetIcon::Kind::reset) {
                QTest::mouseClick(icon, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "the card has no reset icon";
    }
};

// Glitch knobs snap within 2 % of their span, Rect Copy knobs within 1.5 %, texture knobs within
// an absolute 0.03 and show two decimals.
const KnobRule kGlitchRule{QStringLiteral("%d"), 0.02, 0};
const KnobRule kRectCopyRule{QStringLiteral("%d"), 0.015, 0};
const KnobRule kTextureRule{QStringLiteral("%.2f"), 0, 0.03};

} // namespace

TEST_F(TextureCardTest, EveryRowOfEveryTableIsItsControlAtItsAddress)
{
    TextureCard *card = placeCard(1);
    const BoundControls built(card);
    std::size_t rows = 0;

    for (const SendTexture::PanelTable &panel : SendTexture::panels()) {
        for (const BoundKnobRow &row : panel.knobs) {
            // Texture rows sit under "/send/1/texture/", unlike glitch leaves, which carry their
            // own "glitch/" prefix.
            const QString address = QStringLiteral("/send/1/texture/") + row.leaf;
            ASSERT_TRUE(built.knobs.count(address)) << address.toStdString();
            const OscRotaryKnob *knob = built.knobs.at(address);
            expectKnobMatches(knob, row, kTextureRule, address);
            // Every texture parameter runs from 0 to 1 and defaults to 0.
            EXPECT_EQ(row.min, 0);
            EXPECT_EQ(row.max, 1);
            EXPECT_EQ(row.defaultValue, 0);
            // Only shape knobs snap, and they snap to the middle of their range; the others have
            // no snap points.
            const QList<double> snaps = row.leaf.endsWith("shape") ? QList<double>{0.5} : QList<double>{};
            EXPECT_EQ(knob->knob()->props().snapConfig.snapPoints, snaps) << address.toStdString();
            ++rows;
        }
    }
    // The glitch tables are rows of panels, each panel a list of controls; every control is
    // counted once.
    for (const QList<glitch_tables::PanelTable> &panels : glitch_tables::rows()) {
        for (const glitch_tables::PanelTable &panel : panels) {
            for (const send_effects::Control &control : panel.controls) {
                expectControlMatches(built, QStringLiteral("/send/1/"), control, kGlitchRule);
                ++rows;
            }
        }
    }
    for (const send_effects::Control &control : glitch_tables::rectCopy().controls) {
        // Every Rect Copy leaf must sit under glitch/gac/, which the send-two test uses to tell
        // that Rect Copy is absent.
        EXPECT_TRUE(control.row.leaf.startsWith("glitch/gac/")) << control.row.leaf.toStdString();
        expectControlMatches(built, QStringLiteral("/send/1/"), control, kRectCopyRule);
        ++rows;
    }
    // The bit swap has no table row, hence the single extra in the count below.
    ASSERT_TRUE(built.bitSwaps.count("/send/1/glitch/bit_swap"));
    EXPECT_EQ(built.size(), rows + 1) << "one control per row, plus the bit swap, and nothing else";

    // Spot checks written from the device's lists, so a row mistyped in the table itself shows.
    const struct {
        const char *address;
        const char *label;
        double min, max, initial;
    } knobs[] = {
        {"/send/1/glitch/write_addr_offset", "Wr Addr", -65535, 65535, 0},
        {"/send/1/glitch/row_repeat", "Row Rpt", 0, 2160, 0},
        {"/send/1/glitch/mirror_mask", "Mask", 0, 8191, 8191},
        {"/send/1/glitch/gen_hyst", "Hyst", 0, 1000, 32},
        {"/send/1/glitch/gen_dlyV", "V Delay", -100, 100, 0},
        {"/send/1/glitch/fid_force", "Field Force", 0, 3, 0},
        {"/send/1/glitch/wr_delay_h", "Wr Dly H", 0, 255, 0},
        {"/send/1/glitch/gac/dst_y", "To Y", 0, 1072, 476},
        {"/send/1/glitch/gac/size", "Size", 8, 512, 128},
        {"/send/1/glitch/gac/morph", "Radial", 0, 1000, 0},
        {"/send/1/glitch/gac/shear_src", "Shear In", -192, 192, 0},
        {"/send/1/texture/sharp/v/amount", "V Amt", 0, 1, 0},
    };
    // Only label, range and default are spot-checked here; formats and snapping were covered by
    // the table pass above.
    for (const auto &k : knobs) {
        ASSERT_TRUE(built.knobs.count(k.address)) << k.address;
        const RotaryKnobProps &props = built.knobs.at(k.address)->knob()->props();
        EXPECT_EQ(props.label, k.label) << k.address;
        EXPECT_EQ(props.min, k.min) << k.address;
        EXPECT_EQ(props.max, k.max) << k.address;
        EXPECT_EQ(props.defaultValue, k.initial) << k.address;
    }
    const struct {
        const char *address;
        int items;
        const char *last;
        double width;
    } menus[] = {
        {"/send/1/glitch/buf_id", 8, "7: Out 3", 90},           {"/send/1/glitch/y_buf_type", 3, "2: Cr", 74},
        {"/send/1/glitch/cr_buf_type", 3, "2: Cr", 78},         {"/send/1/glitch/skip_mode", 3, "Skip", 120},
        {"/send/1/glitch/outmux_mode", 9, "8: 422 IO.2", 120},  {"/send/1/glitch/outmux_port", 6, "5: All from vp", 120},
        {"/send/1/glitch/channel_swap", 8, "Bit + Cb/Cr", 120}, {"/send/1/glitch/gen_fine", 3, "2: Frame-lock", 120},
    };
    for (const auto &m : menus) {
        ASSERT_TRUE(built.menus.count(m.address)) << m.address;
        const NeumorphicDropdown *menu = built.menus.at(m.address)->dropdown();
        EXPECT_EQ(menu->items().size(), m.items) << m.address;
        // The last item sits at index items - 1, so its text shows both that the count is right
        // and that the list is in order.
        EXPECT_EQ(menu->itemText(m.items - 1), m.last) << m.address;
        EXPECT_EQ(menu->buttonSize().width(), m.width) << m.address;
    }
    for (const char *toggle : {"/send/1/glitch/mirror_y", "/send/1/glitch/addr_limit_disable", "/send/1/glitch/y_freeze",
                               "/send/1/glitch/dmem_cr", "/send/1/glitch/si2_voff", "/send/1/glitch/gac/enable",
                               "/send/1/glitch/gac/yonly"})
        EXPECT_TRUE(built.toggles.count(toggle)) << toggle;

    // The panels in their three rows, side by side with widths in proportion to their columns.
    const QStringList rowTitles[] = {{"Frame Buffer", "MFC"},
                                     {"Memory Control", "Genlock / Temporal"},
                                     {"Planar / Field", "Roll / Tear", "Output Mux", "Pixel Bus"}};
    // Column spans of each panel, in the same order as the titles. A panel's width divided by the
    // first panel's width must come within 0.12 of the ratio of their spans; for Roll / Tear, 3 /
    // 5 = 0.6.
    const int rowSpans[][4] = {{5, 7}, {6, 6}, {5, 3, 2, 2}};
    std::map<QString, QRect> panels;
    for (const Panel *panel : card->glitch()->findChildren<Panel *>())
        panels[panel->title()] = QRect(panel->mapTo(card, QPoint(0, 0)), panel->size());
    // Starting at zero means the first row only has to begin below the card's top edge.
    int previousBottom = 0;
    for (int r = 0; r < 3; ++r) {
        const QRect first = panels[rowTitles[r].front()];
        EXPECT_GT(first.top(), previousBottom) << "row " << r << " is below the one before";
        for (int i = 0; i < rowTitles[r].size(); ++i) {
            const QRect p = panels[rowTitles[r][i]];
            EXPECT_EQ(p.top(), first.top()) << rowTitles[r][i].toStdString();
            EXPECT_EQ(p.height(), first.height()) << rowTitles[r][i].toStdString();
            EXPECT_NEAR(double(p.width()) / first.width(), double(rowSpans[r][i]) / rowSpans[r][0], 0.12)
                << rowTitles[r][i].toStdString();
            if (i > 0) {
                // Panels in a row may not overlap: each starts to the right of the one before.
                EXPECT_GT(p.left(), panels[rowTitles[r][i - 1]].right()) << rowTitles[r][i].toStdString();
            }
        }
        previousBottom = first.bottom();
    }
    ASSERT_TRUE(card->rectCopy());
    // previousBottom now holds the bottom of the last glitch row.
    EXPECT_GT(card->rectCopy()->mapTo(card, QPoint(0, 0)).y(), previousBottom) << "Rect Copy is last";
}

TEST_F(TextureCardTest, OnlySendOneHasRectCopyAndTheReturnBindsItsTextureUnderOutput)
{
    TextureCard *card = placeCard(2);
    EXPECT_FALSE(card->rectCopy());
    const BoundControls send2(card);
    for (const QString &address : send2.addresses()) {
        // Every control on send two is bound under that send's glitch or texture branch, and none
        // of them under Rect Copy.
        EXPECT_TRUE(address.startsWith("/send/2/glitch/") || address.startsWith("/send/2/texture/")) << address.toStdString();
        EXPECT_FALSE(address.contains("/gac/")) << address.toStdString();
    }
    EXPECT_TRUE(send2.bitSwaps.count("/send/2/glitch/bit_swap"));

    auto *page = place(new ReturnPage(context), {});
    const BoundControls output(page);
    std::vector<QString> texture;
    // Only texture addresses are kept; they are all knobs, so they arrive in map order, as the
    // expected list is written.
    for (const QString &address : output.addresses()) {
        if (address.contains("texture"))
            texture.push_back(address);
    }
    const std::vector<QString> expected{"/output/texture/blur/h/amount", "/output/texture/blur/h/shape",
                                        "/output/texture/blur/v/amount", "/output/texture/blur/v/shape",
                                        "/output/texture/sharp/h/amount", "/output/texture/sharp/h/shape",
                                        "/output/texture/sharp/v/amount"};
    EXPECT_EQ(texture, expected);
    EXPECT_TRUE(page->findChildren<BitSwapControl *>().isEmpty()) << "the return has no glitch stage";
}

// The reset shows the device's reset state at once, without asking the device: mask and clamp
// open, hysteresis at 32, the routing menus at their reset items, and every glitch control has a
// value to show.
TEST_F(TextureCardTest, ResetActionShowsTheResetStateAtOnce)
{
    TextureCard *card = placeCard(1);
    const BoundControls built(card);
    // Dispatching into the registry stands for device reports, so the views move away from their
    // reset state before the reset.
    registry.dispatch("/send/1/glitch/mirror_mask", {100});
    registry.dispatch("/send/1/glitch/mirror_clamp", {7});
    registry.dispatch("/send/1/glitch/gen_hyst", {500});
    registry.dispatch("/send/1/glitch/mirror_x", {1});
    registry.dispatch("/send/1/glitch/bit_swap", {5});
    // Confirms that the dispatch reached the view, so the checks after the reset prove that the
    // view changed.
    ASSERT_EQ(built.knobs.at("/send/1/glitch/mirror_mask")->value(), 100);

    card->resetPreset(); // not linked: the device hears nothing, the views follow all the same

    EXPECT_EQ(built.knobs.at("/send/1/glitch/mirror_mask")->value(), 8191);
    // The mask and the clamp both open to 8191.
    EXPECT_EQ(built.knobs.at("/send/1/glitch/mirror_clamp")->value(), 8191);
    EXPECT_EQ(built.knobs.at("/send/1/glitch/gen_hyst")->value(), 32);
    // Checked on the bound control and on the drawn knob, so that both layers follow the reset.
    EXPECT_EQ(built.knobs.at("/send/1/glitch/gen_hyst")->knob()->value(), 32) << "the knob draws it too";
    EXPECT_FALSE(built.toggles.at("/send/1/glitch/mirror_x")->isOn());
    EXPECT_EQ(built.bitSwaps.at("/send/1/glitch/bit_swap")->mask(), 0);
    const struct {
        const char *address;
        int index;
    } menus[] = {{"/send/1/glitch/buf_id", 4},      {"/send/1/glitch/cb_buf_type", 1}, {"/send/1/glitch/cr_buf_type", 2},
                 {"/send/1/glitch/outmux_mode", 1}, {"/send/1/glitch/gen_fine", 2},    {"/send/1/glitch/y_buf_type", 0}};
    for (const auto &m : menus)
        EXPECT_EQ(built.menus.at(m.address)->selectedIndex(), m.index) << m.address;
    // Any glitch control outside Rect Copy must now have a value in the registry; a null param or
    // an empty value means the reset missed it.
    for (const QString &address : built.addresses()) {
        if (address.startsWith("/send/1/glitch/") && !address.contains("/gac/")) {
            const OscParam *param = registry.param(address);
            EXPECT_TRUE(param && !param->value.isEmpty()) << address.toStdString() << " is not reset";
        }
    }
}

// Against the device: after the reset icon is clicked the device holds the reset state, and the
// Rect Copy panel (whose leaves the reset itself does not name) follows the device's reports.
TEST_F(TextureCardTest, ResetClickBringsDeviceAndRectCopyPanelBackTogether)
{
    // Connected before the card is placed, so the card's bindings talk to the simulated device.
    connectLink();
    TextureCard *card = placeCard(1);
    const BoundControls built(card);
    Network &network = context.network();
    // Values and leaves are paired by index; both arrays must stay the same length.
    const OscArgs moved[] = {{3000}, {10}, {20}, {300}, {9}, {1}};
    const char *const movedLeaves[] = {"mirror_mask", "gac/x", "gac/y", "gac/size", "gac/grid", "gac/enable"};
    for (std::size_t i = 0; i < std::size(moved); ++i)
        network.sendOscMessage(QStringLiteral("/send/1/glitch/") + movedLeaves[i], moved[i]);
    ASSERT_TRUE(waitUntil([&] { return built.knobs.at("/send/1/glitch/gac/grid")->value() == 9; }));
    ASSERT_TRUE(built.toggles.at("/send/1/glitch/gac/enable")->isOn());

    clickReset(card);

    // Waits for Rect Copy's size to come back from the device, which shows that the device's
    // reports after the reset have reached the panel.
    ASSERT_TRUE(waitUntil([&] { return built.knobs.at("/send/1/glitch/gac/size")->value() == 128; }));
    EXPECT_EQ(built.knobs.at("/send/1/glitch/gac/x")->value(), 896);
    EXPECT_EQ(built.knobs.at("/send/1/glitch/gac/y")->value(), 476);
    EXPECT_EQ(built.knobs.at("/send/1/glitch/gac/grid")->value(), 4);
    EXPECT_FALSE(built.toggles.at("/send/1/glitch/gac/enable")->isOn());
    EXPECT_EQ(built.knobs.at("/send/1/glitch/mirror_mask")->value(), 8191);

    // Once every send and echo is through, each step the reset sends to the registry must be what
    // the device now holds; steps with another target are not compared.
    ASSERT_TRUE(roundTrip(network, registry));
    for (const GlitchResetStep &step : glitchResetSteps(QStringLiteral("/send/1"))) {
        if (step.target == GlitchResetStep::Target::registry) {
            EXPECT_EQ(device.value(step.message.address), step.message.args) << step.message.address.toStdString();
        }
    }
    // The reset also turns the poster stage off on the device.
    EXPECT_EQ(device.value("/poster/enable"), OscArgs{0});
    EXPECT_EQ(device.value("/send/1/glitch/gac/x"), OscArgs{896});
}

// A report arriving while the hand holds a knob must not pull the knob from under it, even when the
// hand pauses; once released, the knob follows reports again.
TEST_F(TextureCardTest, ReportDuringADragLeavesTheKnobWhereTheHandPutsIt)
{
    connectLink();
    TextureCard *card = placeCard(1);
    // The temporary map goes away at once, but the knob it pointed to belongs to the card and
    // stays.
    OscRotaryKnob *bound = BoundControls(card).knobs.at("/send/1/glitch/row_offset");
    bound->setUserDragHold(0); // a pause longer than the hold after the last change takes no time
    QWidget *knob = bound->knob();
    // Pressing at the centre and moving right in steps of 10 px turns the knob; the release later
    // comes at the last point, 80 px to the right.
    const QPoint start = knob->rect().center();
    QTest::mousePress(knob, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(knob, start + QPoint(10 * step, 0));
    const double held = bound->value();
    // The drag must have moved the knob off zero, otherwise the test could not tell a report apart
    // from the drag.
    ASSERT_GT(held, 0) << "the drag turned the knob";
    // The hand pauses, still pressed: the hold has run out once the drag's sends and echoes are through.
    ASSERT_TRUE(roundTrip(context.network(), registry)) << "the drag's sends and their echoes are through";

    device.report("/send/1/glitch/row_offset", {-321});
    // The registry takes the report, yet the held knob and its drawing both keep the value the
    // hand gave them.
    ASSERT_TRUE(waitUntil([&] { return registry.param("/send/1/glitch/row_offset")->value == OscArgs{-321}; }));
    EXPECT_EQ(bound->value(), held);
    EXPECT_EQ(bound->knob()->value(), held);

    QTest::mouseRelease(knob, Qt::LeftButton, {}, start + QPoint(80, 0));
    ASSERT_TRUE(roundTrip(context.network(), registry)) << "the release's own send and echo are through";
    // After the release and its echo are through, a new report must move the knob again.
    device.report("/send/1/glitch/row_offset", {-222});
    EXPECT_TRUE(waitUntil([&] { return bound->value() == -222; }));
}

TEST_F(TextureCardTest, Picture)
{
    // The starting height is only a first size; each pass below resizes the host to fit the card.
    host.resize(1200, 400);
    TextureCard *card = placeCard(1);
    // A few set values make the screenshot show toggles, menus, the bit swap and knobs away from
    // their defaults.
    registry.dispatch("/send/1/glitch/mirror_x", {1});
    registry.dispatch("/send/1/glitch/buf_id", {4});
    registry.dispatch("/send/1/glitch/bit_swap", {5});
    registry.dispatch("/send/1/glitch/row_offset", {-200});
    registry.dispatch("/send/1/texture/blur/h/amount", {0.4});
    QPalette palette = host.palette();
    // The host is filled with the theme's surface colour so the screenshot has the card's real
    // background.
    palette.setColor(QPalette::Window, theme::surface);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    // Wide, and about as narrow as the smallest window (1200 wide, less the rail) leaves it.
    for (int width : {1200, 960}) {
        host.resize(width, 400);
        renderAt(host, 1); // settles the layouts at this width
        // The height is fitted to the card's size hint at this width, with 20 px to spare.
        host.resize(width, card->sizeHint().height() + 20);
        spin(300ms); // textures made, rectangles measured after the frame: for the screenshot only
        // One picture is saved per width, named after that width.
        EXPECT_TRUE(renderAt(host, 1).save(screenshotPath(QStringLiteral("texture_card_%1.png").arg(width))));
    }
}
