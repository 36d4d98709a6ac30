// The Color card of a send: its picture knobs are the table's rows, bound below the send's path, and
// the card keeps its height in proportion to its width within its limits.

#include "app/binding/bound_fixture.h"
#include "binding/osc_rotary_knob.h"
#include "colour/send_color.h"

TEST_F(BoundFixture, SendColorPictureKnobsAreTheTablesRowsOnTheSendsPath)
{
    connectLink();
    // The card is placed inside the segment send/2, so each knob's binding address is expected to
    // be /send/2/color/ followed by its table row's leaf.
    auto *card = place(new SendColor(2, context), {QStringLiteral("send/2")});
    // Knobs are keyed by full OSC address so each table row can find its own; if two knobs shared
    // an address, QMap::insert would keep only the last one.
    QMap<QString, OscRotaryKnob *> byAddress;
    for (OscRotaryKnob *knob : card->findChildren<OscRotaryKnob *>())
        byAddress.insert(knob->binding().oscAddress(), knob);
    for (const BoundKnobRow &row : SendColor::pictureKnobs()) {
        OscRotaryKnob *knob = byAddress.value(QStringLiteral("/send/2/color/") + row.leaf);
        // The assertion stops at the first row with no knob, and the streamed leaf names that row
        // in the failure.
        ASSERT_NE(knob, nullptr) << row.leaf.toStdString();
        const RotaryKnobProps &props = knob->knob()->props();
        EXPECT_EQ(props.label, row.label);
        EXPECT_EQ(props.min, row.min);
        EXPECT_EQ(props.max, row.max);
        EXPECT_EQ(props.format, row.format);
        EXPECT_EQ(props.snapConfig.snapPoints, row.snapPoints);
        EXPECT_EQ(props.bipolar, row.bipolar);
    }

    OscRotaryKnob *brightness = byAddress.value(QStringLiteral("/send/2/color/brightness"));
    brightness->setValue(0.7, true, true);
    // The value reaches the simulated device asynchronously, so the check polls until a value
    // arrives.
    EXPECT_TRUE(waitUntil([&] {
        const auto sent = device.value(QStringLiteral("/send/2/color/brightness"));
        // A missing record or an empty argument list counts as not yet sent; otherwise the first
        // argument must be within 1e-6 of 0.7.
        return sent && !sent->isEmpty() && std::abs(sent->first().toDouble() - 0.7) < 1e-6;
    }));
}

TEST_F(BoundFixture, SendColorHeightFollowsWidthWithinItsLimits)
{
    auto *card = place(new SendColor(2, context), {QStringLiteral("send/2")});
    // Each pair is a width and the height the card must settle at, whatever height is asked for:
    // the 300 passed to resize is replaced in every case, and the outer widths 700 and 2000 check
    // the limits.
    for (const auto &[width, height] : {std::pair{700, 400}, {1200, 540}, {2000, 700}}) {
        card->resize(width, 300);
        EXPECT_EQ(card->height(), height) << "at width " << width;
    }
}
