// "/assets/usage": one reply per region, in the order fonts, sprites, presets, with the bytes in use.

#include "assets/flash_map.h"
#include "flash_fixture.h"

TEST(Usage, ReportsEveryRegionFromWhatIsInFlash)
{
    FlashBench bench;
    auto usage = [&] {
        const qsizetype before = bench.received("/assets/usage").size();
        bench.send("/assets/usage");
        EXPECT_TRUE(waitUntil([&] { return bench.received("/assets/usage").size() >= before + 3; }));
        QStringList lines;
        for (const OscArgs &reply : bench.received("/assets/usage").mid(before))
            lines << oscArgsListText(reply);
        return lines;
    };
    EXPECT_EQ(usage(), (QStringList{"[fonts, 0, 4194304]", "[sprites, 0, 4718592]", "[presets, 0, 3538944]"}));

    // A font blob whose header claims 6,097 bytes, a 588-byte sprite blob, two presets.
    bench.flash->write(0, QByteArray("DVTF\x01\x00\x00\x00\x00\x00\x00\x00\xD1\x17\x00\x00", 16));
    QByteArray sprites("SPRT\x01\x00\x02\x00\x00\x00\x00\x00", 12);
    sprites += QByteArray(192, '\0');
    sprites[12 + 24] = char(64); // data lengths 320 and 64
    sprites[12 + 25] = char(1);
    sprites[12 + 96 + 24] = char(64);
    bench.flash->write(flash_map::kSpriteBlobStart, sprites);
    bench.flash->write(flash_map::presetSlotStart(0), PresetSlots::buildFile("a", "/", QByteArray(100, 'x')));
    bench.flash->write(flash_map::presetSlotStart(30), PresetSlots::buildFile("b", "/", QByteArray(1000, 'y')));
    EXPECT_EQ(usage(), (QStringList{"[fonts, 6097, 4194304]", "[sprites, 588, 4718592]", "[presets, 1308, 3538944]"}));
}
