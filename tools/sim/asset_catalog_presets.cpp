/*
 * Answers the controller's preset requests by dispatching on the address to one handler per
 * request. Each handler checks its arguments, works on the flash through PresetSlots and sends one
 * reply. Saving snapshots the device's current values under a path, drawn from the set of
 * addresses the service knows, then encodes them and stores the file. Loading decodes a stored
 * file and sets each value back on the device. The known set starts from the built-in defaults and
 * grows with every received message that has arguments and with every loaded address.
 */
#include "asset_catalog_presets.h"

#include "asset_catalog_preset_data.h"
#include "default_parameters.h"
#include "registry/preset_protocol.h"
#include "sim_device.h"

#include <algorithm>

namespace {

// The string argument at i, or an empty string (which no request accepts).
QString stringArg(const OscArgs &args, qsizetype i)
{
    const QString *s = i < args.size() ? args[i].stringIf() : nullptr;
    return s ? *s : QString();
}

// A trailing slash on the path is dropped, and an address matches when it equals the path or lies
// below it at a slash. So "/send/1" takes "/send/1/shape/pos/x" but not "/send/10/input", while
// the full-system path takes everything.
bool isUnder(const QString &address, const QString &path)
{
    if (path == preset_protocol::kFullSystemPath)
        return true;
    const QString prefix = path.endsWith(u'/') ? path.chopped(1) : path;
    return address == prefix || address.startsWith(prefix + u'/');
}

} // namespace

PresetService::PresetService(SimDevice &device, std::shared_ptr<NorFlash> flash)
    : _device(device), _flash(std::move(flash)), _slots(*_flash)
{
    for (const DefaultParameter &p : defaultParameters())
        _knownAddresses.insert(p.address);
    // The connection is tied to the _connections member, so it is dropped with the service.
    // Messages without arguments, such as queries, are not remembered.
    QObject::connect(&device, &SimDevice::messageReceived, &_connections, [this](const QString &address, const OscArgs &args) {
        if (!args.isEmpty())
            _knownAddresses.insert(address);
    });
}

bool PresetService::handle(const OscMessage &message)
{
    const QString &a = message.address;
    if (a == preset_protocol::kCount)
        _device.reply(preset_protocol::kCount, {_slots.list().size()});
    else if (a == preset_protocol::kInfo)
        _info(message.args);
    else if (a == preset_protocol::kLoad)
        _load(message.args);
    else if (a == preset_protocol::kSave)
        _save(message.args);
    else if (a == preset_protocol::kRename)
        _rename(message.args);
    else if (a == preset_protocol::kDelete)
        _delete(message.args);
    else
        return false;
    return true;
}

void PresetService::_info(const OscArgs &args)
{
    // A missing or non-integer index becomes -1, which falls into the out-of-range reply.
    const qint64 index = !args.isEmpty() && args[0].isInt() ? args[0].toInt() : -1;
    // The index counts stored presets, not slots: with only slots 0 and 5 filled, index 1 answers
    // slot 5.
    const QList<StoredPreset> presets = _slots.list();
    if (index < 0 || index >= presets.size()) {
        _device.reply(preset_protocol::kInfo, {index, -1, QString(), QString(), 0});
        return;
    }
    const StoredPreset &p = presets[index];
    _device.reply(preset_protocol::kInfo, {index, p.slot, p.name, p.path, p.dataBytes});
}

void PresetService::_load(const OscArgs &args)
{
    const QString name = stringArg(args, 0);
    // Every early exit returns through this lambda, so each request gets exactly one reply.
    auto answer = [&](qint64 result) { _device.reply(preset_protocol::kLoad, {name, result}); };
    if (!PresetSlots::fitsName(name))
        return answer(int(PresetStatus::badRequest));
    const auto preset = _slots.find(name);
    if (!preset)
        return answer(int(PresetStatus::notFound));
    const QByteArray data = _slots.data(*preset);
    const auto messages = decodePresetData(data);
    if (!messages)
        return answer(int(PresetStatus::corrupt));
    QStringList loaded;
    for (const OscMessage &m : *messages) {
        // Each stored message is applied as stored, and its address is remembered so that later
        // saves include it.
        _device.setValue(m.address, m.args);
        _knownAddresses.insert(m.address);
        loaded.append(m.address);
    }
    _device.reportStored(loaded); // bundled: a full-system preset holds hundreds of values
    // The reply carries the number of messages applied, for example 3 for a preset of three
    // values.
    answer(messages->size());
}

QList<OscMessage> PresetService::_snapshot(const QString &path) const
{
    QStringList addresses;
    // Only known addresses that currently hold a value are saved.
    for (const QString &address : _knownAddresses) {
        if (isUnder(address, path) && _device.value(address))
            addresses.append(address);
    }
    // Sorting makes the data independent of QSet's iteration order, so saving the same state twice
    // gives the same bytes.
    std::sort(addresses.begin(), addresses.end());
    QList<OscMessage> messages;
    for (const QString &address : addresses)
        messages.append({address, *_device.value(address)});
    return messages;
}

void PresetService::_save(const OscArgs &args)
{
    const QString path = stringArg(args, 0);
    const QString name = stringArg(args, 1);
    auto answer = [&](qint64 result) { _device.reply(preset_protocol::kSave, {path, name, result}); };
    // Besides fitting its field, the path must be absolute.
    if (!PresetSlots::fitsName(name) || !PresetSlots::fitsPath(path) || !path.startsWith(u'/'))
        return answer(int(PresetStatus::badRequest));
    const QByteArray data = encodePresetData(_snapshot(path));
    const QByteArray file = PresetSlots::buildFile(name, path, data);
    // Looked up before storing, so the old slot is still known when the new file lands elsewhere.
    const auto previous = _slots.find(name);
    const auto slot = _slots.slotFor(name, file.size());
    // A missing slot and a failed write both answer noFreeSlot. The old copy is cleared only after
    // the new one is stored, so a failure keeps the old preset.
    if (!slot || !_slots.store(*slot, file))
        return answer(int(PresetStatus::noFreeSlot));
    if (previous && previous->slot != *slot) // grown out of its slot: the old copy goes
        _slots.clear(previous->slot);
    // Answers the size of the encoded data, without the 104-byte header.
    answer(data.size());
}

void PresetService::_rename(const OscArgs &args)
{
    const QString from = stringArg(args, 0);
    const QString to = stringArg(args, 1);
    auto answer = [&](PresetStatus status) { _device.reply(preset_protocol::kRename, {from, to, int(status)}); };
    if (!PresetSlots::fitsName(from) || !PresetSlots::fitsName(to))
        return answer(PresetStatus::badRequest);
    const auto preset = _slots.find(from);
    if (!preset)
        return answer(PresetStatus::notFound);
    // Renaming a preset to its own name succeeds without touching the flash, and is checked before
    // nameTaken so it is not refused.
    if (from == to)
        return answer(PresetStatus::done);
    if (_slots.find(to))
        return answer(PresetStatus::nameTaken);
    // NOR cannot rewrite the header in place: the slot is erased and written again.
    _slots.store(preset->slot, PresetSlots::buildFile(to, preset->path, _slots.data(*preset)));
    answer(PresetStatus::done);
}

void PresetService::_delete(const OscArgs &args)
{
    const QString name = stringArg(args, 0);
    // An unfitting name is never looked up and answers notFound rather than badRequest.
    const auto preset = PresetSlots::fitsName(name) ? _slots.find(name) : std::nullopt;
    if (preset)
        _slots.clear(preset->slot);
    _device.reply(preset_protocol::kDelete, {name, int(preset ? PresetStatus::done : PresetStatus::notFound)});
}
