// The DAC card's tables against the register map: widths become ranges, the measured counters are
// read-only, and every control finds its explanation (rows of a table share one).

#include "dac/dac_protocol.h"
#include "dac/dac_tables.h"
#include "dac/dac_tooltips.h"

#include <gtest/gtest.h>

#include <set>

using dac_tables::Control;

namespace {

// The list is built once, on the first call, and lives in a static, so the returned pointers stay
// valid for the whole run. The first exact match wins; an unknown segment gives nullptr.
const Control *find(const QString &segment)
{
    static const QList<Control> all = dac_tables::allControls();
    for (const Control &c : all) {
        if (c.segment == segment)
            return &c;
    }
    return nullptr;
}

} // namespace

TEST(DacTables, RegistersRunOverTheirWidthAndOnlyTheCountersAreReadOnly)
{
    // The maximum is 2^bits − 1: 13 bits give 8191 and 16 give 65535. The two line_cnt entries
    // differ: only the one under dtg2/ctrl is read-only.
    const struct {
        const char *segment;
        int bits;
        double max;
        bool readOnly;
    } cases[] = {
        {"dtg1/total_pixels", 13, 8191, false}, {"dtg2/hdly", 13, 8191, false},   {"test/ydelay", 2, 3, false},
        {"dtg1/spec_d", 9, 511, false},         {"dac/dac3", 10, 1023, false},    {"dtg2/pixel_cnt", 16, 65535, true},
        {"dtg2/ctrl/line_cnt", 11, 2047, true}, {"dtg1/line_cnt", 11, 2047, false},
    };
    for (const auto &c : cases) {
        const Control *r = find(c.segment);
        ASSERT_TRUE(r) << c.segment;
        EXPECT_EQ(r->kind, Control::Kind::reg) << c.segment;
        EXPECT_EQ(r->bits, c.bits) << c.segment;
        EXPECT_EQ(r->min, 0) << c.segment;
        EXPECT_EQ(r->max, c.max) << c.segment;
        EXPECT_FALSE(r->bipolar) << c.segment;
        EXPECT_EQ(r->format(), "%.0f") << c.segment;
        EXPECT_EQ(r->readOnly, c.readOnly) << c.segment;
    }
    // Every segment appears once. The read-only set must equal exactly the pixel and line counters
    // named in dac_protocol.
    std::set<QString> readOnly;
    std::set<QString> segments;
    for (const Control &c : dac_tables::allControls()) {
        EXPECT_TRUE(segments.insert(c.segment).second) << "twice: " << c.segment.toStdString();
        if (c.readOnly)
            readOnly.insert(c.segment);
    }
    EXPECT_EQ(readOnly, (std::set<QString>{dac_protocol::kPixelCount, dac_protocol::kLineCount}));
}

