// The glitch reset of a send: what goes to the device and in which order, and which values only the
// registry hears. The expected lists are written out from the device's own description of its reset,
// not from our table, so a mistyped leaf or value in the table shows here.

#include "sends/glitch_reset.h"

#include "support/device_link.h"

#include <QMap>

#include <gtest/gtest.h>

// For gtest, found by argument-dependent lookup in the global namespace of OscMessage.
static bool operator==(const OscMessage &a, const OscMessage &b)
{
    return a.address == b.address && a.args == b.args;
}

static void PrintTo(const OscMessage &m, std::ostream *os)
{
    *os << m.address.toStdString() << " " << oscArgsListText(m.args).toStdString();
}

namespace {

QList<OscMessage> stepsFor(const QList<GlitchResetStep> &steps, GlitchResetStep::Target target)
{
    QList<OscMessage> out;
    for (const GlitchResetStep &s : steps) {
        if (s.target == target)
            out << s.message;
    }
    return out;
}

// Every registry-only value of the reset below "/send/2/glitch/".
QMap<QString, OscArgs> expectedRegistryValues()
{
    QMap<QString, OscArgs> out;
    const auto all = [&](const char *leaves, const OscValue &value) {
        for (const QString &leaf : QString::fromLatin1(leaves).split(QStringLiteral(", ")))
            out.insert(QStringLiteral("/send/2/glitch/") + leaf, {value});
    };
    all("channel_swap, bit_swap, stride_offset, frame_delay, row_offset, addr_offset, addr_limit_disable, "
        "write_addr_offset, write_phase, row_repeat, bit_precision, map_mode, y_freeze, c_freeze, valid_lines, "
        "rows_per_frame, col_window, gen_dlyH, gen_dlyV, outmux_port, write_ffc_map, mfc_read_buf, y_buf_type, "
        "even_odd_swap, cbcr_swap, gac_enable, gac_shear_src, gac_shear_dst, mirror_x, mirror_y, mirror_off_x, "
        "mirror_off_y, shear_x, line_jump, line_init, dmem_y, dmem_cb, dmem_cr, fid_inv, fid_force, si2_h, si2_hoff, "
        "si2_v, si2_voff, cap_x, cap_y, wr_delay_v, wr_delay_h, skip_mode, skip_count",
        0);
    all("mirror_mask, mirror_clamp", 8191);
    all("gac_x", 896), all("gac_y", 476), all("gac_size", 128), all("gac_grid", 4);
    all("warp_enable, warp_key_h, warp_key_v, warp_shear_x, warp_shear_y, warp_barrel, warp_lens_x, warp_lens_y, "
        "warp_radius, warp_wobble, warp_breathe, warp_roam, warp_field, warp_famp",
        0);
    all("warp_zoom", 1000), all("warp_speed", 250), all("warp_ffreq", 300);
    all("uc_enable, uc_fx, uc_amp_r, uc_amp_g, uc_amp_b, uc_angle, uc_speed", 0);
    all("uc_amount", 127), all("uc_freq", 100), all("uc_cx", 960), all("uc_cy", 540), all("uc_res", 16);
    all("uc_bias", 1023);
    all("cb_buf_type", 1), all("cr_buf_type", 2), all("outmux_mode", 1), all("buf_id", 4), all("gen_hyst", 32);
    all("gen_fine", 2);
    all("enable", false);
    return out;
}

const QList<OscMessage> kSentToDevice{
    {"/send/2/glitch/reset", {true}},    {"/send/2/glitch/gac_enable", {0}}, {"/poster/enable", {0}},
    {"/send/2/glitch/warp_enable", {0}}, {"/send/2/glitch/uc_enable", {0}},  {"/send/2/glitch/uc_fx", {0}},
};

} // namespace

TEST(GlitchReset, SendsSixMessagesInOrderAndGivesTheRestToTheRegistryOnly)
{
    const QList<GlitchResetStep> steps = glitchResetSteps(QStringLiteral("/send/2"));
    EXPECT_EQ(stepsFor(steps, GlitchResetStep::Target::device), kSentToDevice);
    EXPECT_TRUE(steps.front().message.args.front().isBool()) << "the reset itself is sent as true, not 1";

    const QList<OscMessage> registryOnly = stepsFor(steps, GlitchResetStep::Target::registry);
    QMap<QString, OscArgs> got;
    for (const OscMessage &m : registryOnly) {
        EXPECT_FALSE(got.contains(m.address)) << "given twice: " << m.address.toStdString();
        got.insert(m.address, m.args);
    }
    EXPECT_EQ(got, expectedRegistryValues());
    EXPECT_TRUE(got.value("/send/2/glitch/enable").front().isBool());
    EXPECT_TRUE(got.value("/send/2/glitch/mirror_mask").front().isInt());

    // Each step's device messages go before its values, and after the step before: the mask opens
    // before Rect Copy is switched off, the posterize goes off before the warp values.
    const auto at = [&](GlitchResetStep::Target target, const QString &address) {
        return std::find_if(steps.begin(), steps.end(),
                            [&](const GlitchResetStep &s) { return s.target == target && s.message.address == address; }) -
               steps.begin();
    };
    constexpr auto device = GlitchResetStep::Target::device;
    constexpr auto registry = GlitchResetStep::Target::registry;
    EXPECT_LT(at(registry, "/send/2/glitch/mirror_clamp"), at(device, "/send/2/glitch/gac_enable"));
    EXPECT_LT(at(device, "/send/2/glitch/gac_enable"), at(registry, "/send/2/glitch/gac_x"));
    EXPECT_LT(at(registry, "/send/2/glitch/gac_grid"), at(device, "/poster/enable"));
    EXPECT_LT(at(device, "/send/2/glitch/warp_enable"), at(registry, "/send/2/glitch/warp_zoom"));
    EXPECT_LT(at(registry, "/send/2/glitch/warp_ffreq"), at(device, "/send/2/glitch/uc_enable"));
    EXPECT_LT(at(device, "/send/2/glitch/uc_fx"), at(registry, "/send/2/glitch/uc_bias"));
    EXPECT_EQ(steps.back().message.address, "/send/2/glitch/enable");
}

using GlitchResetLink = DeviceLinkTest;

TEST_F(GlitchResetLink, DeviceHearsOnlyTheSentStepsAndTheRegistryKeepsEveryValue)
{
    std::vector<OscMessage> received;
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address, const OscArgs &args) {
        if (address.contains(QStringLiteral("glitch")) || address.contains(QStringLiteral("poster")))
            received.push_back({address, args});
    });
    connectDevice();
    registry.registerAddress(QStringLiteral("/send/2/glitch/mirror_mask"));
    std::vector<OscArgs> heard;
    registry.registerListener(QStringLiteral("/send/2/glitch/mirror_mask"),
                             OscListener(&heard, "test", [&](const OscArgs &a) { heard.push_back(a); }));

    applyGlitchReset(glitchResetSteps(QStringLiteral("/send/2")), network, registry);

    EXPECT_EQ(heard, std::vector<OscArgs>{{8191}}) << "a view of the address follows at once";
    // Leaves nobody shows are kept too, so a control placed later starts from the reset state.
    ASSERT_TRUE(registry.param(QStringLiteral("/send/2/glitch/uc_bias")));
    EXPECT_EQ(registry.param(QStringLiteral("/send/2/glitch/uc_bias"))->value, OscArgs{1023});
    ASSERT_TRUE(roundTrip(network, registry));
    EXPECT_EQ(QList<OscMessage>(received.begin(), received.end()), kSentToDevice);
}
