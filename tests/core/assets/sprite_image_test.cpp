// From an image file to a sprite: the size walk that keeps a sprite within what the device holds,
// names from file names, and decoding at the target size.

#include "assets/asset_error_text.h"
#include "assets/sprite_image.h"
#include "support/delvo_error.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return png;
}

} // namespace

TEST(SpriteImage, TargetSizeWalk)
{
    struct Case {
        QSize image, target;
    };
    const Case cases[] = {
        {{4000, 3000}, {607, 455}}, // 1920 x 1440, 1440 x 1080, 1080 x 810, 810 x 607, then 607 x 455
        {{100, 50}, {100, 50}},
        {{1920, 256}, {1920, 256}},  // 256 x 960 = 245,760: exactly at the limit
        {{1920, 257}, {1440, 192}},  // one row more is too much
        {{1921, 100}, {1920, 99}},   // narrowed to 1920 first, height floored
        {{701, 701}, {525, 525}},    // odd width: ceil(701 / 2) = 351 x 701 > 245,760
        {{40000, 4}, {1920, 1}},     // the height would floor to 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(sprite_image::targetSize(c.image), c.target) << c.image.width() << "x" << c.image.height();
}

TEST(SpriteImage, NameFromFileName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Logo.v2.png", "Logo"},
        {"my sprite (1).png", "my sprite 1"},
        {"under_score-dash.png", "under_score-dash"},
        {"a_very_long_file_name_indeed.png", "a_very_long_file"},
        {"caf\xc3\xa9+ok.png", "cafok"},
        {".hidden.png", ""},
        {"noext", "noext"},
    };
    for (const auto &[file, name] : cases)
        EXPECT_EQ(sprite_image::nameFromFileName(QString::fromUtf8(file)), QString::fromUtf8(name)) << file;
}

TEST(SpriteImage, LargeImagesAreDecodedAtTheTargetSizeAndPadded)
{
    QImage image(2000, 1000, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(0, 0, 1000, 1000, QColor(200, 40, 40));
    // 2000 x 1000: 1920 x 960, 1440 x 720, 1080 x 540, 810 x 405.
    const SpriteAsset sprite = sprite_image::convertFile(pngOf(image), "Big.Image.png");
    EXPECT_EQ(sprite.name(), "Big");
    EXPECT_EQ(sprite.width(), 832) << "810 padded to a multiple of 32";
    EXPECT_EQ(sprite.height(), 405);
    EXPECT_EQ(sprite.indexAt(100, 200), 1);
    EXPECT_EQ(sprite.indexAt(700, 200), 0);
    EXPECT_EQ(sprite.indexAt(820, 200), 0) << "padding";
}

TEST(SpriteImage, SmallImagesKeepTheirSize)
{
    QImage image(33, 10, QImage::Format_RGBA8888);
    image.fill(QColor(0, 0, 255));
    const SpriteAsset sprite = sprite_image::convertFile(pngOf(image), "dot.png");
    EXPECT_EQ(sprite.width(), 64);
    EXPECT_EQ(sprite.height(), 10);
    EXPECT_EQ(sprite.data().size(), 320);
}

TEST(SpriteImage, UndecodableFilesFailWithTheCodecsText)
{
    for (const QByteArray &file : {QByteArray("not an image"), QByteArray(), pngOf(QImage(8, 8, QImage::Format_RGB32)).left(40)}) {
        try {
            sprite_image::convertFile(file, "x.png");
            ADD_FAILURE() << "decoded " << file.toHex().toStdString();
        } catch (const DelvoError &e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

// A header may declare any size: one past the pixel bound is refused, naming the file, before a
// pixel is decoded (the codec would otherwise try to allocate the whole picture first).
TEST(SpriteImage, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding)
{
    const QByteArray header("P6\n9000 9000\n255\n"); // 81 million pixels, none of them present
    try {
        sprite_image::convertFile(header, "wall.ppm");
        FAIL() << "decoded";
    } catch (const AssetNotice &e) {
        EXPECT_EQ(e.message(), "wall.ppm is 9000 x 9000 pixels, too large for a sprite image (at most 67108864 pixels)");
    }
}
