#pragma once
// The device's sprite catalog queries, answered from the sprite blob as it is in the flash now.
//
// Replies (to the asker, on the request's own address):
//   count          -> [number of sprites]; 0 without a valid blob
//   info  (index)  -> [index, name, width, height]; [index, "", 0, 0] for an index that names no sprite
// The live sprite messages (show, move, hide, ...) are parameters and go to the device's store.

#include "sim_service.h"

#include <memory>

class NorFlash;
class SimDevice;

class SpriteCatalogService : public SimService {
public:
    SpriteCatalogService(SimDevice &device, std::shared_ptr<const NorFlash> flash);
    bool handle(const OscMessage &message) override;

private:
    SimDevice &_device;
    std::shared_ptr<const NorFlash> _flash;
};
