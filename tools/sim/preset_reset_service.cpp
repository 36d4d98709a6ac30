#include "preset_reset_service.h"

#include "registry/preset_protocol.h"
#include "sim_device.h"

#include <cstdio>

bool PresetResetService::handle(const OscMessage &message)
{
    if (message.address != preset_protocol::kReset)
        return false;
    if (message.args.isEmpty() || !message.args.front().isString()) {
        std::fprintf(stderr, "delvo-sim: %s needs a path, ignored\n", qPrintable(preset_protocol::kReset));
        return true;
    }
    // Views of the card hear that it was reset (a shape canvas then asks for its overlays again),
    // then every value it restored.
    _device.report(preset_protocol::kReset, message.args);
    _device.reportStored(_device.resetParameters(message.args.front().toString()));
    return true;
}
