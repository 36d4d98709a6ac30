#pragma once
// The posterize of send 1 as the device keeps it: its thresholds ("/send/1/color/poster/th") and
// region styles ("/band") are one value per index, not one per address, so they are kept here by
// the index argument. A full message stores its index and is reported to every controller; a query
// with the index alone is answered for that index; a query without arguments is answered for every
// index. A configuration reset returns them to the defaults (every threshold at the top code, every
// region solid white: what a controller with no interior curve points pushes). The plain posterize
// values ("/enable", "/zebra") live in the device's parameter store.

#include "sim_service.h"

#include "sends/poster_protocol.h"

#include <array>

class SimDevice;

class PosterService : public SimService {
public:
    explicit PosterService(SimDevice &device);
    bool handle(const OscMessage &message) override;

    struct Band {
        int type;
        int colour;
    };
    int threshold(int index) const { return _thresholds[size_t(index)]; }
    Band band(int index) const { return _bands[size_t(index)]; }

private:
    void _reset();
    void _threshold(const OscArgs &args);
    void _band(const OscArgs &args);
    OscArgs _thresholdArgs(int index) const { return {index, _thresholds[size_t(index)]}; }
    OscArgs _bandArgs(int index) const { return {index, _bands[size_t(index)].type, _bands[size_t(index)].colour}; }

    SimDevice &_device;
    std::array<int, poster_protocol::kThresholdCount> _thresholds{};
    std::array<Band, poster_protocol::kRegionCount> _bands{};
};
