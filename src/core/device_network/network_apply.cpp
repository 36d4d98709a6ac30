/*
 * Turns the form's NetworkSettings into the device's setup messages and sends them, recording each
 * one the link accepts in the registry.
 */
#include "network_apply.h"

#include "network_input_filter.h"
#include "network_setup_protocol.h"

#include "link/network.h"
#include "registry/osc_registry.h"

namespace network_apply {

using namespace network_setup_protocol;

QList<OscMessage> messages(const NetworkSettings &settings)
{
    return {
        {kHostname, {network_input::sendable(settings.hostname)}},
        {kDhcp, {settings.dhcp}},
        {kIp, {network_input::sendable(settings.ip)}},
        {kNetmask, {network_input::sendable(settings.netmask)}},
        {kRouter, {network_input::sendable(settings.router)}},
        {kApply, {kApplyValue}},
    };
}

QString summary(bool dhcp, int sent)
{
    // Four accepted messages give " - sent 4/" followed by kApplyMessageCount and " OSC".
    const QString counted = QStringLiteral(" - sent %1/%2 OSC").arg(sent).arg(kApplyMessageCount);
    return (dhcp ? QStringLiteral("Applied network settings (DHCP)") : QStringLiteral("Applied static network settings"))
           + counted;
}

int send(Network &network, OscRegistry &registry, const NetworkSettings &settings)
{
    int sent = 0;
    for (const OscMessage &message : messages(settings)) {
        // A refused message is skipped, not retried, and the rest still go, so the apply message
        // can be sent after a setting failed.
        if (!network.sendOscMessage(message.address, message.args))
            continue;
        ++sent;
        // Registered before local dispatch, so views see the address known when the value arrives.
        registry.registerAddress(message.address);
        registry.dispatchLocal(message.address, message.args);
    }
    return sent;
}

} // namespace network_apply
