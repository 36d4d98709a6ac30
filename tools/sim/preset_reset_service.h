#pragma once
// "Reset to defaults" of one card: "/assets/presets/reset" with the card's path returns every
// parameter under that path to what the device started with, and reports each restored value so
// every controller shows it.

#include "sim_service.h"

class SimDevice;

class PresetResetService : public SimService {
public:
    explicit PresetResetService(SimDevice &device) : _device(device) {}
    bool handle(const OscMessage &message) override;

private:
    SimDevice &_device;
};
