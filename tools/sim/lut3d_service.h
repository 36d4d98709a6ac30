#pragma once
// The imported 3D LUT of send 1. "apply" loads the LUT blob the controller wrote at 0xFE0000 and,
// when it is complete, makes it active (the device then bypasses the grade wheels); "enable" 0
// clears it again. The active state lives in the device's memory, not in the flash.
//
// Every address also has a short form under "/lut3d/"; replies go to the address asked.
// Replies and reports:
//   /send/1/color/lut3d/apply        -> [0, name] applied, or [Lut3dStatus, ""] (to the asker)
//   /send/1/color/lut3d/status       -> [active 0/1, name or ""] (to the asker)
//   /send/1/color/lut3d/enable (on)  -> reported to every controller as [active 0/1]; a non-zero
//                                       argument applies the stored blob again; without an
//                                       argument it is a query, answered to the asker

#include "colour/lut3d_protocol.h"
#include "sim_service.h"

#include <QString>

#include <memory>

class NorFlash;
class SimDevice;

enum class Lut3dStatus : int {
    applied = lut3d_protocol::kApplied,
    noBlob = -1,     // no "LUT3" magic or a wrong marker word at 0xFE0000
    incomplete = -2, // a lattice word above 4095: the blob was not fully written
};

// The blob layout and the addresses are the controller's own (colour/lut3d_protocol.h).
class Lut3dService : public SimService {
public:
    Lut3dService(SimDevice &device, std::shared_ptr<const NorFlash> flash);
    bool handle(const OscMessage &message) override;

    bool isActive() const { return _active; }

private:
    Lut3dStatus _apply();

    SimDevice &_device;
    std::shared_ptr<const NorFlash> _flash;
    bool _active = false;
    QString _name;
};
