// The imported 3D LUT of send 1: apply checks the blob the controller wrote at 0xFE0000, status
// names the active LUT, enable 0 clears it.

#include "assets/flash_map.h"
#include "flash_fixture.h"

#include <QtEndian>

namespace {

const QString kApply = QStringLiteral("/send/1/color/lut3d/apply");
const QString kStatus = QStringLiteral("/send/1/color/lut3d/status");
const QString kEnable = QStringLiteral("/send/1/color/lut3d/enable");

// A LUT blob as the controller packs it: the identity lattice in 12-bit codes.
QByteArray lutBlob(const QByteArray &name)
{
    // Zeroing byte 4, the first of these 0xFF bytes, makes apply answer -1 just as for an empty
    // area.
    QByteArray blob("LUT3\xFF\xFF\xFF\xFF", 8);
    // At most 31 name bytes are kept and zero-padded to 32, so the name field always ends in a
    // zero byte.
    blob += name.left(31).leftJustified(32, '\0');
    // 17 x 17 x 17 points, red varying fastest, each three little-endian 16-bit codes: 40 + 4913 x
    // 6 = 29518 bytes.
    for (int b = 0; b < 17; ++b) {
        for (int g = 0; g < 17; ++g) {
            for (int r = 0; r < 17; ++r) {
                for (const int v : {r, g, b}) {
                    char word[2];
                    // Spreads 0..16 over 0..4095 with integer division: 8 gives 32760 / 16 = 2047.
                    qToLittleEndian<quint16>(quint16(v * 4095 / 16), word);
                    blob.append(word, 2);
                }
            }
        }
    }
    return blob;
}

} // namespace

TEST(Lut3d, AppliesACompleteBlobAndClearsOnEnableZero)
{
    FlashBench bench;
    EXPECT_EQ(bench.askText(kApply), "[-1, ]") << "nothing written yet";
    EXPECT_EQ(bench.askText(kStatus), "[0, ]");

    const QByteArray blob = lutBlob("A name longer than thirty-one characters");
    ASSERT_EQ(blob.size(), 29518);
    ASSERT_TRUE(bench.writeBlob(flash_map::kLut3dStart, blob));
    // The name comes back cut to its first 31 characters.
    EXPECT_EQ(bench.askText(kApply), "[0, A name longer than thirty-one c]");
    EXPECT_EQ(bench.askText(kStatus), "[1, A name longer than thirty-one c]");
    EXPECT_EQ(bench.askText("/lut3d/status"), "[1, A name longer than thirty-one c]") << "the short form";

    bench.send(kEnable, {0});
    // send does not wait for an answer, so the reported enable is polled for.
    ASSERT_TRUE(waitUntil([&] { return !bench.received(kEnable).isEmpty(); }));
    EXPECT_EQ(bench.received(kEnable).last(), OscArgs{0}) << "the change is reported";
    EXPECT_EQ(bench.askText(kStatus), "[0, ]");
    EXPECT_EQ(bench.askText(kEnable, {1}), "[1]") << "enable 1 applies the stored blob again";
}

TEST(Lut3d, RefusesAPartlyWrittenBlobAndKeepsTheActiveOne)
{
    FlashBench bench;
    ASSERT_TRUE(bench.writeBlob(flash_map::kLut3dStart, lutBlob("first")));
    EXPECT_EQ(bench.askText(kApply), "[0, first]");

    const QByteArray second = lutBlob("second");
    // Only 20000 of the 29518 bytes are written this time. Apply answers -2, and the first LUT
    // stays active.
    ASSERT_TRUE(bench.writeBlob(flash_map::kLut3dStart, second.left(20000))); // the upload broke off
    EXPECT_EQ(bench.askText(kApply), "[-2, ]");
    EXPECT_EQ(bench.askText(kStatus), "[1, first]");

    QByteArray wrongMarker = second;
    wrongMarker[4] = 0;
    ASSERT_TRUE(bench.writeBlob(flash_map::kLut3dStart, wrongMarker));
    EXPECT_EQ(bench.askText(kApply), "[-1, ]");
}
