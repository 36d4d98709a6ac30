/*
 * Builds, once, the table of every address the device starts with and its initial value, and loads
 * it into a device. buildTable appends in a fixed order: device and network settings, input and
 * output formats, the analog format, per-send parameters, the return's picture controls, parts
 * only send 1 has, then the effects and DAC defaults from their own builders. The table is a
 * function-local static shared by loadDefaultParameters and by callers needing the built-in
 * addresses, such as the preset service.
 */
#include "default_parameters.h"

#include "adv_defaults.h"
#include "dac_defaults.h"
#include "effects_defaults.h"
#include "sim_device.h"

#include "mixer/mixer_protocol.h"
#include "sends/color_field_settings.h"
#include "sends/poster_protocol.h"
#include "sends/text_protocol.h"

namespace {

// Passed to the effects and DAC builders, so every per-send section covers the same sends.
constexpr int kSendCount = 3;

struct VideoFormat {
    bool connected;
    const char *resolution;
    double framerate;
    int bitDepth;
    const char *colorspace;
    const char *subsampling;
    bool interlaced;
    const char *label;
};

// What the four inputs carry at start; input 4 is unplugged but remembers its last format.
constexpr VideoFormat kInputs[] = {
    {true, "1920x1080", 59.94, 10, "YUV", "4:2:2", false, "Camera A"},
    {true, "1920x1080", 50.0, 8, "YUV", "4:2:2", true, "Camera B"},
    {true, "1280x720", 60.0, 8, "RGB", "4:4:4", false, "Graphics"},
    {false, "720x576", 25.0, 8, "YUV", "4:2:2", true, "Input 4"},
};

// addFormat reads neither interlaced nor label, so the output gets neither leaf.
constexpr VideoFormat kHdmiOutput = {true, "1920x1080", 60.0, 8, "YUV", "4:4:4", false, nullptr};

struct GradeZoneDefault {
    const char *zone;
    double level;
};
constexpr GradeZoneDefault kGradeZones[] = {{"shadows", 0.25}, {"midtones", 0.75}, {"highlights", 1.0}};
constexpr double kGradeBlend = 0.1;
constexpr double kNeutral = 0.5; // picture controls, zone contrast and saturation

struct NumberDefault {
    const char *leaf;
    double value;
};

// Under "/send/<n>/shape/" on every send.
constexpr NumberDefault kShape[] = {
    {"scale/x", 1.0}, {"scale/y", 1.0}, {"pos/x", 0.5}, {"pos/y", 0.5},
    {"crop/left", 0.0}, {"crop/right", 0.0}, {"crop/top", 0.0}, {"crop/bottom", 0.0},
};

// Under "/send/1/shape/": the parts only send 1 has.
constexpr NumberDefault kSend1Shape[] = {
    {"rotation", 180.0},      {"warp/key_h", 0.0},   {"warp/key_v", 0.0},  {"warp/shear_x", 0.0},
    {"warp/shear_y", 0.0},    {"warp/barrel", 0.0},  {"warp/lens_x", 0.0}, {"warp/lens_y", 0.0},
    {"warp/radius", 0.0},     {"warp/famp", 0.0},    {"warp/ffreq", 300.0}, {"warp/speed", 250.0},
    {"warp/wobble", 0.0},     {"warp/breathe", 0.0}, {"warp/roam", 0.0},
};

// One tone curve for luma, then one for each colour channel.
const char *const kCurveChannels[] = {"Y", "R", "G", "B"};

// The DAC colour-space matrix coefficients "<input>2<output>", identity at start.
const char *const kCscPrimaries[] = {"r", "g", "b"};

QString text(const char *s) { return QString::fromLatin1(s); }

// Writes the six format leaves shared by inputs and output; inputs add interlaced and label
// themselves.
void addFormat(std::vector<DefaultParameter> &out, const QString &base, const VideoFormat &f)
{
    out.push_back({base + "/connected", {f.connected}});
    out.push_back({base + "/resolution", {text(f.resolution)}});
    out.push_back({base + "/framerate", {f.framerate}});
    out.push_back({base + "/bit_depth", {f.bitDepth}});
    out.push_back({base + "/colorspace", {text(f.colorspace)}});
    out.push_back({base + "/chroma_subsampling", {text(f.subsampling)}});
}

// The picture knobs, the identity tone curves and the shape of a send or of the return.
void addPictureAndShape(std::vector<DefaultParameter> &out, const QString &base)
{
    for (const char *knob : {"brightness", "contrast", "saturation"})
        out.push_back({base + "/color/" + knob, {kNeutral}});
    out.push_back({base + "/color/hue", {0.0}});
    for (const char *channel : kCurveChannels) // identity curve as a flat x, y list
        out.push_back({base + "/color/lut/" + channel, {0.0, 0.0, 1.0, 1.0}});
    for (const NumberDefault &d : kShape)
        out.push_back({base + "/shape/" + d.leaf, {d.value}});
}

void addGradeZones(std::vector<DefaultParameter> &out, const QString &gradeBase)
{
    for (const GradeZoneDefault &z : kGradeZones) {
        const QString zone = gradeBase + z.zone;
        for (const char *param : {"shift_x", "shift_y", "lift"})
            out.push_back({zone + "/" + param, {0.0}});
        out.push_back({zone + "/contrast", {kNeutral}});
        out.push_back({zone + "/saturation", {kNeutral}});
        out.push_back({zone + "/level", {z.level}});
        out.push_back({zone + "/blend", {kGradeBlend}});
    }
}

std::vector<DefaultParameter> buildTable()
{
    std::vector<DefaultParameter> t;
    t.push_back({"/device/fw_version", {"2.4.1+17"}});
    t.push_back({"/device/led_brightness", {50}});
    t.push_back({"/device/buttons_locked", {false}});

    t.push_back({"/network/hostname", {"delvo"}});
    t.push_back({"/network/dhcp", {true}});
    t.push_back({"/network/ip", {"192.168.2.75"}});
    t.push_back({"/network/netmask", {"255.255.0.0"}});
    t.push_back({"/network/router", {"192.168.2.1"}});

    // Inputs are numbered from 1, so kInputs[0] becomes "/input/1".
    for (int n = 1; n <= int(std::size(kInputs)); ++n) {
        const QString base = QStringLiteral("/input/%1").arg(n);
        const VideoFormat &f = kInputs[n - 1];
        addFormat(t, base, f);
        t.push_back({base + "/interlaced", {f.interlaced}});
        t.push_back({base + "/label", {text(f.label)}});
    }
    addFormat(t, QStringLiteral("/output"), kHdmiOutput);

    t.push_back({"/analog_format/resolution", {"1920x1080"}});
    t.push_back({"/analog_format/framerate", {60.0}});
    t.push_back({"/analog_format/colorspace", {"YUV"}});
    t.push_back({"/analog_format/interlaced", {false}});
    t.push_back({"/analog_format/composite", {false}});
    // Rec. 709 Y'PbPr to R'G'B', row by row: the "YUV" colour space the device starts in.
    t.push_back({"/analog_format/color_matrix", {1.0f, 0.0f, 1.5748f, 1.0f, -0.1873f, -0.4681f, 1.0f, 1.8556f, 0.0f}});
    t.push_back({"/sync_mode", {"locked"}});
    t.push_back({"/dac_genlock", {false}});
    t.push_back({"/return/tbc/enabled", {true}});
    t.push_back({"/return/tbc/source_valid", {true}});
    addAdvDefaults(t);

    for (int n = 1; n <= kSendCount; ++n) {
        const QString send = QStringLiteral("/send/%1").arg(n);
        t.push_back({send + "/input", {n}}); // input n feeds send n
        // Every other send and the return as a layer of this one: off, transparent, no key.
        for (int layer = 1; layer <= mixer_protocol::kLayerSourceCount; ++layer) {
            // A send does not take itself as a layer. Every other source gets the five off-state
            // entries.
            if (layer == n)
                continue;
            using namespace mixer_protocol;
            t.push_back({pipAddress(n, layer, kEnabled), {false}});
            t.push_back({pipAddress(n, layer, kAlpha), {0.0}});
            t.push_back({pipAddress(n, layer, kKeyY), {0}});
            t.push_back({pipAddress(n, layer, kKeyC), {0}});
            t.push_back({pipAddress(n, layer, kBlend), {0}});
        }
        t.push_back({send + "/hdmi_connected", {true}});
        addPictureAndShape(t, send);
        for (int region = 1; region <= text_protocol::kRegions; ++region) {
            const QString base = text_protocol::regionAddress(n, region) + QLatin1Char('/');
            for (const text_protocol::LeafDefault &d : text_protocol::regionDefaults())
                t.push_back({base + d.leaf, d.value});
        }
        const QString csc = QStringLiteral("/dac/%1/csc/").arg(n);
        // Both loops walk the same array, so input == output compares the same pointers and is
        // true only on the diagonal: r2r, g2g and b2b get 1.0, the other six 0.0.
        for (const char *input : kCscPrimaries) {
            for (const char *output : kCscPrimaries)
                t.push_back({csc + input + "2" + output, {input == output ? 1.0 : 0.0}});
        }
    }
    // The return path has its own picture controls, curves, grade zones and shape.
    addPictureAndShape(t, QStringLiteral("/output"));
    addGradeZones(t, QStringLiteral("/output/color/grade/"));
    // Added after the common shape leaves that addPictureAndShape gave send 1.
    for (const NumberDefault &d : kSend1Shape)
        t.push_back({QStringLiteral("/send/1/shape/") + d.leaf, {d.value}});
    t.push_back({"/send/1/shape/warp/field", {0}});
    t.push_back({"/send/1/shape/warp/mesh/size", {0}});
    const QString send1 = QStringLiteral("/send/1/");
    t.push_back({send1 + color_field_settings::kEnableLeaf, {0}});
    t.push_back({send1 + color_field_settings::kBasisLeaf, {0}});
    for (const color_field_settings::Knob &k : color_field_settings::knobs())
        t.push_back({send1 + k.leaf, {k.initial}});
    // Send 1's grade zones use the same levels and blend as the return's.
    addGradeZones(t, QStringLiteral("/send/1/color/grade/"));
    // Posterize is off and its zebra at the controller's defaults; thresholds and region styles are
    // kept per index by the poster service.
    t.push_back({poster_protocol::kEnable, {0}});
    // Zebra is one message with two integer arguments.
    t.push_back({poster_protocol::kZebra, {2, 10}});
    // Effects and DAC entries go last, for the same number of sends.
    addEffectsDefaults(t, kSendCount);
    addDacDefaults(t, kSendCount);
    return t;
}

} // namespace

const std::vector<DefaultParameter> &defaultParameters()
{
    // Built on the first call and kept for the program's life; C++ makes this initialisation
    // thread-safe.
    static const std::vector<DefaultParameter> table = buildTable();
    return table;
}

void loadDefaultParameters(SimDevice &device)
{
    // Every entry in the table is given to the device as a default, in table order.
    for (const DefaultParameter &p : defaultParameters())
        device.setDefaultValue(p.address, p.value);
}
