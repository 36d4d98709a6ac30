#pragma once
// Presets: snapshots of the device's parameters kept in the flash's preset slots, which the
// controller lists, loads, saves, renames and deletes by name.
//
// Replies (to the asker, on the request's own address):
//   count                -> [number of stored presets]
//   info   (index)       -> [index, slot, name, path, data bytes]; an index past the end gives slot -1
//   load   (name)        -> [name, messages applied]       or [name, PresetStatus]
//   save   (path, name)  -> [path, name, data bytes saved] or [path, name, PresetStatus]
//   rename (old, new)    -> [old, new, 0]                  or [old, new, PresetStatus]
//   delete (name)        -> [name, 0]                      or [name, PresetStatus]
// Info lists the stored presets in slot order, so index i is the i-th stored preset.

#include "asset_catalog_preset_slots.h"
#include "sim_service.h"

#include <QObject>
#include <QSet>

#include <memory>

class NorFlash;
class SimDevice;

enum class PresetStatus : int {
    done = 0,
    badRequest = -1, // missing or wrongly typed arguments, an empty or over-long name or path
    notFound = -2,
    noFreeSlot = -3, // including data too large for any slot
    corrupt = -4,    // the stored data does not decode
    nameTaken = -5,  // rename onto the name of another preset
};

class PresetService : public SimService {
public:
    PresetService(SimDevice &device, std::shared_ptr<NorFlash> flash);
    bool handle(const OscMessage &message) override;

private:
    void _info(const OscArgs &args);
    void _load(const OscArgs &args);
    void _save(const OscArgs &args);
    void _rename(const OscArgs &args);
    void _delete(const OscArgs &args);
    QList<OscMessage> _snapshot(const QString &path) const;

    SimDevice &_device;
    std::shared_ptr<NorFlash> _flash;
    PresetSlots _slots;
    // The device's store offers no listing, so the service knows the built-in addresses and
    // remembers every address set since.
    QSet<QString> _knownAddresses;
    QObject _connections;
};
