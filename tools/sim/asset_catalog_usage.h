#pragma once
// How full the flash is, region by region: "/assets/usage" is answered with one message per
// region, each [name, used bytes, the region's capacity in bytes], in the order fonts, sprites,
// presets.

#include "sim_service.h"

#include <memory>

class NorFlash;
class SimDevice;

class UsageService : public SimService {
public:
    UsageService(SimDevice &device, std::shared_ptr<NorFlash> flash);
    bool handle(const OscMessage &message) override;

private:
    SimDevice &_device;
    std::shared_ptr<NorFlash> _flash;
};
