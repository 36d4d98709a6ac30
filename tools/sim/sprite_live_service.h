#pragma once
// Sprites shown on the sends: the device keeps what each region shows and echoes show, hide and
// move to every controller; "/config/reset" clears every region, restores the default
// parameters and reports each restored value.

#include "sim_service.h"

#include <QHash>

class SimDevice;

class SpriteLiveService : public SimService {
public:
    struct Region {
        int sprite = 0;
        int x = 0;
        int y = 0;
        int scale = 1;
        bool shown = false;
        QByteArray livePalette; // empty: the stored palette
        QHash<int, bool> copper; // palette entry -> cycling
    };

    explicit SpriteLiveService(SimDevice &device) : _device(device) {}
    bool handle(const OscMessage &message) override;

    // The region's state, keyed by send and region number; nullptr when never touched.
    const Region *region(int send, int region) const;

private:
    Region &_region(const OscArgs &args) { return _regions[qMakePair(int(args[0].toInt()), int(args[1].toInt()))]; }

    SimDevice &_device;
    QHash<QPair<int, int>, Region> _regions;
};
