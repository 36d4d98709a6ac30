// libFuzzer entry: every input is the sprite region as read back from the device. DelvoError is the
// answer to a bad blob; a crash, a sanitizer report, a hang or a broken invariant is a finding.
// A blob that parses must describe sprites whose data lies inside it, and building those sprites
// again must give a blob that parses back to the same sprites.

#include "fuzz_check.h"

#include "assets/sprite_blob.h"
#include "support/delvo_error.h"

using fuzz::require;

namespace {

// Reads the table entry by entry, as the device flows do, and checks it against what parse gave.
void checkTable(QByteArrayView blob, const QList<SpriteAsset> &sprites)
{
    const auto count = sprite_blob::parseHeader(blob);
    require(count && *count == sprites.size());
    const qint64 tableEnd = sprite_blob::entryAddress(*count) - sprite_blob::kStart;
    for (int i = 0; i < *count; ++i) {
        const qint64 at = sprite_blob::entryAddress(i) - sprite_blob::kStart;
        require(at + sprite_blob::kEntryBytes <= tableEnd && tableEnd <= blob.size());
        const sprite_blob::TableEntry e = sprite_blob::parseEntry(blob.sliced(at, sprite_blob::kEntryBytes), i, *count);
        const qint64 dataAt = e.dataAddress - sprite_blob::kStart;
        require(dataAt >= tableEnd && e.dataLength >= 0 && dataAt + e.dataLength <= blob.size());
        require(e.dataAddress + e.dataLength <= sprite_blob::kRegionEnd);

        const SpriteAsset &s = sprites[i];
        require(s.name() == e.name && s.name().size() <= sprite_format::kMaxNameChars && !s.name().contains(QChar(0)));
        require(s.width() == e.width && s.height() == e.height);
        require(s.palette() == e.palette && s.palette().size() == sprite_format::kPaletteBytes);
        require(s.data() == blob.sliced(dataAt, e.dataLength));
    }
}

qint64 blobBytes(const QList<SpriteAsset> &sprites)
{
    qint64 total = sprite_blob::entryAddress(sprites.size()) - sprite_blob::kStart;
    for (const SpriteAsset &s : sprites)
        total += s.data().size();
    return total;
}

void checkRoundTrip(const QList<SpriteAsset> &sprites)
{
    QByteArray rebuilt;
    try {
        rebuilt = sprite_blob::build(sprites);
    } catch (const DelvoError &) {
        // Entries may share data, so sprites read from a valid blob can add up to more than the region.
        require(blobBytes(sprites) > sprite_blob::kRegionBytes);
        return;
    }
    require(rebuilt.size() == blobBytes(sprites));
    const auto again = sprite_blob::parse(rebuilt);
    require(again && *again == sprites);
    require(sprite_blob::build(*again) == rebuilt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView blob = fuzz::bytes(data, size);
    std::optional<QList<SpriteAsset>> sprites;
    try {
        sprites = sprite_blob::parse(blob);
    } catch (const DelvoError &) {
        return 0;
    }
    if (!sprites) {
        require(!sprite_blob::parseHeader(blob));
        return 0;
    }
    checkTable(blob, *sprites);
    checkRoundTrip(*sprites);
    return 0;
}
