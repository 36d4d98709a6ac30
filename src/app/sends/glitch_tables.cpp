/*
 * Builds the glitch stage's panel tables from small helpers that turn a label and a leaf into a
 * send_effects control whose address sits under the glitch segment. Each panel function lists its
 * controls, and rows() groups the panels into three card rows. rectCopy() builds its table the
 * same way but under the segment's "gac/" path, calling send_effects::knob directly. Both tables
 * live in function-local statics built on the first call, so every later call returns the same
 * object.
 */
#include "glitch_tables.h"

#include "sends/glitch_protocol.h"

namespace glitch_tables {

namespace {

using send_effects::Control;

// Joins a leaf to the glitch segment, so "stride_offset" becomes kGlitchSegment +
// "/stride_offset".
QString glitch(const char *leaf)
{
    return glitch_protocol::kGlitchSegment + QLatin1Char('/') + QLatin1String(leaf);
}

// Passes min < 0 as the knob's sixth argument, so Stride (-50..50) gets true and FFC Map (0..7)
// gets false. Every knob built here snaps with kSnapFractionOfRange; for Wr Addr, 0.02 of its
// 131070 range is about 2621. The initial value is 0 unless one is given.
Control knob(const char *label, const char *leaf, double min, double max, double initial = 0)
{
    return send_effects::knobControl(send_effects::knob(QString::fromUtf8(label), glitch(leaf), min, max, initial,
                                                        min < 0, kSnapFractionOfRange));
}

Control toggle(const char *label, const char *leaf)
{
    return send_effects::toggleControl(QString::fromUtf8(label), glitch(leaf));
}

// The width goes to menuControl unchanged; each menu below chooses its own.
Control menu(const char *label, const char *leaf, QStringList items, double width)
{
    return send_effects::menuControl(QString::fromUtf8(label), glitch(leaf), std::move(items), width);
}

// Shared by the Y, Cb and Cr buffer-type menus of Memory Control.
const QStringList kBufTypes{"0: Y", "1: Cb", "2: Cr"};

// Each table is a title, a span of the card's 12 columns, a column count for the controls inside,
// and the controls; here eight knobs go into 4 columns.
PanelTable frameBuffer()
{
    return {"Frame Buffer", 5, 4,
            {knob("Stride", "stride_offset", -50, 50), knob("Row Ofs", "row_offset", -500, 500),
             knob("Addr Ofs", "addr_offset", -1000, 1000), knob("FFC Map", "write_ffc_map", 0, 7),
             knob("MFC Buf", "mfc_read_buf", 0, 7), knob("Wr Addr", "write_addr_offset", -65535, 65535),
             knob("Wr Phase", "write_phase", 0, 6), knob("Row Rpt", "row_repeat", 0, 2160)}};
}

// Mask and Clamp start at kMirrorOpen, the only MFC knobs whose initial value is not 0.
PanelTable mfc()
{
    return {"MFC", 7, 5,
            {knob("Valid Lns", "valid_lines", -30, 30), toggle("Mirror X", "mirror_x"), toggle("Mirror Y", "mirror_y"),
             knob("Off X", "mirror_off_x", -8191, 8191), knob("Off Y", "mirror_off_y", -8191, 8191),
             knob("Shear", "shear_x", 0, 15), knob("Line Jump", "line_jump", 0, 31), knob("Line Init", "line_init", 0, 31),
             knob("Mask", "mirror_mask", 0, 8191, glitch_protocol::kMirrorOpen),
             knob("Clamp", "mirror_clamp", 0, 8191, glitch_protocol::kMirrorOpen)}};
}

PanelTable memoryControl()
{
    return {"Memory Control", 6, 4,
            {toggle("No Limits", "addr_limit_disable"), knob("Col Win", "col_window", -1000, 1000),
             menu("Bit Precision", "bit_precision", {"0: 8bpp", "1: 10bpp", "2: 4/5bpp", "3: 12bpp"}, 110),
             menu("Map Mode", "map_mode", {"0: 1D Map", "1: 2D Map"}, 110),
             menu("Buf ID", "buf_id", {"0: In 0", "1: In 1", "2: In 2", "3: In 3", "4: Out 0", "5: Out 1", "6: Out 2", "7: Out 3"},
                  90),
             menu("Y Buf Type", "y_buf_type", kBufTypes, 74), menu("Cb Buf Type", "cb_buf_type", kBufTypes, 78),
             menu("Cr Buf Type", "cr_buf_type", kBufTypes, 78)}};
}

// Hyst starts at kGenlockHysteresisReset. Unlike Fine Mode's items, Skip's items carry no index
// prefix.
PanelTable genlock()
{
    return {"Genlock / Temporal", 6, 4,
            {knob("H Delay", "gen_dlyH", -500, 500), knob("V Delay", "gen_dlyV", -100, 100),
             knob("Hyst", "gen_hyst", 0, 1000, glitch_protocol::kGenlockHysteresisReset),
             menu("Fine Mode", "gen_fine", {"0: Free-run", "1: Frame-sync", "2: Frame-lock"}, 120),
             knob("Frame Dly", "frame_delay", 0, 6), toggle("Freeze", "y_freeze"),
             menu("Skip", "skip_mode", {"Off", "Overwrite", "Skip"}, 120), knob("Skip Count", "skip_count", 0, 255)}};
}

PanelTable planarField()
{
    return {"Planar / Field", 5, 5,
            {toggle("Y Bank", "dmem_y"), toggle("Cb Bank", "dmem_cb"), toggle("Cr Bank", "dmem_cr"),
             toggle("Field Inv", "fid_inv"), knob("Field Force", "fid_force", 0, 3), knob("2SI H", "si2_h", 0, 3),
             toggle("2SI HOff", "si2_hoff"), knob("2SI V", "si2_v", 0, 3), toggle("2SI VOff", "si2_voff")}};
}

PanelTable rollTear()
{
    return {"Roll / Tear", 3, 2,
            {knob("Cap X", "cap_x", 0, 8191), knob("Cap Y", "cap_y", 0, 8191), knob("Wr Dly V", "wr_delay_v", 0, 31),
             knob("Wr Dly H", "wr_delay_h", 0, 255)}};
}

// With a span of 2 and a single column, the two menus stack one above the other.
PanelTable outputMux()
{
    return {"Output Mux", 2, 1,
            {menu("OutMux Mode", "outmux_mode",
                  {"0: Disable", "1: Single 12b", "2: Dual 444", "3: 444 IO.3", "4: 444 DPIO.3", "5: 422 Single",
                   "6: 422 Dual", "7: 422a Single", "8: 422 IO.2"},
                  120),
             menu("OutMux Port", "outmux_port",
                  {"0: 1:1 Single", "1: 1:2 Dual", "2: Interleave 1", "3: Interleave 2", "4: 18b Dual", "5: All from vp"},
                  120)}};
}

// The trailing true sets endsWithBitSwap, so the bit-swap control at bitSwapLeaf() follows Channel
// Swap. Pixel Bus is the only table that sets it.
PanelTable pixelBus()
{
    return {"Pixel Bus", 2, 1,
            {menu("Channel Swap", "channel_swap",
                  {"Normal", "Y/Cb", "Y/Cr", "Cb/Cr", "Bit Swap", "Bit + Y/Cb", "Bit + Y/Cr", "Bit + Cb/Cr"}, 120)},
            true};
}

} // namespace

// The spans in each row add up to the card's 12 columns: 5+7, 6+6 and 5+3+2+2.
const QList<QList<PanelTable>> &rows()
{
    static const QList<QList<PanelTable>> table{
        {frameBuffer(), mfc()},
        {memoryControl(), genlock()},
        {planarField(), rollTear(), outputMux(), pixelBus()},
    };
    return table;
}

// Built like glitch(), but from the bit-swap segment constant instead of a literal leaf.
QString bitSwapLeaf()
{
    return glitch_protocol::kGlitchSegment + QLatin1Char('/') + glitch_protocol::kBitSwapSegment;
}

const PanelTable &rectCopy()
{
    using send_effects::knob;
    using send_effects::knobControl;
    // glitch("gac/") yields kGlitchSegment + "/gac/", so gac("x") gives kGlitchSegment + "/gac/x".
    const auto gac = [](const char *leaf) { return glitch("gac/") + QLatin1String(leaf); };
    // These knobs skip the local helper, so they get no snap fraction. Only Shear In and Shear Out
    // pass the sixth argument (true, after an initial value of 0); the rest keep
    // send_effects::knob's defaults. Twelve controls over 6 columns, spanning the whole card.
    static const PanelTable table{
        "Rect Copy", 12, 6,
        {send_effects::toggleControl("Enable", gac("enable")),
         knobControl(knob("From X", gac("x"), 0, 1912, glitch_protocol::kGacX)),
         knobControl(knob("From Y", gac("y"), 0, 1072, glitch_protocol::kGacY)),
         knobControl(knob("To X", gac("dst_x"), 0, 1912, glitch_protocol::kGacX)),
         knobControl(knob("To Y", gac("dst_y"), 0, 1072, glitch_protocol::kGacY)),
         knobControl(knob("Size", gac("size"), 8, 512, glitch_protocol::kGacSize)),
         knobControl(knob("Grid", gac("grid"), 1, 16, glitch_protocol::kGacGrid)),
         knobControl(knob("Spacing", gac("spacing"), 0, 640)), knobControl(knob("Radial", gac("morph"), 0, 1000)),
         send_effects::toggleControl("Y Only", gac("yonly")),
         knobControl(knob("Shear In", gac("shear_src"), -192, 192, 0, true)),
         knobControl(knob("Shear Out", gac("shear_dst"), -192, 192, 0, true))}};
    return table;
}

} // namespace glitch_tables
