/*
 * Converts between the three-way Scan choice and the device's two switches, and reads one switch
 * from a device report.
 */
#include "video/scan_format.h"

namespace scan_format {

Scan fromSwitches(bool interlaced, bool composite)
{
    // Composite wins over the interlaced switch, so (false, true) still reads as composite.
    if (composite)
        return Scan::composite;
    return interlaced ? Scan::interlaced : Scan::progressive;
}

Switches switchesOf(Scan scan)
{
    return {scan != Scan::progressive, scan == Scan::composite};
}

std::optional<bool> readSwitch(const OscArgs &args)
{
    // Only the first argument counts, and an empty report gives no reading.
    if (args.isEmpty())
        return std::nullopt;
    const OscValue &value = args.first();
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toDouble() != 0;
    if (!value.isString())
        return std::nullopt;
    const QString text = value.text().toUpper();
    if (text == QLatin1String("T") || text == QLatin1String("TRUE") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("F") || text == QLatin1String("FALSE") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

} // namespace scan_format