TEST(DacTables, KnobsMenusAndTheLineTypeTable)
{
    const struct {
        const char *segment;
        double min, max, initial;
        bool bipolar;
        const char *format;
    } knobs[] = {
        {"csm/mult_gy", 0, 1.999, 1.0, false, "%.2f"},  {"csm/clip_cr_hi", 0, 1, 0, false, "%.2f"},
        {"csm/shift_cb", 0, 1, 0, false, "%.2f"},       {"csc/yoff", -128, 128, 0, true, "%.2f"},
        {"csc/cboff", -128, 128, 0, true, "%.2f"},      {"dtg2/bp/12", 0, 2047, 0, false, "%.0f"},
    };
    for (const auto &k : knobs) {
        const Control *c = find(k.segment);
        ASSERT_TRUE(c) << k.segment;
        EXPECT_EQ(c->kind, Control::Kind::knob) << k.segment;
        EXPECT_EQ(c->min, k.min) << k.segment;
        EXPECT_EQ(c->max, k.max) << k.segment;
        EXPECT_EQ(c->initial, k.initial) << k.segment;
        EXPECT_EQ(c->bipolar, k.bipolar) << k.segment;
        EXPECT_EQ(c->format(), k.format) << k.segment;
    }
    // The type of an initial argument follows the control: a double for a fractional knob, an int
    // for a whole-numbered knob or a menu index, and a bool for a switch.
    EXPECT_EQ(find("csm/mult_cr")->initialArgs(), OscArgs{1.0}) << "floats travel as floats";
    EXPECT_EQ(find("dtg2/bp/3")->initialArgs(), OscArgs{0}) << "whole-numbered knobs as integers";
    EXPECT_EQ(find("dtg1/dtg1_on")->initialArgs(), OscArgs{false}) << "switches as booleans";

    const Control *mode = find("dtg1/mode");
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->kind, Control::Kind::menu);
    // The menu holds ten items and starts at index 6.
    EXPECT_EQ(mode->initial, 6);
    EXPECT_EQ(mode->items.value(6), "VESA master");
    EXPECT_EQ(mode->items.size(), 10);
    EXPECT_EQ(mode->initialArgs(), OscArgs{6});
    EXPECT_EQ(find("datapath/dman_cntl")->items.value(4), "10b YCbCr 4:2:2 (ITU)");

    // Each breakpoint row pairs a "BP i" knob with a LineType menu, and every row shares the same
    // sixteen line-type names.
    for (int i = 0; i < dac_protocol::kLineTypeRows; ++i) {
        const QList<Control> &row = dac_tables::lineTypeRow(i);
        ASSERT_EQ(row.size(), 2);
        EXPECT_EQ(row[0].label, QStringLiteral("BP %1").arg(i));
        EXPECT_EQ(row[0].segment, QStringLiteral("dtg2/bp/%1").arg(i));
        EXPECT_EQ(row[1].label, "LineType");
        EXPECT_EQ(row[1].segment, QStringLiteral("dtg2/linetype/%1").arg(i));
        EXPECT_EQ(row[1].items, dac_tables::lineTypeNames());
    }
    EXPECT_EQ(dac_tables::lineTypeNames().size(), 16);
    EXPECT_EQ(dac_tables::lineTypeNames().first(), "ACTIVE_VIDEO");
    EXPECT_EQ(dac_tables::lineTypeNames().last(), "NEQ_BSP");
}

TEST(DacTooltips, TableRowsShareTheirTableTextAndUnknownSegmentsHaveNone)
{
    // Only a trailing slash followed by digits is removed from the lookup key, so every breakpoint
    // row shares its table's text. "dac1" keeps its digits, and "dtg2/bp/" with no digits stays as
    // it is.
    const QString breakpoint = dac_tooltips::textFor("dtg2/bp");
    ASSERT_FALSE(breakpoint.isEmpty());
    EXPECT_EQ(dac_tooltips::textFor("dtg2/bp/12"), breakpoint);
    EXPECT_EQ(dac_tooltips::textFor("dtg2/bp/0"), breakpoint);
    EXPECT_EQ(dac_tooltips::lookupKey("dtg2/linetype/15"), "dtg2/linetype");
    EXPECT_EQ(dac_tooltips::lookupKey("dac/dac1"), "dac/dac1") << "digits without a slash are part of the name";
    EXPECT_EQ(dac_tooltips::lookupKey("dtg2/bp/"), "dtg2/bp/");
    EXPECT_TRUE(dac_tooltips::textFor("dtg2/nothing_here").isEmpty());
    EXPECT_TRUE(dac_tooltips::textFor("").isEmpty());

    // These exact texts fix the wording of four color-space tooltips.
    EXPECT_EQ(dac_tooltips::textFor("csm/clip_cb_lo"),
              "B/Cb low clip (0.0-1.0 → 8-bit 0x42): code below which the B/Cb channel is clipped. Auto-enables the clip "
              "when non-zero.");
    EXPECT_EQ(dac_tooltips::textFor("csm/mult_cr"),
              "R/Cr scaling factor 0.0-1.999 (unity 1.0; 11-bit 0x4B/0x4E, code = scale/1.999·2047). Auto-enables the "
              "multiplier when ≠ 1.0.");
    EXPECT_EQ(dac_tooltips::textFor("csm/shift_cr"),
              "R/Cr downward shift (0.0-1.0 → 8-bit 0x49): codes the R/Cr data is shifted down. Auto-enables the shift "
              "when non-zero.");
    EXPECT_EQ(dac_tooltips::textFor("csm/clip_gy_hi"),
              "G/Y high clip (0.0-1.0 → 8-bit 0x44): high-end clip on the G/Y channel (level = 1023 - reg). Auto-enables "
              "when non-zero.");

    // Every control in the tables must have a non-empty tooltip.
    for (const Control &c : dac_tables::allControls())
        EXPECT_FALSE(dac_tooltips::textFor(c.segment).isEmpty()) << c.segment.toStdString() << " has no tooltip";
}
