/*
 * Registers each analog format address and dispatches its default locally only when the registry
 * holds no value for that address.
 */
#include "analog_defaults.h"

#include "registry/osc_registry.h"

void seedAnalogFormatDefaults(OscRegistry &registry)
{
    const std::pair<QString, OscArgs> defaults[] = {
        {QStringLiteral("/analog_format/resolution"), {OscValue(QStringLiteral("1920x1080"))}},
        {QStringLiteral("/analog_format/framerate"), {OscValue(60.0f)}},
        {QStringLiteral("/analog_format/colorspace"), {OscValue(QStringLiteral("YUV"))}},
        {QStringLiteral("/analog_format/interlaced"), {OscValue(false)}},
    };
    for (const auto &[address, value] : defaults) {
        registry.registerAddress(address);
        const OscParam *param = registry.param(address);
        // A missing entry or a value already present leaves the address untouched.
        if (param && param->value.isEmpty())
            registry.dispatchLocal(address, value);
    }
}
