#include "glitch_reset.h"

#include "glitch_protocol.h"
#include "link/network.h"
#include "registry/osc_registry.h"

namespace {

struct LeafValue {
    const char *leaf; // below "glitch/"
    int value;
};

// The frame-buffer, mirror, memory, genlock, planar and Rect Copy leaves zeroed by the reset; then
// the mirror mask and clamp open fully.
constexpr const char *kZeroedLeaves[] = {
    "channel_swap", "bit_swap", "stride_offset", "frame_delay", "row_offset", "addr_offset", "addr_limit_disable",
    "write_addr_offset", "write_phase", "row_repeat", "bit_precision", "map_mode", "y_freeze", "c_freeze",
    "valid_lines", "rows_per_frame", "col_window", "gen_dlyH", "gen_dlyV", "outmux_port", "write_ffc_map",
    "mfc_read_buf", "y_buf_type", "even_odd_swap", "cbcr_swap", "gac_enable", "gac_shear_src", "gac_shear_dst",
    "mirror_x", "mirror_y", "mirror_off_x", "mirror_off_y", "shear_x", "line_jump", "line_init", "dmem_y", "dmem_cb",
    "dmem_cr", "fid_inv", "fid_force", "si2_h", "si2_hoff", "si2_v", "si2_voff", "cap_x", "cap_y", "wr_delay_v",
    "wr_delay_h", "skip_mode", "skip_count",
};
constexpr LeafValue kMirrorOpenLeaves[] = {{"mirror_mask", glitch_protocol::kMirrorOpen},
                                           {"mirror_clamp", glitch_protocol::kMirrorOpen}};

// Rect Copy's square as the reset names it (the panel itself binds "gac/x" and friends, which the
// device restores and reports on its own).
constexpr LeafValue kRectCopyLeaves[] = {{"gac_x", glitch_protocol::kGacX},
                                         {"gac_y", glitch_protocol::kGacY},
                                         {"gac_size", glitch_protocol::kGacSize},
                                         {"gac_grid", glitch_protocol::kGacGrid}};

// The warp as the glitch stage names it: off, at rest.
constexpr LeafValue kWarpLeaves[] = {
    {"warp_enable", 0}, {"warp_key_h", 0}, {"warp_key_v", 0}, {"warp_shear_x", 0}, {"warp_shear_y", 0},
    {"warp_barrel", 0}, {"warp_lens_x", 0}, {"warp_lens_y", 0}, {"warp_radius", 0}, {"warp_wobble", 0},
    {"warp_breathe", 0}, {"warp_roam", 0}, {"warp_field", 0}, {"warp_famp", 0}, {"warp_zoom", 1000},
    {"warp_speed", 250}, {"warp_ffreq", 300},
};

// The "uc_" settings of the glitch stage: off, the pattern at full amount in the middle of the frame.
constexpr LeafValue kUcLeaves[] = {
    {"uc_enable", 0}, {"uc_fx", 0}, {"uc_amp_r", 0}, {"uc_amp_g", 0}, {"uc_amp_b", 0}, {"uc_angle", 0},
    {"uc_speed", 0}, {"uc_amount", 127}, {"uc_freq", 100}, {"uc_cx", 960}, {"uc_cy", 540}, {"uc_res", 16},
    {"uc_bias", 1023},
};

// Buffer routing and genlock as the device comes up after a reset.
constexpr LeafValue kRoutingLeaves[] = {
    {"cb_buf_type", 1}, {"cr_buf_type", 2}, {"outmux_mode", 1},
    {"buf_id", 4},      {"gen_hyst", glitch_protocol::kGenlockHysteresisReset}, {"gen_fine", 2},
};

QString glitchLeaf(const char *leaf)
{
    return glitch_protocol::kGlitchSegment + QLatin1Char('/') + QLatin1String(leaf);
}

class Steps {
public:
    explicit Steps(const QString &sendPath) : _base(sendPath + QLatin1Char('/')) {}

    void send(const QString &leaf, const OscValue &value) { _add(GlitchResetStep::Target::device, _base + leaf, value); }
    void sendAbsolute(const QString &address, const OscValue &value) { _add(GlitchResetStep::Target::device, address, value); }
    void dispatch(const QString &leaf, const OscValue &value)
    {
        _add(GlitchResetStep::Target::registry, _base + leaf, value);
    }
    template <typename Leaves>
    void dispatchAll(const Leaves &leaves)
    {
        for (const LeafValue &l : leaves)
            dispatch(glitchLeaf(l.leaf), l.value);
    }

    QList<GlitchResetStep> take() { return std::move(_steps); }

private:
    void _add(GlitchResetStep::Target target, const QString &address, const OscValue &value)
    {
        _steps.push_back({target, OscMessage{address, {value}}});
    }

    QString _base;
    QList<GlitchResetStep> _steps;
};

} // namespace

QList<GlitchResetStep> glitchResetSteps(const QString &sendPath)
{
    using namespace glitch_protocol;
    Steps steps(sendPath);
    steps.send(kResetLeaf, true);
    for (const char *leaf : kZeroedLeaves)
        steps.dispatch(glitchLeaf(leaf), 0);
    steps.dispatchAll(kMirrorOpenLeaves);

    steps.send(kGacEnableLeaf, 0);
    steps.dispatchAll(kRectCopyLeaves);

    steps.sendAbsolute(kPosterEnable, 0);
    steps.send(kWarpEnableLeaf, 0);
    steps.dispatchAll(kWarpLeaves);

    steps.send(kUcEnableLeaf, 0);
    steps.send(kUcFxLeaf, 0);
    steps.dispatchAll(kUcLeaves);

    steps.dispatchAll(kRoutingLeaves);
    steps.dispatch(kEnableLeaf, false);
    return steps.take();
}

void applyGlitchReset(const QList<GlitchResetStep> &steps, Network &network, OscRegistry &registry)
{
    for (const GlitchResetStep &step : steps) {
        if (step.target == GlitchResetStep::Target::device) {
            network.sendOscMessage(step.message.address, step.message.args);
        } else {
            registry.registerAddress(step.message.address);
            registry.dispatch(step.message.address, step.message.args);
        }
    }
}
