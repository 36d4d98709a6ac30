#pragma once
// The device's font queries, answered from the font blob as it is in the flash at that moment,
// so a blob the controller has just written shows at once.
//
// Replies (to the asker, on the request's own address):
//   count          -> [number of fonts]; 0 without a valid blob
//   info  (index)  -> [index, family US variant US sizes], US = 0x1F, sizes comma-separated pixels;
//                     [index, ""] for an index that names no font
//   entry (index)  -> [index, family, variant, file offset, file length]; [index, "", "", -1, 0] for none

#include "sim_service.h"

#include <memory>

class NorFlash;
class SimDevice;

class FontCatalogService : public SimService {
public:
    // The pixel sizes the device renders every font at.
    static constexpr const char *kOfferedSizes = "12,16,20,24,32,48,64";
    static constexpr char kFieldSeparator = '\x1F';

    FontCatalogService(SimDevice &device, std::shared_ptr<const NorFlash> flash);
    bool handle(const OscMessage &message) override;

private:
    SimDevice &_device;
    std::shared_ptr<const NorFlash> _flash;
};
