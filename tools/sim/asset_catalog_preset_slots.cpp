/*
 * Reads and writes preset files in the flash's preset slots, whose sizes differ and are asked of
 * the flash map per slot. _read decodes one slot's header and is the only way list, find and
 * slotFor see what is stored. data reads a preset's body using the length _read has already
 * clamped. store erases the whole slot before writing, so a slot is never partly overwritten by a
 * new file.
 */
#include "asset_catalog_preset_slots.h"

#include "asset_catalog_blob_fields.h"
#include "assets/flash_map.h"
#include "nor_flash.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr qint64 kDataLengthOffset = 4;
constexpr qint64 kNameOffset = 8;
constexpr qint64 kPathOffset = 40;

// Copies at most fieldBytes Latin-1 bytes over the header's zero fill. A text that fills the field
// exactly is left without a terminating zero.
void putField(QByteArray &header, qint64 offset, qint64 fieldBytes, const QString &text)
{
    const QByteArray bytes = text.toLatin1().left(fieldBytes);
    std::copy(bytes.begin(), bytes.end(), header.begin() + offset);
}

} // namespace

QByteArray PresetSlots::buildFile(const QString &name, const QString &path, const QByteArray &data)
{
    // The header starts all zero, so the unused tail of the name and path fields stays
    // zero-filled.
    QByteArray file(kHeaderBytes, '\0');
    std::copy_n("PRST", 4, file.begin());
    qToLittleEndian<quint32>(quint32(data.size()), file.data() + kDataLengthOffset);
    putField(file, kNameOffset, kNameBytes, name);
    putField(file, kPathOffset, kPathBytes, path);
    return file + data;
}

std::optional<StoredPreset> PresetSlots::_read(int slot) const
{
    const qint64 slotBytes = flash_map::presetSlotBytes(slot);
    const QByteArrayView header = _flash.view(flash_map::presetSlotStart(slot), kHeaderBytes);
    if (!blob_fields::hasTag(header, 0, "PRST"))
        return std::nullopt;
    // An uploaded file may claim anything here; the slot's size is the limit.
    const qint64 dataBytes = std::min<qint64>(blob_fields::u32(header, kDataLengthOffset), slotBytes - kHeaderBytes);
    return StoredPreset{slot, blob_fields::name(header, kNameOffset, kNameBytes),
                        blob_fields::name(header, kPathOffset, kPathBytes), dataBytes};
}

QList<StoredPreset> PresetSlots::list() const
{
    QList<StoredPreset> presets;
    // The headers are read from flash on every call and nothing is cached, so writes show at once.
    for (int slot = 0; slot < flash_map::kPresetSlotCount; ++slot) {
        if (auto preset = _read(slot))
            presets.append(std::move(*preset));
    }
    return presets;
}

std::optional<StoredPreset> PresetSlots::find(const QString &name) const
{
    // The first slot in slot order holding exactly this name wins, compared case-sensitively.
    for (int slot = 0; slot < flash_map::kPresetSlotCount; ++slot) {
        auto preset = _read(slot);
        if (preset && preset->name == name)
            return preset;
    }
    return std::nullopt;
}

QByteArray PresetSlots::data(const StoredPreset &preset) const
{
    return _flash.view(flash_map::presetSlotStart(preset.slot) + kHeaderBytes, preset.dataBytes).toByteArray();
}

std::optional<int> PresetSlots::slotFor(const QString &name, qint64 fileBytes) const
{
    // Reusing the slot that already holds the name keeps a re-save in place. If the file has
    // outgrown that slot, the search falls through to free slots; the old slot is not among them,
    // because _read still finds its tag.
    const auto same = find(name);
    if (same && fileBytes <= flash_map::presetSlotBytes(same->slot))
        return same->slot;
    for (int slot = 0; slot < flash_map::kPresetSlotCount; ++slot) {
        // A free slot is one without the "PRST" tag. The first free slot large enough is chosen.
        if (fileBytes <= flash_map::presetSlotBytes(slot) && !_read(slot))
            return slot;
    }
    return std::nullopt;
}

bool PresetSlots::store(int slot, const QByteArray &file)
{
    // The size is checked before erasing, so an oversized file leaves the slot's current contents
    // intact.
    if (file.size() > flash_map::presetSlotBytes(slot))
        return false;
    clear(slot);
    return _flash.write(flash_map::presetSlotStart(slot), file) == NorFlash::WriteResult::written;
}

void PresetSlots::clear(int slot)
{
    _flash.erase(flash_map::presetSlotStart(slot), flash_map::presetSlotBytes(slot));
}
