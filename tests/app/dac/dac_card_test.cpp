// The "DAC" card of a send page read back against the DAC tables: every row is its control at its
// full address, with its range, format, initial value and tooltip, so a mistyped segment or range
// shows; the counters the device measures cannot be turned by hand; and, against the simulated
// device over UDP, the card shows the device's registers, sends what the hand sets and follows the
// changing pixel count.

#include "app/binding/bound_fixture.h"
#include "binding/osc_checkbox.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_rotary_knob.h"
#include "colour/csc_wheel.h"
#include "colour/csc_wheels.h"
#include "controls/cards/panel.h"
#include "controls/theme_palette.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "dac/captioned_checkbox.h"
#include "dac/control_tool_tip.h"
#include "dac/dac_card.h"
#include "dac/dac_protocol.h"
#include "dac/dac_tables.h"
#include "dac/dac_tooltips.h"
#include "dac/expand_button.h"
#include "dac_counters.h"
#include "sim_setup.h"
#include "support/screenshots.h"

#include <QTest>
#include <QToolTip>

#include <map>
#include <set>

using namespace std::chrono_literals;
using dac_tables::Control;

namespace {

// Every bound control under root, by the address it is bound to.
struct BoundControls {
    // Keyed by OSC address, so a second control of the same type at one address replaces the
    // first; size() then falls short of the table, which the row-count check catches.
    std::map<QString, OscRotaryKnob *> knobs;
    std::map<QString, OscCheckbox *> checkboxes;
    std::map<QString, OscDropdown *> menus;

    explicit BoundControls(const QWidget *root)
    {
        collect(root, knobs);
        collect(root, checkboxes);
        collect(root, menus);
    }
    std::size_t size() const { return knobs.size() + checkboxes.size() + menus.size(); }

private:
    template <typename W>
    static void collect(const QWidget *root, std::map<QString, W *> &into)
    {
        // findChildren searches the whole subtree by default, so controls nested in panels and
        // captions are found too.
        for (W *w : root->findChildren<W *>())
            into[w->binding().oscAddress()] = w;
    }
};

// Checks one table row by the map its address is found in, which proves the control's type before
// its properties are read; a failing ASSERT ends only this helper, so the caller goes on to the
// next row.
void expectBuiltAsRow(const BoundControls &built, const QString &address, const Control &row)
{
    const std::string where = address.toStdString();
    const QWidget *control = nullptr;
    switch (row.kind) {
    case Control::Kind::toggle: {
        ASSERT_TRUE(built.checkboxes.count(address)) << where << " is not a switch";
        const OscCheckbox *box = built.checkboxes.at(address);
        // A switch's label lives on its parent CaptionedCheckbox, not on the checkbox itself.
        const auto *captioned = qobject_cast<const CaptionedCheckbox *>(box->parentWidget());
        ASSERT_TRUE(captioned) << where;
        EXPECT_EQ(captioned->caption(), row.label) << where;
        // Any nonzero initial value in the table means the switch starts on.
        EXPECT_EQ(box->value(), row.initial != 0) << where;
        EXPECT_FALSE(box->isDisabled()) << where;
        control = box;
        break;
    }
    case Control::Kind::reg:
    // Register rows are built as knobs too; they get every knob check plus the register rules
    // below.
    case Control::Kind::knob: {
        ASSERT_TRUE(built.knobs.count(address)) << where << " is not a knob";
        const OscRotaryKnob *knob = built.knobs.at(address);
        const RotaryKnobProps &props = knob->knob()->props();
        EXPECT_EQ(props.label, row.label) << where;
        EXPECT_EQ(props.min, row.min) << where;
        EXPECT_EQ(props.max, row.max) << where;
        EXPECT_EQ(props.bipolar, row.bipolar) << where;
        EXPECT_EQ(props.integer, row.integer()) << where;
        EXPECT_EQ(props.format, row.format()) << where;
        EXPECT_EQ(knob->value(), row.initial) << where;
        // Read-only rows, such as the counters the device measures, are built disabled so the hand
        // cannot turn them.
        EXPECT_EQ(knob->isEnabled(), !row.readOnly) << where;
        if (row.kind == Control::Kind::reg) {
            // A register of n bits tops out at 2^n − 1: 10 bits give 1023 and 16 bits give 65535.
            EXPECT_EQ(props.max, double((1 << row.bits) - 1)) << where;
            EXPECT_EQ(props.format, "%.0f") << where;
            EXPECT_FALSE(props.bipolar) << where;
        }
        control = knob;
        break;
    }
    case Control::Kind::menu: {
        ASSERT_TRUE(built.menus.count(address)) << where << " is not a menu";
        const OscDropdown *menu = built.menus.at(address);
        EXPECT_EQ(menu->dropdown()->caption(), row.label) << where;
        EXPECT_EQ(menu->selectedIndex(), int(row.initial)) << where;
        ASSERT_EQ(menu->dropdown()->items().size(), row.items.size()) << where;
        for (int i = 0; i < row.items.size(); ++i) {
            // Each item carries its own index as data, so the menu sends the position of the
            // choice.
            EXPECT_EQ(menu->dropdown()->items()[i], QVariant(i)) << where << ": item " << i << " sends " << i;
            EXPECT_EQ(menu->dropdown()->itemText(i), row.items[i]) << where;
        }
        control = menu;
        break;
    }
    }
    // The tooltip is looked up from the built widget and compared with the text the tooltip table
    // holds for the row's segment, so a control bound to the wrong segment shows here too.
    const QString tip = ControlToolTip::textFor(control);
    EXPECT_FALSE(tip.isEmpty()) << where << " has no tooltip";
    EXPECT_EQ(tip, dac_tooltips::textFor(row.segment)) << where;
}

class DacCardTest : public BoundFixture {
protected:
    void SetUp() override
    {
        BoundFixture::SetUp();
        installDeviceServices(device);
        host.resize(1400, 2600); // room for the card with its line types revealed
    }

