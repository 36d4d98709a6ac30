/*
 * Maps each DAC control's segment to the explanation the card shows when the pointer rests on it.
 * The texts are gathered into one hash on the first lookup: most are written out segment by
 * segment, and the colour-space multiplier texts are generated per channel from one template each.
 * Keys carry no send prefix, so one text serves the same control on every send. textFor strips a
 * trailing row index before looking up, so all sixteen line-type rows share the texts kept under
 * "dtg2/bp" and "dtg2/linetype".
 */
#include "dac_tooltips.h"

#include <QHash>
#include <QRegularExpression>

namespace dac_tooltips {

namespace {

// One channel of the colour-space multiplier: how its key appears in segments, how its name
// appears in the texts, and the register labels its four texts quote.
struct Channel {
    const char *key;   // as the segments spell it
    const char *name;  // as the texts do
    // Inserted into the texts verbatim; nothing here reads them as numbers.
    const char *lowClip, *highClip, *shift, *mult; // register numbers
};
// Keys must match the channel strings dac_tables gives multiplierColumn ("cr", "gy", "cb"); the
// order of this array does not matter, since each entry yields its own four hash keys.
constexpr Channel kChannels[] = {
    {"gy", "G/Y", "0x41", "0x44", "0x47", "0x4A/0x4C"},
    {"cb", "B/Cb", "0x42", "0x45", "0x48", "0x4B/0x4D"},
    {"cr", "R/Cr", "0x43", "0x46", "0x49", "0x4B/0x4E"},
};

// Adds four texts per channel, twelve in all, under exactly the segments multiplierColumn builds:
// for "cb" these are "csm/clip_cb_lo", "csm/clip_cb_hi", "csm/shift_cb" and "csm/mult_cb".
void addMultiplierTexts(QHash<QString, QString> &t)
{
    for (const Channel &c : kChannels) {
        const QString key = QLatin1String(c.key);
        const QString name = QLatin1String(c.name);
        // arg(name, register) fills every %1 with the channel name and %2 with the register label,
        // so each clip or shift text names its channel twice, e.g. "R/Cr" for the "cr" key.
        t.insert("csm/clip_" + key + "_lo",
                 QStringLiteral("%1 low clip (0.0-1.0 → 8-bit %2): code below which the %1 channel is clipped. "
                                "Auto-enables the clip when non-zero.")
                     .arg(name, QLatin1String(c.lowClip)));
        t.insert("csm/clip_" + key + "_hi",
                 QStringLiteral("%1 high clip (0.0-1.0 → 8-bit %2): high-end clip on the %1 channel (level = 1023 - reg). "
                                "Auto-enables when non-zero.")
                     .arg(name, QLatin1String(c.highClip)));
        t.insert("csm/shift_" + key,
                 QStringLiteral("%1 downward shift (0.0-1.0 → 8-bit %2): codes the %1 data is shifted down. "
                                "Auto-enables the shift when non-zero.")
                     .arg(name, QLatin1String(c.shift)));
        // Same template scheme as the clip and shift texts; only the multiplier's text quotes the
        // knob's full 0.0-1.999 range and its unity value.
        t.insert("csm/mult_" + key,
                 QStringLiteral("%1 scaling factor 0.0-1.999 (unity 1.0; 11-bit %2, code = scale/1.999·2047). "
                                "Auto-enables the multiplier when ≠ 1.0.")
                     .arg(name, QLatin1String(c.mult)));
    }
}

// Every key is spelled exactly as the matching segment in dac_tables, without the "/dac/<send>/"
// prefix; a control whose segment has no entry simply gets an empty text. The two line-type
// entries are stored once, without a row index, because lookupKey removes the index before any
// lookup.
QHash<QString, QString> makeTable()
{
    QHash<QString, QString> t{
        // System control
        {"system/ctl/arst_func_n",
         "Active-low software reset: 0 holds functional blocks in reset (I2C values kept), 1 is normal; reissue after a "
         "video format change to resync the timing generator."},
        {"system/ctl/chip_ms",
         "Chip mode select: 0 slave (syncs to incoming video sync signals), 1 master (requests data and generates input "
         "timing; only valid in VESA/DTG mode)."},
        {"system/ctl/chip_pwdn", "Chip power-down: 1 stops the internal clocks and puts the whole chip to sleep, 0 is normal."},
        {"system/ctl/dac_pwdn", "DAC power-down: 1 powers down the three output DACs while the digital core keeps running."},
        {"system/ctl/dll_bypass", "Bypasses the clock-doubling DLL: 1 feeds the input clock straight to the 2x clock domain."},
        {"system/ctl/dll_freq_sel",
         "Sets the DLL 2x clock frequency range: 0 high range (40-80 MHz pixel clock), 1 low range (10-40 MHz)."},
        {"system/ctl/vesa_clk", "VESA clock select: 1 runs the data path at the 1x pixel clock used by VESA/PC formats."},
        {"system/ctl/vesa_colorbars", "VESA test pattern: 1 replaces the input with internally generated colour bars."},
        // Test control
        {"test/digbypass", "DAC test: 1 routes the input data straight to the DACs, bypassing every digital block."},
        {"test/force_off", "DAC test: 1 forces all three DAC outputs off regardless of the video data."},
        {"test/ydelay", "Luma delay (2-bit): delays the Y channel by 0-3 pixel clocks to line it up with chroma."},
        {"test/fastramp", "DAC test: outputs a fast ramp on all three DACs; slowramp wins when both are set."},
        {"test/slowramp", "DAC test: outputs a ramp at the 2x clock rate divided by 64,000; takes priority over fastramp."},
        // Data path
        {"datapath/clk656_on", "Enables the 656 output clock that accompanies the ITU-R BT.656 data port."},
        {"datapath/fsadj", "Full-scale adjust: selects which reference sets the DAC full-scale output current."},
        {"datapath/ifir12_bypass", "Bypasses the first and second interpolation filters (4:2:2 to 4:4:4 chroma upsampling)."},
        {"datapath/ifir35_bypass", "Bypasses the third to fifth interpolation filters (2x oversampling ahead of the DACs)."},
        {"datapath/tristate656", "Puts the 656 output port into high impedance: 1 releases the pins, 0 drives them."},
        {"datapath/dman_cntl",
         "Data manager control: selects input data format (0 30-bit 4:4:4, 1 16-bit RGB, 2 15-bit RGB, 3 20-bit YCbCr "
         "4:2:2, 4 10-bit ITU 4:2:2)."},
        // DAC control
        {"dac/dac1", "Direct 10-bit input value to the G/Y DAC (used when DAC I2C control is enabled)."},
        {"dac/dac2", "Direct 10-bit input value to the B/Cb DAC (used when DAC I2C control is enabled)."},
        {"dac/dac3", "Direct 10-bit input value to the R/Cr DAC (used when DAC I2C control is enabled)."},
        {"dac/i2c_cntl",
         "DAC I2C control: when set, DAC inputs are fixed to the dac_cntl register values instead of normal video."},
        // Colour-space conversion
        {"csc/yoff",
         "CSC offset for the G/Y (DAC channel 1) output, 10-bit signed-magnitude (0x16-17); program 1/4 of the desired "
         "digital offset value."},
        {"csc/cboff",
         "CSC offset for the B/Cb (DAC channel 2) output, 10-bit signed-magnitude (0x17-18); program 1/4 of the desired "
         "digital offset value."},
        {"csc/csc_bypass",
         "Bypasses the color-space converter (0x19 bit 1): 0 = CSC active, 1 = CSC bypassed (default)."},
        {"csc/csc_uof", "CSC underflow/overflow control (0x19 bit 0): 1 clamps converter results to the valid code range."},
        {"csm/csm_of_control", "Multiplier overflow control: 1 saturates scaled codes at full scale instead of wrapping."},
        // DTG1
        {"dtg1/mode",
         "4-bit DTG mode select; picks the output format: 1080P/1080I/720P/generic HDTV, 480I/480P/625I/generic SDTV, or "
         "VESA master/slave."},
        {"dtg1/dtg1_on", "DTG on/off: 0 holds the DTG output at the Y blank value, 1 enables the timing generator."},
        {"dtg1/pass_thru",
         "DTG pass-through: 0 blocks video data during certain line types, 1 passes it through (see DTG Line Types)."},
        {"dtg1/field_flip", "Field flip: 1 swaps the odd and even field identification of interlaced formats."},
        {"dtg1/y_blank", "10-bit Y blanking level: the code the G/Y channel outputs during blanking."},
        {"dtg1/y_sync_lo", "10-bit Y sync low level: the code of the sync tip on the G/Y channel."},
        {"dtg1/y_sync_hi", "10-bit Y sync high level: the code of the positive sync pulse on the G/Y channel."},
        {"dtg1/cbcr_blank", "10-bit CbCr blanking level: the code both chroma channels output during blanking."},
        {"dtg1/cbcr_sync_lo", "10-bit CbCr sync low level: the code of the sync tip on the chroma channels."},
        {"dtg1/cbcr_sync_hi", "10-bit CbCr sync high level: the code of the positive sync pulse on the chroma channels."},
        {"dtg1/spec_a", "8-bit line timing A: width of the negative horizontal sync pulse, in pixel clocks."},
        {"dtg1/spec_b", "8-bit line timing B: time from the end of the negative sync to the end of the positive sync pulse."},
        {"dtg1/spec_c", "8-bit line timing C: width of the broad and equalising pulses of the vertical interval."},
        {"dtg1/spec_d", "9-bit line timing D: time from the horizontal sync edge to the start of active video."},
        {"dtg1/spec_d1", "8-bit line timing D1: the start-of-active-video offset used on half lines of interlaced formats."},
        {"dtg1/spec_e", "9-bit line timing E: length of the front porch before the next horizontal sync."},
        {"dtg1/spec_h", "10-bit line timing H: position of the second sync pulse within a half line."},
        {"dtg1/spec_i", "12-bit line timing I: position of the mid-line serration pulse, in pixel clocks."},
        {"dtg1/spec_k", "11-bit line timing K: length of the broad pulse in the vertical sync interval."},
        {"dtg1/spec_k1", "8-bit line timing K1: the broad-pulse adjustment used on the second field."},
        {"dtg1/spec_g", "12-bit line timing G: position of the half-line point where field-2 sync starts."},
        {"dtg1/total_pixels", "13-bit total pixels per line, active and blanking together, in pixel clocks."},
        {"dtg1/line_cnt",
         "11-bit DTG start line number: sets the starting line number for the DTG when Vsync input or V-bit is asserted."},
        {"dtg1/frame_size", "11-bit generic-mode frame size: total number of lines per frame in generic mode."},
        {"dtg1/field_size",
         "11-bit generic-mode field size: number of lines in field 1 in generic mode (program higher than frame_size for "
         "progressive formats)."},
        {"dtg1/cbar_size", "8-bit colour-bar width: number of pixels in each bar of the internal test pattern."},
        // DTG2
        {"dtg2/ctrl/ip_fmt", "Input format: 0 progressive, 1 interlaced; tells the DTG how to count incoming fields."},
        {"dtg2/ctrl/fid_de", "FID/DE pin function: 0 takes the pin as the field ID input, 1 as a data-enable input."},
        {"dtg2/ctrl/rgb_mode",
         "Output color mode / DAC blanking offset: 0 = YPbPr (Y bottom, Pb/Pr mid-range), 1 = RGB (all channels blank at "
         "bottom range)."},
        {"dtg2/ctrl/emb_timing",
         "Video sync input source: 0 = dedicated HS, VS, FID inputs; 1 = timing embedded in video data via SAV/EAV codes."},
        {"dtg2/ctrl/vsout_pol", "VS_OUT polarity: 0 active-low, 1 active-high vertical sync output."},
        {"dtg2/ctrl/hsout_pol", "HS_OUT polarity: 0 active-low, 1 active-high horizontal sync output."},
        {"dtg2/ctrl/fid_pol", "FID input polarity: 1 inverts the field ID signal before the DTG uses it."},
        {"dtg2/ctrl/vs_pol", "VS input polarity: 0 active-low, 1 active-high vertical sync input."},
        {"dtg2/ctrl/hs_pol", "HS input polarity: 0 active-low, 1 active-high horizontal sync input."},
        {"dtg2/hlength", "Duration of HS_OUT in pixel clocks (10-bit)."},
        {"dtg2/hdly", "Delay from the DTG line start to the HS_OUT leading edge, in pixel clocks (13-bit)."},
        {"dtg2/vlength1", "Duration of VS_OUT during the field-1 vertical blank interval, in lines (10-bit)."},
        {"dtg2/vdly1", "Line number on which VS_OUT is asserted for field 1 (11-bit)."},
        {"dtg2/vlength2",
         "Duration of VS_OUT during the field-2 vertical blank interval of interlaced modes (10-bit); set to 0 for "
         "progressive modes."},
        {"dtg2/vdly2",
         "Line number on which VS_OUT is asserted for field 2 of interlaced modes (11-bit); set to all 1s for progressive "
         "modes."},
        {"dtg2/hs_in_dly", "Delay applied to the HS input before it starts a DTG line, in pixel clocks (13-bit)."},
        {"dtg2/vs_in_dly", "Delay applied to the VS input before it starts a DTG frame, in lines (11-bit)."},
        {"dtg2/pixel_cnt",
         "Read-only: number of 1x-clock rising edges counted between consecutive Hsync input pulses (16-bit)."},
        {"dtg2/ctrl/line_cnt",
         "Read-only: number of Hsync input pulses between consecutive DTG start signals, i.e. over one frame (11-bit)."},
        {"dtg2/bp",
         "Breakpoint line number (11-bit): the DTG outputs this region's line type until the next breakpoint's line number "
         "is reached."},
        {"dtg2/linetype",
         "Selects the line format (4-bit, e.g. ACTIVE_VIDEO, FULL_NTSP, sync codes) that the DTG outputs for this "
         "breakpoint region until the next breakpoint."},
    };
    // Added after the written-out entries; the generated keys (clip, shift and mult) never
    // coincide with "csm/csm_of_control", the only literal key under "csm/", so no entry replaces
    // another.
    addMultiplierTexts(t);
    return t;
}

const QHash<QString, QString> &table()
{
    // Built once, on the first tooltip lookup, and only read afterwards.
    static const QHash<QString, QString> t = makeTable();
    return t;
}

} // namespace

QString lookupKey(const QString &segment)
{
    // Compiled once; matches a slash followed by one or more digits, only at the very end of the
    // segment.
    static const QRegularExpression trailingIndex(QStringLiteral("/\\d+$"));
    QString key = segment;
    // "dtg2/bp/12" becomes "dtg2/bp"; "dac/dac1" is unchanged because its digits follow letters,
    // not a slash; only the last group goes, so "a/1/2" becomes "a/1".
    key.remove(trailingIndex);
    return key;
}

QString textFor(const QString &segment)
{
    // QHash::value returns an empty QString for a key that is not in the table, which is how a
    // control without a text gets no tooltip.
    return table().value(lookupKey(segment));
}

} // namespace dac_tooltips
