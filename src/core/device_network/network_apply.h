#pragma once
// Applying a network configuration to the device: the five settings, then "/network/apply", each
// through the link; what the link accepted is recorded in the registry and dispatched locally, so
// every view of these settings agrees. The form and delvoctl both apply this way.

#include "network_settings.h"

#include "link/osc_value.h"

#include <QList>
#include <QString>

class Network;
class OscRegistry;

namespace network_apply {

inline const QString kNotConnectedNotice = QStringLiteral("Connect to a device to apply network settings");

// The six messages, in the order they are sent. The addresses go too while DHCP is on, so the
// device keeps them for when it is turned off.
QList<OscMessage> messages(const NetworkSettings &settings);

// "Applied network settings (DHCP) - sent 6/6 OSC", or "Applied static network settings - …".
QString summary(bool dhcp, int sent);

// Sends the messages one by one; returns how many the link accepted (0..6).
int send(Network &network, OscRegistry &registry, const NetworkSettings &settings);

} // namespace network_apply
