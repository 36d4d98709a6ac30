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
    _device.reportStored(_device.resetParameters(message.args.front().toString()));
    return true;
}
