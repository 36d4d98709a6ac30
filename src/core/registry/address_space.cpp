/*
 * Holds the table of OSC address branches and classifies addresses against it. contains decides by
 * the kind of prefix a branch has; topLevelBranchOf takes the first non-nested match in table
 * order, and isSetting builds on that match.
 */
#include "registry/address_space.h"

namespace address_space {

const std::vector<Branch> &branches()
{
    using D = Direction;
    // Order matters to topLevelBranchOf, which returns the first match; the prefix rules keep
    // /sync from claiming /sync_mode and /dac/ from claiming /dac_genlock.
    static const std::vector<Branch> table{
        {"/sync", D::both, "link handshake and keep-alive", true},
        {"/ack", D::both, "the device's answer to a handshake", true},
        {"/send/", D::both, "everything of one send: geometry, shape and warp, text, sprites, colour field, grade, LUT, "
                            "poster, texture, glitch, input source, layer opacities"},
        {"/dac/", D::both, "the video DAC registers of one send"},
        {"/output/", D::both, "the return path and HDMI output: format, grade, shape and texture of the return"},
        {"/return/tbc/", D::both, "the return's time-base corrector"},
        {"/input/", D::both, "the input sources: labels, connection state and formats"},
        {"/analog_format/", D::both, "the analog send/return format and its colour matrix"},
        {"/adv/", D::both, "the analog decoder: anti-alias filter, gain, DE window, clock phase, sync slicing, offsets"},
        {"/sync_mode", D::both, "where the return takes its sync from"},
        {"/dac_genlock", D::both, "whether the sends are genlocked to the return"},
        {"/lut3d/", D::both, "3D LUT upload and control", true},
        {"/csc/", D::both, "colour-space conversion coefficients below a base address", false, true},
        {"/assets/fonts/", D::both, "flash fonts and their catalog", true},
        {"/assets/sprites/", D::both, "flash sprites and their catalog", true},
        {"/assets/presets/", D::both, "flash presets and their catalog", true},
        {"/assets/usage", D::both, "how much of each flash region is used", true},
        {"/config/reset", D::both, "reset of the device configuration"},
        {"/firmware/", D::both, "firmware upgrade and its acknowledgements", true},
        {"/error", D::received, "a firmware error the device reports without the firmware prefix"},
        {"/device/", D::both, "device information and front panel"},
        {"/network/", D::sent, "the device's network settings"},
    };
    return table;
}

bool contains(const Branch &branch, const QString &address)
{
    // A nested branch matches anywhere in the address, e.g. /csc/ inside /send/1/csc/0.
    if (branch.nested)
        return address.contains(branch.prefix);
    // A prefix ending in / needs something after it: /send/ matches /send/1/x but not /send/
    // itself.
    if (branch.prefix.endsWith(QLatin1Char('/')))
        return address.startsWith(branch.prefix) && address.size() > branch.prefix.size();
    // Otherwise the whole address or a path below it: /sync matches /sync and /sync/x but not
    // /sync_mode.
    return address == branch.prefix || address.startsWith(branch.prefix + QLatin1Char('/'));
}

const Branch *topLevelBranchOf(const QString &address)
{
    // Nested branches are skipped, so /send/1/csc/0 resolves to /send/.
    for (const Branch &branch : branches())
        if (!branch.nested && contains(branch, address))
            return &branch;
    return nullptr;
}

bool isSetting(const QString &address)
{
    const Branch *branch = topLevelBranchOf(address);
    // A setting goes both ways, is not on demand, and is neither the config reset nor a device
    // address; /error is received only and /network/ is sent only, so neither counts.
    return branch && branch->direction == Direction::both && !branch->onDemand
           && branch->prefix != QLatin1String("/config/reset") && branch->prefix != QLatin1String("/device/");
}

} // namespace address_space
