/*
 * Assembles a simulated device from its services. The device offers each message to its services
 * in the order they were added and stops at the first that handles it, so the order of the
 * addService calls decides who answers what. The flash-backed services go in last, all sharing the
 * one flash that startFlash returns. Default parameters, state on sync and live changes follow the
 * flags in SimSetup.
 */
#include "sim_setup.h"

#include "asset_catalog_fonts.h"
#include "asset_catalog_presets.h"
#include "asset_catalog_sprites.h"
#include "asset_catalog_usage.h"
#include "default_parameters.h"
#include "diagnostics_service.h"
#include "flash_service.h"
#include "glitch_reset_service.h"
#include "lut3d_service.h"
#include "network_settings_service.h"
#include "poster_service.h"
#include "preset_reset_service.h"
#include "send_only_values_service.h"
#include "sim_device.h"
#include "sprite_live_service.h"
#include "warp_service.h"

void installFlashServices(SimDevice &device, const std::shared_ptr<NorFlash> &flash)
{
    device.addService(std::make_unique<FlashService>(device, flash));
    device.addService(std::make_unique<FontCatalogService>(device, flash));
    device.addService(std::make_unique<SpriteCatalogService>(device, flash));
    device.addService(std::make_unique<PresetService>(device, flash));
    device.addService(std::make_unique<UsageService>(device, flash));
    device.addService(std::make_unique<Lut3dService>(device, flash));
}

void installDeviceServices(SimDevice &device, const SimSetup &setup)
{
    // SpriteLiveService, added next, handles the configuration reset and returns true, so a
    // service placed after it would never see that message.
    device.addService(std::make_unique<PosterService>(device)); // first: it also hears a configuration reset
    device.addService(std::make_unique<SpriteLiveService>(device));
    if (setup.defaultParameters)
        loadDefaultParameters(device);
    device.setReportsStateOnSync(setup.stateOnSync);
    device.addService(std::make_unique<FirmwareService>(device, setup.firmware));
    device.addService(std::make_unique<DiagnosticsService>(device));
    device.addService(std::make_unique<NetworkSettingsService>(device));
    device.addService(std::make_unique<WarpService>(device));
    device.addService(std::make_unique<PresetResetService>(device));
    device.addService(std::make_unique<GlitchResetService>(device));
    device.addService(std::make_unique<SendOnlyValuesService>(device));
    // This is the last addService step, so if it throws, every service added above stays on the
    // device.
    installFlashServices(device, startFlash(device, setup.flash));
    if (setup.liveChanges)
        new LiveChanges(device, setup.liveChangePeriod); // owned by the device
}
