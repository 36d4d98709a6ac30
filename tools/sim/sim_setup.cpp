#include "sim_setup.h"

#include "sim_device.h"

void installDeviceServices(SimDevice &device, const SimSetup &setup)
{
    (void)device;
    (void)setup;
}
