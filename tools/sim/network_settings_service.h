#pragma once
// The device's own network configuration. "/network/hostname", "/dhcp", "/ip", "/netmask" and
// "/router" with a value are staged, not applied: the device would drop the controller's
// connection if it changed address on every keystroke. "/network/apply" makes the staged values
// the device's settings and reports all five to every controller. Queries answer the settings in
// force. Values of the wrong type, or addresses that are not dotted IPv4, are ignored.

#include "sim_service.h"

#include <QHash>

class SimDevice;

class NetworkSettingsService : public SimService {
public:
    explicit NetworkSettingsService(SimDevice &device);
    bool handle(const OscMessage &message) override;

    static bool isValidHostname(const QString &name);
    static bool isDottedIpv4(const QString &text);

private:
    void _stage(const QString &address, const OscValue &value);
    void _apply();

    SimDevice &_device;
    QHash<QString, OscArgs> _staged;
};
