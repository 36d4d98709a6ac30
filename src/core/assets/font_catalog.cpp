/*
 * Keeps the device's font list. loadWith wires the count and info listeners once, clears the slots
 * and asks for the count. Each count reply sizes the slot vector and asks for info on every empty
 * slot, and each info reply fills its slot and emits changed. A timer resends the count query
 * until every slot is filled or the link is gone, so lost replies are asked for again.
 */
#include "font_catalog.h"

#include "asset_listing.h"
#include "asset_protocol.h"
#include "link/network.h"
#include "registry/osc_registry.h"

#include <algorithm>

namespace {

constexpr QChar kFieldSeparator = QChar(0x1F);
constexpr qsizetype kMinFields = 3; // family, variant, sizes

QList<int> parseSizes(const QString &field)
{
    QList<int> sizes;
    for (const QString &piece : field.split(u',', Qt::SkipEmptyParts)) {
        const int size = piece.toInt(); // unparseable pieces read 0 and are dropped with the rest
        if (size > 0)
            sizes.append(size);
    }
    return sizes;
}

} // namespace

FontCatalog::FontCatalog(OscRegistry &registry, std::chrono::milliseconds retryInterval) : _registry(registry)
{
    _retryTimer.setInterval(retryInterval);
    connect(&_retryTimer, &QTimer::timeout, this, &FontCatalog::_retry);
}

FontCatalog::~FontCatalog()
{
    // Listeners are registered only by the first loadWith, so a catalog that was never loaded has
    // nothing to remove.
    if (!_wired)
        return;
    _registry.unregisterListener(asset_protocol::kFontCount, OscListener::of(this, &FontCatalog::_onCount));
    _registry.unregisterListener(asset_protocol::kFontInfo, OscListener::of(this, &FontCatalog::_onInfo));
}

FontCatalog &FontCatalog::instance()
{
    static FontCatalog catalog(OscRegistry::instance());
    return catalog;
}

std::optional<FontEntry> FontCatalog::parseInfo(const OscArgs &args)
{
    // The text holds fields joined by the 0x1F separator; for example, index 2 with "Sans", "Bold"
    // and "12,16" gives sizes 12 and 16.
    if (args.size() < 2 || !args[0].isInt() || !args[1].isString())
        return std::nullopt;
    const QStringList fields = args[1].toString().split(kFieldSeparator);
    if (fields.size() < kMinFields)
        return std::nullopt;
    const qint64 index = args[0].toInt();
    // The index is held in 64 bits and checked against the int range before it is narrowed.
    if (index < 0 || index > std::numeric_limits<int>::max())
        return std::nullopt;
    return FontEntry{int(index), fields[0], fields[1], parseSizes(fields[2])};
}

void FontCatalog::loadWith(Network &link)
{
    _link = &link;
    if (!_wired) {
        // Replies are dispatched only to registered addresses.
        _registry.registerAddress(asset_protocol::kFontCount);
        _registry.registerAddress(asset_protocol::kFontInfo);
        _registry.registerListener(asset_protocol::kFontCount, OscListener::of(this, &FontCatalog::_onCount));
        _registry.registerListener(asset_protocol::kFontInfo, OscListener::of(this, &FontCatalog::_onInfo));
        _wired = true;
    }
    // Each reload starts from an unknown count, so isLoaded stays false until a fresh count reply
    // arrives.
    _countKnown = false;
    _count = 0;
    _slots.clear();
    _sendCount();
    _retryTimer.start();
}

bool FontCatalog::isLoaded() const
{
    // With zero slots all_of is true, so a reported count of 0 counts as loaded.
    return _countKnown && std::all_of(_slots.begin(), _slots.end(), [](const auto &slot) { return slot.has_value(); });
}

QList<FontEntry> FontCatalog::entries() const
{
    QList<FontEntry> filled;
    for (const auto &slot : _slots) {
        if (slot)
            filled.append(*slot);
    }
    return filled;
}

QStringList FontCatalog::families() const
{
    QStringList names;
    for (const auto &slot : _slots) {
        if (slot && !names.contains(slot->family))
            names.append(slot->family);
    }
    return names;
}

QList<FontEntry> FontCatalog::variantsOf(const QString &family) const
{
    QList<FontEntry> variants;
    for (const auto &slot : _slots) {
        if (slot && slot->family == family)
            variants.append(*slot);
    }
    return variants;
}

std::optional<FontEntry> FontCatalog::entryByIndex(int index) const
{
    // Gives nothing both for an index out of range and for a slot whose info has not arrived.
    if (index < 0 || size_t(index) >= _slots.size())
        return std::nullopt;
    return _slots[size_t(index)];
}

void FontCatalog::_sendCount()
{
    if (_link && _link->isConnected())
        _link->sendOscMessage(asset_protocol::kFontCount);
}

void FontCatalog::_retry()
{
    // Stops when loaded, or when the link object is destroyed; a link that is alive but
    // disconnected keeps the timer running without sending.
    if (isLoaded() || !_link) {
        _retryTimer.stop();
        return;
    }
    _sendCount();
}

void FontCatalog::_onCount(const OscArgs &args)
{
    if (args.isEmpty() || !args[0].isInt())
        return;
    const qint64 count = args[0].toInt();
    // A count no font blob could hold is garbage: taking it would allocate and ask without end.
    if (count < 0 || count > asset_listing::maxFontCount())
        return;
    _countKnown = true;
    // Slots are reset only when the count changes, so a repeated count keeps the entries already
    // received and asks only for the missing ones.
    if (count != _count || size_t(count) != _slots.size()) {
        _count = count;
        _slots.assign(size_t(count), std::nullopt);
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i] && _link)
            _link->sendOscMessage(asset_protocol::kFontInfo, {qint64(i)});
    }
    // An empty catalog gets no info replies, so changed is emitted here instead.
    if (count == 0)
        emit changed();
}

void FontCatalog::_onInfo(const OscArgs &args)
{
    std::optional<FontEntry> entry = parseInfo(args);
    // Info for an index beyond the current count is dropped.
    if (!entry || size_t(entry->index) >= _slots.size())
        return;
    _slots[size_t(entry->index)] = std::move(*entry);
    emit changed();
}
