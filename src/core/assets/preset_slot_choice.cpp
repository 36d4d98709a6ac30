/*
 * Lists the candidate slots, then takes their head reads one by one, remembering the first free
 * slot while it looks for a same-named preset.
 */
#include "preset_slot_choice.h"

#include "flash_map.h"
#include "preset_file.h"

PresetSlotChoice::PresetSlotChoice(QString name, qint64 fileBytes)
    : _name(std::move(name)), _needsLargeSlot(fileBytes > flash_map::kSmallPresetBytes)
{
}

QList<int> PresetSlotChoice::candidates() const
{
    QList<int> order;
    for (int slot = _needsLargeSlot ? flash_map::kSmallPresetSlots : 0; slot < flash_map::kPresetSlotCount; ++slot)
        order.append(slot);
    return order;
}

bool PresetSlotChoice::consider(int slot, QByteArrayView head)
{
    if (preset_file::isPreset(head)) {
        if (preset_file::name(head) == _name) {
            _sameName = slot;
            return true;
        }
    } else if (!_firstFree) {
        _firstFree = slot;
    }
    return false;
}
