/*
 * Appends the texture and glitch starting values to the defaults table: seven zeroed texture
 * leaves for the output and for each send, then each send's glitch reset values, then send 1's
 * Rect Copy integers.
 */
#include "effects_defaults.h"

#include "sends/glitch_protocol.h"
#include "sends/glitch_reset.h"

namespace {

// Under "<path>/texture/".
const char *const kTextureLeaves[] = {"blur/h/amount", "blur/h/shape", "blur/v/amount", "blur/v/shape",
                                      "sharp/h/amount", "sharp/h/shape", "sharp/v/amount"};

// A leaf under send 1's gac path and the single integer it starts at.
struct IntDefault {
    const char *leaf;
    int value;
};

// Under "/send/1/glitch/gac/": the Rect Copy square copied onto itself, switched off.
constexpr IntDefault kRectCopy[] = {
    {"enable", 0},   {"x", glitch_protocol::kGacX},         {"y", glitch_protocol::kGacY},
    {"dst_x", glitch_protocol::kGacX},                      {"dst_y", glitch_protocol::kGacY},
    {"size", glitch_protocol::kGacSize},                    {"grid", glitch_protocol::kGacGrid},
    {"spacing", 0},  {"morph", 0},                          {"yonly", 0},
    {"shear_src", 0}, {"shear_dst", 0},
};

void addTexture(std::vector<DefaultParameter> &table, const QString &path)
{
    // Each leaf is stored as a single double argument of 0.0.
    for (const char *leaf : kTextureLeaves)
        table.push_back({path + QStringLiteral("/texture/") + QLatin1String(leaf), {0.0}});
}

} // namespace

void addEffectsDefaults(std::vector<DefaultParameter> &table, int sendCount)
{
    addTexture(table, QStringLiteral("/output"));
    for (int n = 1; n <= sendCount; ++n) {
        const QString send = QStringLiteral("/send/%1").arg(n);
        addTexture(table, send);
        // The device starts where its glitch reset leaves it.
        for (const GlitchResetStep &step : glitchResetSteps(send)) {
            // Only reset steps aimed at the registry become defaults; steps with any other target
            // are left out of the table.
            if (step.target == GlitchResetStep::Target::registry)
                table.push_back({step.message.address, step.message.args});
        }
    }
    // Added once, after all sends and regardless of sendCount, so even with no sends the table
    // holds send 1's Rect Copy values.
    for (const IntDefault &d : kRectCopy)
        table.push_back({QStringLiteral("/send/1/glitch/gac/") + QLatin1String(d.leaf), {d.value}});
}
