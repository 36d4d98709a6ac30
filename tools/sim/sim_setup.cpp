#include "sim_setup.h"

#include "asset_catalog_fonts.h"
#include "asset_catalog_presets.h"
#include "asset_catalog_sprites.h"
#include "asset_catalog_usage.h"
#include "flash_service.h"
#include "lut3d_service.h"
#include "sim_device.h"

void installDeviceServices(SimDevice &device, const SimSetup &setup)
{
    (void)setup;
    const auto flash = startFlash(device, setup.flash);
    device.addService(std::make_unique<FlashService>(device, flash));
    device.addService(std::make_unique<FontCatalogService>(device, flash));
    device.addService(std::make_unique<SpriteCatalogService>(device, flash));
    device.addService(std::make_unique<PresetService>(device, flash));
    device.addService(std::make_unique<UsageService>(device, flash));
    device.addService(std::make_unique<Lut3dService>(device, flash));
}