    // Places the card bound under /dac/<send>/ and runs pending events once before the test looks
    // at it.
    DacCard *placeCard(int send)
    {
        auto *card = place(new DacCard, {dac_protocol::segment(send)});
        QCoreApplication::processEvents();
        return card;
    }

    // Maps a widget's rectangle into root's coordinates, so widgets in different parents can be
    // compared.
    static QRect rectIn(const QWidget *w, const QWidget *root) { return {w->mapTo(root, QPoint(0, 0)), w->size()}; }
};

} // namespace

TEST_F(DacCardTest, EveryRowOfEveryTableIsItsControlAtItsAddress)
{
    DacCard *card = placeCard(2);
    EXPECT_EQ(card->title(), "DAC");
    ASSERT_FALSE(card->lineTypes()) << "the line types are built when first revealed";
    EXPECT_EQ(card->lineTypesButton()->label(), "Line Types");
    QTest::mouseClick(card->lineTypesButton(), Qt::LeftButton);
    ASSERT_TRUE(card->lineTypes());
    EXPECT_TRUE(card->lineTypes()->isVisible());
    EXPECT_EQ(card->lineTypesButton()->label(), "Hide Line Types");
    // The card grows to hold the table, below the button inside DTG2.
    const Panel *dtg2 = nullptr;
    // Keeps the last panel titled DTG2, or null if there is none, which the assertion below
    // catches.
    for (const Panel *panel : card->findChildren<Panel *>())
        dtg2 = panel->title() == "DTG2" ? panel : dtg2;
    ASSERT_TRUE(dtg2);
    // Polled rather than read once: the button keeps its hinted height, the table sits below it at
    // no less than its own hint, and DTG2 encloses the table.
    EXPECT_TRUE(waitUntil([&] {
        const QRect table = rectIn(card->lineTypes(), card);
        const QRect button = rectIn(card->lineTypesButton(), card);
        return button.height() == card->lineTypesButton()->sizeHint().height() && table.top() > button.bottom()
               && table.height() >= card->lineTypes()->sizeHint().height() && rectIn(dtg2, card).contains(table);
    }));

    // Collected after the reveal, so the line-type menus built on first reveal are among the
    // controls counted.
    const BoundControls built(card);
    const QList<Control> rows = dac_tables::allControls();
    for (const Control &row : rows)
        expectBuiltAsRow(built, "/dac/2/" + row.segment, row);
    // Together with the per-row checks, this rules out extra controls and two rows sharing one
    // address.
    EXPECT_EQ(built.size(), std::size_t(rows.size())) << "one control per row and nothing else";
    EXPECT_EQ(card->cscWheels()->baseAddress(), "/dac/2");

    // Spot checks written from the register map, so a row mistyped in the tables themselves shows.
    const struct {
        const char *address;
        const char *label;
        double max;
        bool enabled;
    } registers[] = {
        {"/dac/2/dtg1/y_blank", "Y Blank", 1023, true},       {"/dac/2/dtg1/total_pixels", "Total Pixels", 8191, true},
        {"/dac/2/dtg1/spec_i", "Spec I", 4095, true},         {"/dac/2/dtg2/vs_in_dly", "VS In Dly", 2047, true},
        {"/dac/2/dtg2/pixel_cnt", "Pixel Cnt", 65535, false}, {"/dac/2/dtg2/ctrl/line_cnt", "Line Cnt", 2047, false},
        {"/dac/2/test/ydelay", "Y Delay", 3, true},           {"/dac/2/dtg2/bp/12", "BP 12", 2047, true},
    };
    // Each maximum here is 2^bits − 1, and the two disabled entries are counters the device
    // measures.
    for (const auto &r : registers) {
        ASSERT_TRUE(built.knobs.count(r.address)) << r.address;
        const OscRotaryKnob *knob = built.knobs.at(r.address);
        EXPECT_EQ(knob->knob()->props().label, r.label) << r.address;
        EXPECT_EQ(knob->knob()->props().max, r.max) << r.address;
        EXPECT_EQ(knob->isEnabled(), r.enabled) << r.address;
    }
    // A fractional multiplier: its top is just under 2, it shows two decimals and it starts at
    // unity.
    const RotaryKnobProps &mult = built.knobs.at("/dac/2/csm/mult_cb")->knob()->props();
    EXPECT_EQ(mult.max, 1.999);
    EXPECT_EQ(mult.format, "%.2f");
    EXPECT_EQ(built.knobs.at("/dac/2/csm/mult_cb")->value(), 1.0);
    EXPECT_TRUE(built.knobs.at("/dac/2/csc/cboff")->knob()->props().bipolar);
    EXPECT_EQ(built.knobs.at("/dac/2/csc/cboff")->knob()->props().min, -128);
    EXPECT_EQ(built.menus.at("/dac/2/dtg1/mode")->dropdown()->itemText(6), "VESA master");
    // The initial selection is index 6, the item whose text is checked on the line before.
    EXPECT_EQ(built.menus.at("/dac/2/dtg1/mode")->selectedIndex(), 6);
    // This line-type menu exists only because the table was revealed above.
    EXPECT_EQ(built.menus.at("/dac/2/dtg2/linetype/15")->dropdown()->itemText(15), "NEQ_BSP");
    EXPECT_TRUE(built.checkboxes.count("/dac/2/system/ctl/vesa_colorbars"));
    EXPECT_TRUE(built.checkboxes.count("/dac/2/csm/csm_of_control"));
    EXPECT_EQ(ControlToolTip::textFor(built.knobs.at("/dac/2/dtg2/bp/12")),
              "Breakpoint line number (11-bit): the DTG outputs this region's line type until the next breakpoint's "
              "line number is reached.");
    EXPECT_EQ(ControlToolTip::textFor(built.knobs.at("/dac/2/csc/cboff")),
              "CSC offset for the B/Cb (DAC channel 2) output, 10-bit signed-magnitude (0x17-18); program 1/4 of the "
              "desired digital offset value.");

    // Each channel's multiplier column sits under its own wheel.
    const dac_tables::ColorSpacePanel &csc = dac_tables::colorSpaceConversion();
    // There are three wheels, one per channel; each multiplier knob must lie below its wheel, with
    // its centre less than one wheel width away sideways.
    for (int row = 0; row < 3; ++row) {
        const QRect wheel = rectIn(card->cscWheels()->wheel(row), card);
        for (const Control &c : csc.multiplierColumns[row]) {
            const QRect knob = rectIn(built.knobs.at("/dac/2/" + c.segment), card);
            EXPECT_GT(knob.top(), wheel.bottom()) << c.segment.toStdString();
            EXPECT_LT(std::abs(knob.center().x() - wheel.center().x()), wheel.width()) << c.segment.toStdString();
        }
    }

    // The four first panels side by side; below, colour-space conversion beside DTG1 over DTG2, 2 : 3.
    std::map<QString, QRect> panels;
    // Panels are stored by title; with a repeated title, the last one found wins.
    for (const Panel *panel : card->findChildren<Panel *>())
        panels[panel->title()] = rectIn(panel, card);
    const QStringList first{"System Control", "Test Control", "Data Path", "DAC Control"};
    // Each later panel shares the first one's top and starts right of its neighbour's right edge.
    for (int i = 1; i < first.size(); ++i) {
        EXPECT_EQ(panels[first[i]].top(), panels[first[0]].top()) << first[i].toStdString();
        EXPECT_GT(panels[first[i]].left(), panels[first[i - 1]].right()) << first[i].toStdString();
    }
    const QRect cscPanel = panels["Color Space Conversion"];
    EXPECT_GT(cscPanel.top(), panels["System Control"].bottom());
    EXPECT_EQ(panels["DTG1"].top(), cscPanel.top());
    EXPECT_GT(panels["DTG1"].left(), cscPanel.right());
    EXPECT_GT(panels["DTG2"].top(), panels["DTG1"].bottom());
    // Width ratio of 2 : 3 within ±0.08; for example, 400 px beside 600 px gives 0.667.
    EXPECT_NEAR(double(cscPanel.width()) / panels["DTG1"].width(), 2.0 / 3.0, 0.08);

    // A second click hides the table; lineTypes() stays non-null, so the table stays built and is
    // only hidden.
    QTest::mouseClick(card->lineTypesButton(), Qt::LeftButton);
    EXPECT_FALSE(card->lineTypes()->isVisible());
    EXPECT_EQ(card->lineTypesButton()->label(), "Line Types");
}

