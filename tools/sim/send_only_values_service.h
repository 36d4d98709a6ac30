#pragma once
// Values the device takes from the controller without reporting them back: the colour-field cells
// of send 1 (kept as the last complete grid received) and the copper switch of the text regions.

#include "sim_service.h"

class SimDevice;

class SendOnlyValuesService : public SimService {
public:
    explicit SendOnlyValuesService(SimDevice &device) : _device(device) {}
    bool handle(const OscMessage &message) override;

private:
    void _takeCells(const OscArgs &args);

    SimDevice &_device;
};
