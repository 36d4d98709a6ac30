/*
 * Builds the DAC card's panels from four small factories, one per control kind, each filling only
 * the fields its kind reads and leaving the rest at Control's defaults. Every panel accessor keeps
 * its result in a function-local static, so each table is built once on first use and the returned
 * references stay valid afterwards. allControls joins them into one list in the card's order. The
 * line-type table is generated from dac_protocol's row count and segments, and its menus take
 * their items from lineTypeNames.
 */
#include "dac_tables.h"

#include "dac_protocol.h"

namespace dac_tables {

namespace {

using Kind = Control::Kind;

// A toggle's range is fixed at 0..1 and its start value comes from the bool: "Chip MS" starts at
// 0, while the reset toggle is passed kResetReleased and starts at 1.
Control toggle(const char *label, const char *segment, bool on = false)
{
    Control c;
    c.kind = Kind::toggle;
    c.label = QString::fromUtf8(label);
    c.segment = QString::fromUtf8(segment);
    c.max = 1;
    c.initial = on ? 1 : 0;
    return c;
}

Control reg(const char *label, const char *segment, int bits, bool readOnly = false)
{
    Control c;
    c.kind = Kind::reg;
    c.label = QString::fromUtf8(label);
    c.segment = QString::fromUtf8(segment);
    c.bits = bits;
    // The largest unsigned value that fits in bits: 10 bits give 1023, 16 bits give 65535. min
    // stays at Control's 0, so every register is unipolar.
    c.max = double((1 << bits) - 1);
    c.readOnly = readOnly;
    return c;
}

// segment is taken as a QString, not a C string, so callers can pass built paths such as
// "csm/mult_cr"; it is moved into the control.
Control knob(const char *label, QString segment, double min, double max, int precision, bool bipolar, double initial = 0)
{
    Control c;
    c.kind = Kind::knob;
    c.label = QString::fromUtf8(label);
    c.segment = std::move(segment);
    c.min = min;
    c.max = max;
    c.precision = precision;
    c.bipolar = bipolar;
    c.initial = initial;
    return c;
}

Control menu(const char *label, const char *segment, QStringList items, int initial = 0)
{
    Control c;
    c.kind = Kind::menu;
    c.label = QString::fromUtf8(label);
    c.segment = QString::fromUtf8(segment);
    // Read before items is moved on the next line; five data-manager modes give max 4, and an
    // empty list would give -1.
    c.max = double(items.size() - 1);
    c.items = std::move(items);
    c.initial = initial;
    return c;
}

// The chip as a running device holds it: out of reset, and colour-space conversion bypassed.
constexpr bool kResetReleased = true;
constexpr bool kCscBypassed = true;
// The first timing generator starts as VESA master.
constexpr int kVesaMasterMode = 6;
// The Mult knobs start here, in the middle of their 0..kMultMax range.
constexpr double kUnityMult = 1.0;
constexpr double kMultMax = 1.999;
// Both offset knobs span -128..128 and start at 0.
constexpr double kOffsetRange = 128;

// Eight toggles; only ARST_FUNC_N is passed a start value, so it alone starts on.
Panel systemControl()
{
    return {"System Control",
            {toggle("ARST_FUNC_N", "system/ctl/arst_func_n", kResetReleased), toggle("Chip MS", "system/ctl/chip_ms"),
             toggle("Chip Pwdn", "system/ctl/chip_pwdn"), toggle("DAC Pwdn", "system/ctl/dac_pwdn"),
             toggle("DLL Bypass", "system/ctl/dll_bypass"), toggle("DLL Freq Sel", "system/ctl/dll_freq_sel"),
             toggle("VESA Clk", "system/ctl/vesa_clk"), toggle("VESA Bars", "system/ctl/vesa_colorbars")}};
}

Panel testControl()
{
    // Y Delay is a 2-bit register, so its knob runs 0..3.
    return {"Test Control",
            {toggle("DigBypass", "test/digbypass"), toggle("Force Off", "test/force_off"), reg("Y Delay", "test/ydelay", 2),
             toggle("Fast Ramp", "test/fastramp"), toggle("Slow Ramp", "test/slowramp")}};
}

Panel dataPath()
{
    // The data-manager menu sends the index of the chosen item, so reordering its items changes
    // what each choice sends.
    return {"Data Path",
            {toggle("CLK656 On", "datapath/clk656_on"), toggle("FS Adjust", "datapath/fsadj"),
             toggle("IFIR12 Bypass", "datapath/ifir12_bypass"), toggle("IFIR35 Bypass", "datapath/ifir35_bypass"),
             toggle("Tristate656", "datapath/tristate656"),
             menu("DMAN Mode", "datapath/dman_cntl",
                  {"30b YCbCr/RGB 4:4:4", "16b RGB 4:4:4", "15b RGB 4:4:4", "20b YCbCr 4:2:2", "10b YCbCr 4:2:2 (ITU)"})}};
}

Panel dacControl()
{
    // Three 10-bit registers (0..1023) and the switch that the tooltips say makes the DACs use
    // them.
    return {"DAC Control",
            {reg("DAC1", "dac/dac1", 10), reg("DAC2", "dac/dac2", 10), reg("DAC3", "dac/dac3", 10),
             toggle("I2C Control", "dac/i2c_cntl")}};
}

// For channel "gy" the segments are "csm/clip_gy_lo", "csm/clip_gy_hi", "csm/shift_gy" and
// "csm/mult_gy"; all four show two decimals, the first three start at 0 and Mult at 1.0.
QList<Control> multiplierColumn(const QString &channel)
{
    const QString csm = QStringLiteral("csm/");
    return {knob("Clip Lo", csm + "clip_" + channel + "_lo", 0, 1, 2, false),
            knob("Clip Hi", csm + "clip_" + channel + "_hi", 0, 1, 2, false),
            knob("Shift", csm + "shift_" + channel, 0, 1, 2, false),
            knob("Mult", csm + "mult_" + channel, 0, kMultMax, 2, false, kUnityMult)};
}

ColorSpacePanel makeColorSpaceConversion()
{
    ColorSpacePanel p;
    p.title = QStringLiteral("Color Space Conversion");
    // Listed in wheel-row order, so multiplierColumns[0] is the "cr" column under the R/Pr wheel,
    // [1] "gy" under G/Y and [2] "cb" under B/Pb.
    p.channels = {QStringLiteral("cr"), QStringLiteral("gy"), QStringLiteral("cb")};
    for (int row = 0; row < 3; ++row)
        p.multiplierColumns[row] = multiplierColumn(p.channels[row]);
    p.afterWheels = {knob("Y Off", QStringLiteral("csc/yoff"), -kOffsetRange, kOffsetRange, 2, true),
                     knob("CbCr Off", QStringLiteral("csc/cboff"), -kOffsetRange, kOffsetRange, 2, true),
                     toggle("CSC Bypass", "csc/csc_bypass", kCscBypassed), toggle("CSC UOF", "csc/csc_uof"),
                     toggle("CSM OF Ctrl", "csm/csm_of_control")};
    return p;
}

Panel makeDtg1()
{
    // The Mode menu starts at item 6: counting from 0, "VESA master" is the seventh name, so
    // inserting a name before it would change the start mode.
    return {"DTG1",
            {menu("Mode", "dtg1/mode",
                  {"1080P (SMPTE 274M)", "1080I (SMPTE 274M)", "720P (SMPTE 296M)", "Generic HDTV", "480I (525 interlaced)",
                   "480P (525 progressive)", "VESA master", "VESA slave", "576I (625 interlaced)", "Generic SDTV"},
                  kVesaMasterMode),
             toggle("DTG1 On", "dtg1/dtg1_on"), toggle("Pass Thru", "dtg1/pass_thru"),
             toggle("Field Flip", "dtg1/field_flip"), reg("Y Blank", "dtg1/y_blank", 10),
             reg("Y Sync Lo", "dtg1/y_sync_lo", 10), reg("Y Sync Hi", "dtg1/y_sync_hi", 10),
             reg("CbCr Blank", "dtg1/cbcr_blank", 10), reg("CbCr Sync Lo", "dtg1/cbcr_sync_lo", 10),
             reg("CbCr Sync Hi", "dtg1/cbcr_sync_hi", 10), reg("Spec A", "dtg1/spec_a", 8),
             reg("Spec B", "dtg1/spec_b", 8), reg("Spec C", "dtg1/spec_c", 8), reg("Spec D", "dtg1/spec_d", 9),
             reg("Spec D1", "dtg1/spec_d1", 8), reg("Spec E", "dtg1/spec_e", 9), reg("Spec H", "dtg1/spec_h", 10),
             reg("Spec I", "dtg1/spec_i", 12), reg("Spec K", "dtg1/spec_k", 11), reg("Spec K1", "dtg1/spec_k1", 8),
             reg("Spec G", "dtg1/spec_g", 12), reg("Total Pixels", "dtg1/total_pixels", 13),
             reg("Line Cnt", "dtg1/line_cnt", 11), reg("Frame Size", "dtg1/frame_size", 11),
             reg("Field Size", "dtg1/field_size", 11), reg("CBar Size", "dtg1/cbar_size", 8)}};
}

Panel makeDtg2()
{
    constexpr bool readOnly = true;
    // The last two registers are the read-only counters, at the same segments as dac_protocol's
    // kPixelCount and kLineCount.
    return {"DTG2",
            {toggle("IP Fmt", "dtg2/ctrl/ip_fmt"), toggle("FID DE", "dtg2/ctrl/fid_de"),
             toggle("RGB Mode", "dtg2/ctrl/rgb_mode"), toggle("Emb Timing", "dtg2/ctrl/emb_timing"),
             toggle("VSOut Pol", "dtg2/ctrl/vsout_pol"), toggle("HSOut Pol", "dtg2/ctrl/hsout_pol"),
             toggle("FID Pol", "dtg2/ctrl/fid_pol"), toggle("VS Pol", "dtg2/ctrl/vs_pol"), toggle("HS Pol", "dtg2/ctrl/hs_pol"),
             reg("HLength", "dtg2/hlength", 10), reg("HDly", "dtg2/hdly", 13), reg("VLength1", "dtg2/vlength1", 10),
             reg("VDly1", "dtg2/vdly1", 11), reg("VLength2", "dtg2/vlength2", 10), reg("VDly2", "dtg2/vdly2", 11),
             reg("HS In Dly", "dtg2/hs_in_dly", 13), reg("VS In Dly", "dtg2/vs_in_dly", 11),
             reg("Pixel Cnt", "dtg2/pixel_cnt", 16, readOnly), reg("Line Cnt", "dtg2/ctrl/line_cnt", 11, readOnly)}};
}

QList<QList<Control>> makeLineTypeRows()
{
    namespace p = dac_protocol;
    QList<QList<Control>> rows;
    for (int i = 0; i < p::kLineTypeRows; ++i) {
        // A knob rather than a reg so the segment can be a built QString; 11 breakpoint bits give
        // 0..2047, and precision 0 makes it whole-numbered, so it is sent as an integer.
        Control bp = knob("", p::lineTypeRow(p::kBreakpoint, i), 0, double((1 << p::kBreakpointBits) - 1), 0, false);
        // Set after construction because the factories take a fixed C string; row 3 is labelled
        // "BP 3".
        bp.label = QStringLiteral("BP %1").arg(i);
        Control type = menu("LineType", "", lineTypeNames());
        // Assigned after construction for the same reason; row 12 lands at "dtg2/linetype/12",
        // next to its breakpoint at "dtg2/bp/12".
        type.segment = p::lineTypeRow(p::kLineType, i);
        rows.append({bp, type});
    }
    return rows;
}

} // namespace

// A toggle sends a boolean, a register, menu or whole-numbered knob an integer, and only a knob
// with decimals a float: Mult sends 1.0, a breakpoint sends the integer 0.
OscArgs Control::initialArgs() const
{
    if (kind == Kind::toggle)
        return {initial != 0};
    // int() truncates, but every integer control is given a whole-number initial value in these
    // tables, so nothing is lost.
    if (integer())
        return {int(initial)};
    return {initial};
}

const QList<Panel> &firstRow()
{
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const QList<Panel> panels{systemControl(), testControl(), dataPath(), dacControl()};
    return panels;
}

const ColorSpacePanel &colorSpaceConversion()
{
    static const ColorSpacePanel panel = makeColorSpaceConversion();
    return panel;
}

const Panel &dtg1()
{
    static const Panel panel = makeDtg1();
    return panel;
}

const Panel &dtg2()
{
    static const Panel panel = makeDtg2();
    return panel;
}

const QStringList &lineTypeNames()
{
    static const QStringList names{"ACTIVE_VIDEO", "FULL_NTSP", "FULL_BTSP",  "NTSP_NTSP", "BTSP_BTSP", "NTSP_BTSP",
                                   "BTSP_NTSP",    "ACTIVE_NEQ", "NSP_ACTIVE", "FULL_NSP",  "FULL_BSP",  "FULL_NEQ",
                                   "NEQ_NEQ",      "BSP_BSP",   "BSP_NEQ",    "NEQ_BSP"};
    return names;
}

// row must lie in 0..kLineTypeRows - 1; the rows are built together on the first call.
const QList<Control> &lineTypeRow(int row)
{
    static const QList<QList<Control>> rows = makeLineTypeRows();
    return rows.at(row);
}

// Returns a fresh copy in the card's order: first row, the three multiplier columns in wheel
// order, the controls after the wheels, DTG1, DTG2, then the 16 line-type rows, two controls each.
QList<Control> allControls()
{
    QList<Control> all;
    for (const Panel &panel : firstRow())
        all += panel.controls;
    const ColorSpacePanel &csc = colorSpaceConversion();
    for (const QList<Control> &column : csc.multiplierColumns)
        all += column;
    all += csc.afterWheels;
    all += dtg1().controls;
    all += dtg2().controls;
    for (int row = 0; row < dac_protocol::kLineTypeRows; ++row)
        all += lineTypeRow(row);
    return all;
}

} // namespace dac_tables