TEST_F(DacCardTest, ToolTipShowsAfterTheRestOnAnyControl)
{
    DacCard *card = placeCard(1);
    // A 10 ms delay keeps the wait short while still testing that the tip appears after the
    // pointer rests.
    card->setToolTipDelayMs(10);
    const BoundControls built(card);
    for (const QString address : {"/dac/1/dtg1/pass_thru", "/dac/1/dtg1/y_blank", "/dac/1/datapath/dman_cntl"}) {
        // The ternary picks whichever map holds the address; at() on the menus map throws if none
        // does.
        QWidget *control = built.knobs.count(address)        ? static_cast<QWidget *>(built.knobs.at(address))
                           : built.checkboxes.count(address) ? static_cast<QWidget *>(built.checkboxes.at(address))
                                                             : static_cast<QWidget *>(built.menus.at(address));
        // The expected text is looked up by segment, which is the address with its /dac/1/ prefix
        // cut off.
        const QString expected = dac_tooltips::textFor(address.mid(QStringLiteral("/dac/1/").size()));
        QTest::mouseMove(control, control->rect().center());
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == expected; }))
            << address.toStdString();
        // Moving away and hiding the tip lets the next control's tip be judged on its own.
        QTest::mouseMove(&host, {2, 2});
        QToolTip::hideText();
    }
}

