/*
 * Builds a starting flash image: a font blob from the embedded TrueType files, a sprite blob from
 * two procedurally drawn sprites, and two presets stored through PresetSlots. seedFlash() erases
 * each blob's region at its flash_map start, writes the blob there and then stores the presets in
 * slots 0 and 1. startFlash() creates the shared flash and, when a path is given, attaches a
 * NorFlashFile to it and loads that file. It seeds only a flash that starts erased, and only when
 * seeding is asked for.
 */
#include "seed_flash.h"

#include "asset_catalog_preset_data.h"
#include "asset_catalog_preset_slots.h"
#include "assets/flash_map.h"
#include "nor_flash.h"
#include "nor_flash_file.h"
#include "seed/seed_font_files.h"
#include "sim_device.h"

#include <QRgb>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

void appendU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void appendU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// A name field: one byte per character, cut to the field and zero-filled.
void appendName(QByteArray &out, const QString &name, qsizetype fieldBytes)
{
    const QByteArray bytes = name.toLatin1().left(fieldBytes);
    // The name is cut to the field and then zero-filled, so a name of exactly fieldBytes
    // characters has no terminating zero.
    out.append(bytes).append(fieldBytes - bytes.size(), '\0');
}

// Pads to a multiple of 4: size 10 gets 2 zeros, size 8 none.
void padTo4(QByteArray &out) { out.append((4 - out.size() % 4) % 4, '\0'); }

// Font blob: 16-byte header, a 40-byte entry per font, then the files, each on a 4-byte boundary.
QByteArray fontBlob()
{
    constexpr qsizetype kHeaderBytes = 16;
    constexpr qsizetype kEntryBytes = 40;
    const auto files = seedFontFiles();
    QByteArray table;
    QByteArray data;
    // Font offsets count from the start of the blob (header plus table), unlike sprite offsets,
    // which are absolute flash addresses.
    const qsizetype dataStart = kHeaderBytes + kEntryBytes * qsizetype(files.size());
    for (const SeedFontFile &f : files) {
        appendName(table, QString::fromLatin1(f.family), 16);
        appendName(table, QString::fromLatin1(f.variant), 16);
        // Each file's offset is taken before it is appended, and each file is padded afterwards,
        // so every offset is a multiple of 4.
        appendU32(table, quint32(dataStart + data.size()));
        appendU32(table, quint32(f.bytes.size()));
        data.append(f.bytes);
        padTo4(data);
    }
    // The header adds up to 16 bytes: 4 for the tag, 2 single bytes, 2 for the count and two
    // 4-byte words, the last being the blob's total size.
    QByteArray blob("DVTF");
    blob.append(char(1)).append(char(0));
    appendU16(blob, quint16(files.size()));
    appendU32(blob, 0);
    appendU32(blob, quint32(dataStart + data.size()));
    return blob + table + data;
}

// Limited-range video level of a full-range 8-bit component, as palette entries hold them.
quint8 limitedRange(int full) { return quint8((full * 219 + 127) / 255 + 16); }

struct SeedSprite {
    QString name;
    int width; // a multiple of 32, as converted sprites are
    int height;
    QList<QRgb> colours; // palette entries 1, 2, ...; entry 0 is transparent
    std::function<int(int x, int y)> index;
};

// limitedRange maps 0 to 16 and 255 to (255 * 219 + 127) / 255 + 16 = 235; here those levels fill
// palette entries, four bytes each.
QByteArray palette(const QList<QRgb> &colours)
{
    QByteArray p(64, '\0');
    // Entry 0 stays zero (transparent) and at most 15 colours fit, because a pixel index has 4
    // bits.
    for (int k = 0; k < colours.size() && k < 15; ++k) {
        char *entry = p.data() + 4 * (k + 1);
        // The bytes are ordered red, a constant 255, blue, green.
        entry[0] = char(limitedRange(qRed(colours[k])));
        entry[1] = char(255);
        entry[2] = char(limitedRange(qBlue(colours[k])));
        entry[3] = char(limitedRange(qGreen(colours[k])));
    }
    return p;
}

QByteArray pixels(const SeedSprite &s)
{
    QByteArray data;
    for (int y = 0; y < s.height; ++y) {
        // Two 4-bit indices per byte, left pixel in the high nibble, so a row takes width / 2
        // bytes: both seed sprites come to 512 bytes.
        for (int x = 0; x < s.width; x += 2)
            data.append(char((s.index(x, y) << 4) | s.index(x + 1, y)));
    }
    return data;
}

