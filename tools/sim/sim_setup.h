#pragma once
// Everything a simulated device is made of beyond the link: the services that answer their own
// addresses, configured from the command line or by a test.

#include "firmware_service.h"
#include "live_changes.h"
#include "seed_flash.h"

#include <QString>

#include <memory>

#include <chrono>

class NorFlash;
class SimDevice;

struct SimSetup {
    // Each part of the device adds its settings here.
    FirmwareSettings firmware;
    bool defaultParameters = true; // the built-in values a fresh device holds
    bool stateOnSync = true;       // a controller's "/sync" is answered with every stored value
    bool liveChanges = false;      // inputs come and go and change frame rate on their own
    std::chrono::milliseconds liveChangePeriod = kDefaultLiveChangePeriod;
    FlashSettings flash;           // the NOR flash behind fonts, sprites, presets and the 3D LUT
};

// The flash and everything read from it (catalogs, usage, 3D LUT), on the given flash.
void installFlashServices(SimDevice &device, const std::shared_ptr<NorFlash> &flash);

// Adds the device's services to a started or unstarted device, in the order they must see messages.
// Throws FlashFileError when setup.flash names a file that cannot serve as the flash.
void installDeviceServices(SimDevice &device, const SimSetup &setup = {});
