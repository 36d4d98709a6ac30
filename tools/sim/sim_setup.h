#pragma once
// Everything a simulated device is made of beyond the link: the services that answer their own
// addresses, configured from the command line or by a test.

#include <QString>

class SimDevice;

struct SimSetup {
    // Each part of the device adds its settings here.
};

// Adds the device's services to a started or unstarted device, in the order they must see messages.
void installDeviceServices(SimDevice &device, const SimSetup &setup = {});
