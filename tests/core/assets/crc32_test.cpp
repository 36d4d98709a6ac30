/*
 * Checks assets::crc32 against the well-known check value for "123456789" and against a
 * one-bit-at-a-time reference, over seeded random bytes sliced at eight starting offsets and many
 * lengths, so every alignment is exercised.
 */
#include "assets/crc32.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The CRC one bit at a time, straight from its definition.
quint32 bitwiseCrc32(QByteArrayView bytes)
{
    // Reflected CRC-32: start from all ones, take the low bit first with the reversed polynomial
    // 0xEDB88320, and invert at the end.
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

} // namespace

TEST(Crc32, MatchesTheCheckValueAndTheDefinitionAtEveryLengthAndAlignment)
{
    EXPECT_EQ(assets::crc32("123456789"), 0xCBF43926u);
    // For empty input the reference's start and final inversions cancel, giving 0.
    EXPECT_EQ(assets::crc32(QByteArrayView()), 0u);
    QByteArray data(2000, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &byte : data)
        byte = char(random.bounded(256));
    for (int offset = 0; offset < 8; ++offset) {
        for (int length : {0, 1, 7, 8, 9, 15, 16, 17, 895, 896, 1000, 1992}) {
            const QByteArrayView slice(data.constData() + offset, length);
            ASSERT_EQ(assets::crc32(slice), bitwiseCrc32(slice)) << "offset " << offset << " length " << length;
        }
    }
}
