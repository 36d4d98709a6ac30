/*
 * Handles the glitch stage reset. Any address matching /send/<n>/glitch/reset is claimed whether
 * or not it resets anything. A true first argument makes the device restore the parameters under
 * that send's glitch path and report each value it restored.
 */
#include "glitch_reset_service.h"

#include "sends/glitch_protocol.h"
#include "sim_device.h"

#include <QRegularExpression>

namespace {

// "/send/<n>/glitch/reset": captures the send's path.
const QRegularExpression kResetAddress(QStringLiteral("^(/send/[0-9]+)/") +
                                       QRegularExpression::escape(glitch_protocol::kResetLeaf) + QLatin1Char('$'));

bool isTrue(const OscArgs &args)
{
    if (args.isEmpty())
        return false;
    const OscValue &v = args.first();
    // A bool counts as itself and an int as true when non-zero; any other type counts as false.
    return v.isBool() ? v.toBool() : v.isInt() && v.toInt() != 0;
}

} // namespace

bool GlitchResetService::handle(const OscMessage &message)
{
    const QRegularExpressionMatch match = kResetAddress.match(message.address);
    if (!match.hasMatch())
        return false;
    if (isTrue(message.args)) {
        const QString glitch = match.captured(1) + QLatin1Char('/') + glitch_protocol::kGlitchSegment;
        _device.reportStored(_device.resetParameters(glitch));
    }
    return true;
}
