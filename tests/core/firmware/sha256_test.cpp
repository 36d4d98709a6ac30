#include "firmware/sha256.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

// The digest must agree with Qt's reference implementation at every block boundary the padding
// treats differently (55/56 bytes leave or need a second block), and with the published value.
TEST(Sha256, AgreesWithTheReferenceDigestAcrossBlockBoundaries)
{
    EXPECT_EQ(sha256("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    for (qsizetype size : {0, 1, 55, 56, 63, 64, 65, 1024 * 1024 + 3}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 31 + i / 251);
        EXPECT_EQ(sha256(bytes), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)) << size;
    }
}
