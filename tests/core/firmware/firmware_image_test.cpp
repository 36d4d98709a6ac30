// The image check a firmware file passes before anything is sent.

#include "firmware/firmware_image.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each call overwrites the same name, so all cases reuse one file. The QFile closes when it goes
// out of scope at return, so the bytes are on disk before the check reads them.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// A valid image begins with 3D B8 F3 96 in that order and is at least 32 bytes long (4 magic plus
// 28). At 31 bytes, or with the magic reversed, the file is refused.
TEST(FirmwareImage, NeedsTheMagicInOrderAndAWholeHeader)
{
    const QByteArray magic = hexBytes("3D B8 F3 96");
    const struct {
        const char *what;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"magic and 32 bytes", magic + QByteArray(28, '\0'), true},
        {"magic and more", magic + QByteArray(5000, '\x55'), true},
        {"31 bytes", magic + QByteArray(27, '\0'), false},
        {"big-endian magic", hexBytes("96 F3 B8 3D") + QByteArray(28, '\0'), false},
        {"empty", QByteArray(), false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(firmware_image::isFirmwareImageFile(writeFile(dir, "image.bin", c.bytes)), c.valid);
    }
    // A path that does not exist, or one that names a directory, is never an image.
    EXPECT_FALSE(firmware_image::isFirmwareImageFile(dir.filePath("missing.bin")));
    EXPECT_FALSE(firmware_image::isFirmwareImageFile(dir.path())) << "a directory";
}
