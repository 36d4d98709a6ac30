// The sprite store against the simulated device over loopback: catalog and fetch of what the flash
// holds, rewrites that the device verifies, palettes, and tables that point where they must not.

#include "assets/sprite_blob.h"
#include "assets/sprite_store.h"
#include "support/delvo_error.h"
#include "support/sprite_device.h"

#include <QRandomGenerator>

namespace {

SpriteAsset sprite(const QString &name, int width, int height, char fill)
{
    QByteArray palette(64, '\0');
    palette[4] = 100;
    palette[5] = char(255);
    return SpriteAsset(name, width, height, palette, QByteArray(sprite_format::rowBytes(width) * height, fill));
}

} // namespace

class SpriteStoreTest : public SpriteDeviceTest {};

TEST_F(SpriteStoreTest, ReadsTheSeededSprites)
{
    seedFlash(*flash);
    SpriteStore store(nor());
    const QList<SpriteCatalogRecord> expected{{"ring", 32, 32, 512}, {"arrow", 64, 16, 512}};
    EXPECT_EQ(runTask(store.catalog()), expected);

    const QList<SpriteAsset> sprites = runTask(store.fetch());
    ASSERT_EQ(sprites.size(), 2);
    EXPECT_EQ(sprites[0].palette(), flashBytes(0x800028, 64));
    EXPECT_EQ(sprites[1].palette(), flashBytes(0x800088, 64));
    EXPECT_EQ(sprites[0].data(), flashBytes(0x8000CC, 512));
    EXPECT_EQ(sprites[1].data(), flashBytes(0x8002CC, 512));
    EXPECT_EQ(runTask(store.fetchPalette(1)), flashBytes(0x800088, 64));
    EXPECT_EQ(runTask(store.fetchPalette(2)), std::nullopt);
    EXPECT_EQ(runTask(store.fetchPalette(-1)), std::nullopt);
}

TEST_F(SpriteStoreTest, MissingBlobReadsAsNoSprites)
{
    SpriteStore store(nor()); // an erased flash: 0xFF where the header would be
    EXPECT_TRUE(runTask(store.catalog()).isEmpty());
    EXPECT_TRUE(runTask(store.fetch()).isEmpty());
    EXPECT_EQ(runTask(store.fetchPalette(0)), std::nullopt);
}

TEST_F(SpriteStoreTest, PushRewritesTheWholeBlobAndSavePaletteKeepsTheRest)
{
    SpriteStore store(nor());
    const QList<SpriteAsset> sprites{sprite("one", 64, 10, 0x11), sprite("two", 32, 4, 0x22)};
    QList<double> progress;
    runTask(store.push(sprites, [&](double f) { progress << f; }));
    EXPECT_EQ(flashBytes(0x800000, 588), sprite_blob::build(sprites));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(runTask(store.fetch()), sprites);

    QByteArray palette(64, '\x33');
    runTask(store.savePalette(1, palette));
    EXPECT_EQ(runTask(store.fetchPalette(1)), palette);
    EXPECT_EQ(runTask(store.fetch()), (QList<SpriteAsset>{sprites[0], sprites[1].withPalette(palette)}));

    // An index out of range changes nothing and writes nothing.
    int writes = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { writes += address.endsWith("/write"); });
    runTask(store.savePalette(2, QByteArray(64, '\x44')));
    EXPECT_EQ(writes, 0);
    // A short palette cannot be stored.
    EXPECT_THROW(runTask(store.savePalette(0, QByteArray(10, '\0'))), DelvoError);
}

TEST_F(SpriteStoreTest, TableClaimingHugeDataFailsBeforeReadingIt)
{
    QByteArray blob = sprite_blob::build({sprite("huge", 32, 1, 0x11)});
    blob.replace(12 + 24, 4, QByteArray("\xFF\xFF\xFF\xFF", 4)); // 4 GB of pixel data
    putSpriteBlob(blob);
    int reads = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { reads += address.endsWith("/read"); });
    try {
        runTask(SpriteStore(nor()).fetch());
        FAIL() << "fetched";
    } catch (const DelvoError &e) {
        EXPECT_EQ(e.message(), "sprite 0 claims 4294967295 bytes at 0x80006c, outside the sprite region (0x80006c to 0xc80000)");
    }
    EXPECT_EQ(reads, 2) << "the header and the entry, never the data";

    blob.replace(6, 2, QByteArray("\xFF\xFF", 2)); // 65535 entries
    putSpriteBlob(blob);
    EXPECT_THROW(runTask(SpriteStore(nor()).catalog()), DelvoError);
}

// Each entry fits the sprite region on its own, but together they claim more than it holds: the
// table is refused once read, before a byte of pixel data is asked for (a hostile table of many
// such entries would otherwise have megabytes read over the network).
TEST_F(SpriteStoreTest, EntriesThatTogetherOverfillTheRegionFailBeforeAnyPixelRead)
{
    QByteArray blob = sprite_blob::build({sprite("a", 32, 1, 0x11), sprite("b", 32, 1, 0x22), sprite("c", 32, 1, 0x33)});
    for (int i = 0; i < 3; ++i)
        blob.replace(12 + 96 * i + 20, 8, QByteArray::fromHex("2c01800000002000")); // 2 MiB each at the table's end
    putSpriteBlob(blob);
    int reads = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { reads += address.endsWith("/read"); });
    const QString refusal = "sprite table claims 6291456 bytes of pixel data by sprite 2; the sprite region holds 4718292 after the table";
    try {
        runTask(SpriteStore(nor()).catalog());
        FAIL() << "listed";
    } catch (const DelvoError &e) {
        EXPECT_EQ(e.message(), refusal);
    }
    ASSERT_EQ(reads, 4) << "the header and three entries";
    try {
        runTask(SpriteStore(nor()).fetch());
        FAIL() << "fetched";
    } catch (const DelvoError &e) {
        EXPECT_EQ(e.message(), refusal);
    }
    EXPECT_EQ(reads, 8) << "again the header and the entries, never the data";
}

TEST_F(SpriteStoreTest, GarbageBlobsEndInAListOrAClearError)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 12; ++round) {
        QByteArray blob(random.bounded(12, 600), '\0');
        for (char &b : blob)
            b = char(random.bounded(256));
        blob.replace(0, 5, "SPRT\x01");
        blob[6] = char(random.bounded(0, 4)); // a short table keeps each round quick
        blob[7] = 0;
        putSpriteBlob(blob);
        try {
            const QList<SpriteAsset> sprites = runTask(SpriteStore(nor()).fetch());
            for (const SpriteAsset &s : sprites)
                EXPECT_LE(s.data().size(), 0x480000);
        } catch (const DelvoError &) {
        }
    }
}