// Sprite blob: 12-byte header, a 96-byte entry per sprite, then the pixel data back to back.
QByteArray spriteBlob(const QList<SeedSprite> &sprites)
{
    constexpr qsizetype kHeaderBytes = 12;
    constexpr qsizetype kEntryBytes = 96;
    QByteArray blob("SPRT");
    appendU16(blob, 1);
    appendU16(blob, quint16(sprites.size()));
    appendU32(blob, 0);
    QByteArray data;
    // Sprite pixel offsets are absolute flash addresses, so this blob is only valid at
    // kSpriteBlobStart.
    const qint64 dataStart = flash_map::kSpriteBlobStart + kHeaderBytes + kEntryBytes * sprites.size();
    for (const SeedSprite &s : sprites) {
        const QByteArray p = pixels(s);
        appendName(blob, s.name, 16);
        appendU16(blob, quint16(s.width));
        appendU16(blob, quint16(s.height));
        // Each entry is 16 + 2 + 2 + 4 + 4 + 64 + 4 = 96 bytes, matching kEntryBytes.
        appendU32(blob, quint32(dataStart + data.size()));
        appendU32(blob, quint32(p.size()));
        blob.append(palette(s.colours));
        appendU32(blob, 0);
        data.append(p);
    }
    return blob + data;
}

QList<SeedSprite> seedSprites()
{
    const SeedSprite ring{QStringLiteral("ring"), 32, 32, {qRgb(0xF0, 0xB8, 0x30), qRgb(0xFF, 0xFF, 0xFF)},
                          [](int x, int y) {
                              const double r = std::hypot(x - 15.5, y - 15.5);
                              // Distance from the centre picks the band: beyond 15 transparent, 11
                              // to 15 colour 1, 9 to 11 colour 2, the middle transparent.
                              return r > 15 ? 0 : r > 11 ? 1 : r > 9 ? 2 : 0;
                          }};
    const SeedSprite arrow{QStringLiteral("arrow"), 64, 16, {qRgb(0xFF, 0xF1, 0x76)},
                           [](int x, int y) {
                               // Rows 7 and 8 give 0 and rows 0 and 15 give 7, so the shape is
                               // symmetric about the middle.
                               const int fromMiddle = std::abs(2 * y - 15) / 2;
                               const bool shaft = x < 44 && fromMiddle < 3;
                               // The shaft covers rows 5 to 10; the head is 20 columns wide at the
                               // middle and narrows by 2 per row down to 6 at the edge rows.
                               const bool head = x >= 44 && x - 44 < 20 - 2 * fromMiddle;
                               return shaft || head ? 1 : 0;
                           }};
    return {ring, arrow};
}

struct SeedPreset {
    QString name;
    QString path;
    QList<OscMessage> messages;
};

QList<SeedPreset> seedPresets()
{
    return {
        {QStringLiteral("Studio"), QStringLiteral("/"),
         {{QStringLiteral("/send/1/color/brightness"), {0.5f}},
          {QStringLiteral("/send/1/color/contrast"), {0.55f}},
          {QStringLiteral("/send/1/color/saturation"), {0.6f}},
          {QStringLiteral("/send/2/color/hue"), {0.0f}},
          {QStringLiteral("/output/resolution"), {2}}}},
        {QStringLiteral("Warm send 1"), QStringLiteral("/send/1"),
         {{QStringLiteral("/send/1/color/hue"), {12.0f}},
          {QStringLiteral("/send/1/color/saturation"), {0.7f}}}},
    };
}

} // namespace

void seedFlash(NorFlash &flash)
{
    const QByteArray fonts = fontBlob();
    // Erasing rounds out to whole sectors, so the region is blank before the bits are programmed.
    flash.erase(flash_map::kFontBlobStart, fonts.size());
    flash.write(flash_map::kFontBlobStart, fonts);

    const QByteArray sprites = spriteBlob(seedSprites());
    flash.erase(flash_map::kSpriteBlobStart, sprites.size());
    flash.write(flash_map::kSpriteBlobStart, sprites);

    PresetSlots presetSlots(flash);
    int slot = 0;
    for (const SeedPreset &p : seedPresets())
        presetSlots.store(slot++, PresetSlots::buildFile(p.name, p.path, encodePresetData(p.messages)));
}

std::shared_ptr<NorFlash> startFlash(SimDevice &device, const FlashSettings &settings)
{
    auto flash = std::make_shared<NorFlash>();
    bool erased = true;
    if (!settings.path.isEmpty()) {
        // Parented to the device, so it is destroyed with the device and makes its last save then.
        auto *file = new NorFlashFile(flash, settings.path, NorFlashFile::kDefaultSaveDelay, &device);
        const NorFlashFile::LoadResult loaded = file->load();
        if (loaded == NorFlashFile::LoadResult::failed) {
            const QString error = file->errorString();
            // Deleted before any save can run, so a file that failed to load is never overwritten.
            delete file;
            throw FlashFileError(error);
        }
        erased = loaded == NorFlashFile::LoadResult::missing;
    }
    // Seeding happens after the file is attached, so the seeded image is saved to a file that was
    // missing.
    if (erased && settings.seed)
        seedFlash(*flash);
    return flash;
}
