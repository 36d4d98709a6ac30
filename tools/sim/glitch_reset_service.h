#pragma once
// The glitch stage's own reset: "/send/<n>/glitch/reset" with true returns everything under
// "/send/<n>/glitch" (Rect Copy included) to how the device started, and reports each restored value
// so every controller shows it.

#include "sim_service.h"

class SimDevice;

class GlitchResetService : public SimService {
public:
    explicit GlitchResetService(SimDevice &device) : _device(device) {}
    bool handle(const OscMessage &message) override;

private:
    SimDevice &_device;
};