// Against the device: the card starts from the device's registers, a knob turned by hand and a
// switch tapped reach the device, and the pixel count the device measures moves the read-only knob,
// which the hand cannot turn.
TEST_F(DacCardTest, ShowsSendsAndFollowsTheDevicesRegisters)
{
    // Seeded on the device before the card exists and before the link connects, so these values
    // can reach the card only from the device.
    device.setValue("/dac/1/dtg1/y_blank", {240});
    device.setValue("/dac/1/dtg1/dtg1_on", {true});
    device.setValue("/dac/1/dtg1/mode", {0});
    device.setValue("/dac/1/csm/mult_gy", {1.5});
    DacCard *card = placeCard(1);
    connectLink();
    const BoundControls built(card);
    OscRotaryKnob *yBlank = built.knobs.at("/dac/1/dtg1/y_blank");
    // Waits for the first reported register; the rest are read once after that.
    ASSERT_TRUE(waitUntil([&] { return yBlank->value() == 240; }));
    EXPECT_TRUE(built.checkboxes.at("/dac/1/dtg1/dtg1_on")->value());
    EXPECT_EQ(built.menus.at("/dac/1/dtg1/mode")->selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(built.knobs.at("/dac/1/csm/mult_gy")->value(), 1.5);
    // Not seeded above, so 2200 comes from the simulated device's own register.
    EXPECT_EQ(built.knobs.at("/dac/1/dtg2/pixel_cnt")->value(), 2200);

    // A drag to the right turns the register up; the device ends up holding what the knob shows.
    yBlank->setUserDragHold(0);
    QWidget *face = yBlank->knob();
    const QPoint start = face->rect().center();
    // Five 8 px steps, 40 px to the right in all.
    QTest::mousePress(face, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(face, start + QPoint(8 * step, 0));
    QTest::mouseRelease(face, Qt::LeftButton, {}, start + QPoint(40, 0));
    ASSERT_GT(yBlank->value(), 240);
    // A round trip over the network, so the sent value has reached the device before it is read
    // back.
    ASSERT_TRUE(roundTrip(context.network(), registry));
    // Compared as the int the knob shows, the form the device stores.
    EXPECT_EQ(device.value("/dac/1/dtg1/y_blank"), OscArgs{int(yBlank->value())});

    OscCheckbox *fieldFlip = built.checkboxes.at("/dac/1/dtg1/field_flip");
    QTest::mouseClick(fieldFlip, Qt::LeftButton);
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(device.value("/dac/1/dtg1/field_flip"), OscArgs{true});

    // The hand cannot turn the pixel count: nothing changes and nothing goes to the device.
    int pixelCountSends = 0;
    // Counts every message for the pixel counter; the bool adds 0 or 1.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &) {
        pixelCountSends += address == "/dac/1/dtg2/pixel_cnt";
    });
    OscRotaryKnob *pixels = built.knobs.at("/dac/1/dtg2/pixel_cnt");
    QWidget *pixelFace = pixels->knob();
    // A 100 px drag on the disabled knob, far larger than the drag that moved Y Blank.
    QTest::mousePress(pixelFace, Qt::LeftButton, {}, pixelFace->rect().center());
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(pixelFace, pixelFace->rect().center() + QPoint(20 * step, 0));
    QTest::mouseRelease(pixelFace, Qt::LeftButton, {}, pixelFace->rect().center() + QPoint(100, 0));
    ASSERT_TRUE(roundTrip(context.network(), registry));
    EXPECT_EQ(pixels->value(), 2200);
    EXPECT_EQ(pixelCountSends, 0);

    // The device measures a drifting line length; the knob follows every report.
    new DacCounters(device, 20ms); // owned by the device
    // Holds the distinct values seen; three of them show the knob moved with the reports rather
    // than once.
    std::set<double> shown;
    EXPECT_TRUE(waitUntil([&] {
        shown.insert(pixels->value());
        const OscArgs stored = *device.value("/dac/1/dtg2/pixel_cnt");
        // Done when the registry and the knob both match what the device last stored.
        return shown.size() >= 3 && registry.param("/dac/1/dtg2/pixel_cnt")->value == stored
               && pixels->value() == double(stored.value(0).toInt());
    }));
    // Following the device's reports must not echo them back to it.
    EXPECT_EQ(pixelCountSends, 0);
}

TEST_F(DacCardTest, Picture)
{
    host.resize(1200, 400);
    DacCard *card = placeCard(1);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, theme::surface);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    // Renders the card once collapsed and once with the line types open.
    for (bool lineTypes : {false, true}) {
        if (lineTypes)
            QTest::mouseClick(card->lineTypesButton(), Qt::LeftButton);
        renderAt(host, 1); // settles the layouts at this width
        // heightForWidth gives the height the settled layout needs at 1200 px, so the whole card
        // lands in the picture.
        host.resize(1200, host.heightForWidth(1200));
        spin(300ms); // rectangles measured after the frame: for the screenshot only
        EXPECT_TRUE(renderAt(host, 1).save(
            screenshotPath(lineTypes ? QStringLiteral("dac_card_line_types.png") : QStringLiteral("dac_card.png"))));
    }
}
