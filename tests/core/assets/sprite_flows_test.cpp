// Sprite upload, delete, rename and download against the simulated device over loopback: the
// notices users see, the blob left on the device, a lossy network and a device that goes silent.

#include "assets/asset_error_text.h"
#include "assets/sprite_blob.h"
#include "assets/sprite_flows.h"
#include "assets/sprite_image.h"
#include "assets/sprite_png.h"
#include "assets/sprite_store.h"
#include "fake_platform.h"
#include "platform/file_dialogs.h"
#include "support/delvo_error.h"
#include "support/sprite_device.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

using namespace std::chrono_literals;

namespace {

// Encodes a solid image as PNG bytes in memory, the way a picked file's contents arrive.
QByteArray png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

OpenedFile imageFile(const QString &name, const QByteArray &contents)
{
    return {QStringLiteral("/pictures/") + name, name, contents};
}

QStringList namesOf(const QList<SpriteAsset> &sprites)
{
    QStringList names;
    for (const SpriteAsset &s : sprites)
        names << s.name();
    return names;
}

} // namespace

class SpriteFlowsTest : public SpriteDeviceTest {
protected:
    void SetUp() override
    {
        SpriteDeviceTest::SetUp();
        // With these two sprites the region starts non-empty, so uploads must keep what is there.
        seedFlash(*flash); // "ring" and "arrow"
    }

    QList<SpriteAsset> onDevice()
    {
        // Parses the whole sprite region, 0x480000 bytes from 0x800000. A region with no valid
        // header, such as an erased one, reads as no sprites.
        const auto sprites = sprite_blob::parse(flash->view(0x800000, 0x480000));
        return sprites ? *sprites : QList<SpriteAsset>{};
    }

    RecordingProgressHost host;
    FakeFileDialogs dialogs;
};

TEST_F(SpriteFlowsTest, UploadAppendsTheConvertedImage)
{
    const QList<SpriteAsset> before = onDevice();
    // The file name "my logo (2).v1.png" becomes the sprite name "my logo 2". That name shows in
    // the title, in the notice and on the device.
    dialogs.queueOpen(imageFile("my logo (2).v1.png", png(33, 10, QColor(0, 200, 0))));
    EXPECT_TRUE(runTask(uploadSpriteFlow(host, dialogs, nor())));

    ASSERT_EQ(dialogs.openRequests.size(), 1);
    EXPECT_EQ(dialogs.openRequests[0].kind, FileKind::images);
    EXPECT_EQ(host.titles, QStringList{"Upload sprite \"my logo 2\""});
    EXPECT_EQ(host.notices, QStringList{"Upload sprite \"my logo 2\" — done"});
    EXPECT_EQ(host.successes, QList<bool>{true});
    ASSERT_FALSE(host.progress.isEmpty());
    EXPECT_DOUBLE_EQ(host.progress.back(), 1.0);

    const QList<SpriteAsset> after = onDevice();
    ASSERT_EQ(after.size(), 3);
    // The two seeded sprites stay unchanged and first; the new one is appended.
    EXPECT_EQ(after.first(2), before);
    EXPECT_EQ(after[2].name(), "my logo 2");
    EXPECT_EQ(after[2].width(), 64);
    // Width 33 is padded to 64, so 32 bytes × 10 rows.
    EXPECT_EQ(after[2].data().size(), 320);
}

TEST_F(SpriteFlowsTest, ReuploadedNameMovesToTheEnd)
{
    dialogs.queueOpen(imageFile("ring.png", png(32, 2, Qt::red)));
    EXPECT_TRUE(runTask(uploadSpriteFlow(host, dialogs, nor())));
    const QList<SpriteAsset> after = onDevice();
    // Uploading an existing name drops the old "ring" and appends the new one. Its height of 2
    // shows the new pixels replaced the old.
    EXPECT_EQ(namesOf(after), (QStringList{"arrow", "ring"}));
    EXPECT_EQ(after[1].height(), 2);
}

TEST_F(SpriteFlowsTest, UploadOntoAnEmptyFlashWritesAFreshBlob)
{
    // Erasing the whole region leaves no header, so the upload has to write a complete blob.
    flash->erase(0x800000, 0x480000);
    dialogs.queueOpen(OpenedFile{"/x/dot.png", "dot.png", std::nullopt}); // no contents: read the path
    const QString path = QDir::temp().filePath("delvo_sprite_flow_dot.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png(4, 4, Qt::blue));
    }
    dialogs.queueOpen(OpenedFile{path, "dot.png", std::nullopt});
    // The first queued file has no contents and a path that does not exist, so this run throws.
    // The next run takes the file written to the temp folder.
    EXPECT_THROW(runTask(uploadSpriteFlow(host, dialogs, nor())), DelvoError) << "/x/dot.png does not exist";
    EXPECT_TRUE(runTask(uploadSpriteFlow(host, dialogs, nor())));
    QFile::remove(path);
    EXPECT_EQ(namesOf(onDevice()), QStringList{"dot"});
}

TEST_F(SpriteFlowsTest, CancelledUndecodableOrAbandonedUploadsWriteNothing)
{
    int requests = 0;
    // Counts only messages to /assets addresses; the bool adds 0 or 1.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { requests += address.startsWith("/assets"); });

    // A cancelled dialog returns false without an error or a notice.
    dialogs.queueOpen(std::nullopt);
    EXPECT_FALSE(runTask(uploadSpriteFlow(host, dialogs, nor())));

    dialogs.queueOpen(imageFile("junk.png", "not an image"));
    EXPECT_THROW(runTask(uploadSpriteFlow(host, dialogs, nor())), DelvoError);

    // A host gone by the time the dialog returns stops the flow before any progress or request.
    host.alive = false; // the screen closed while the dialog was open
    dialogs.queueOpen(imageFile("late.png", png(8, 8, Qt::white)));
    EXPECT_FALSE(runTask(uploadSpriteFlow(host, dialogs, nor())));

    // Even after a loopback round trip, the device has received no /assets message from any of the
    // three attempts.
    ASSERT_TRUE(roundTrip(network, registry));
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(host.titles.isEmpty());
    EXPECT_TRUE(host.notices.isEmpty());
}

TEST_F(SpriteFlowsTest, DeleteRemovesOneSpriteAndRefusesABadIndex)
{
    // Index 0 is "ring". After it goes, index 1 is out of range, so the second delete fails with
    // "bad index" and leaves the flash as it was.
    EXPECT_TRUE(runTask(deleteSpriteFlow(host, nor(), 0)));
    EXPECT_EQ(namesOf(onDevice()), QStringList{"arrow"});
    EXPECT_FALSE(runTask(deleteSpriteFlow(host, nor(), 1)));
    EXPECT_EQ(host.titles, (QStringList{"Delete sprite", "Delete sprite"}));
    EXPECT_EQ(host.notices, (QStringList{"Delete sprite — done", "Delete sprite failed: Exception: bad index"}));
    EXPECT_EQ(host.successes, (QList<bool>{true, false}));
    // The progress display closes on both the success and the failure.
    EXPECT_EQ(host.closed, 2);
    EXPECT_EQ(namesOf(onDevice()), QStringList{"arrow"});
}

TEST_F(SpriteFlowsTest, RenameKeepsThePixelsAndDownloadGivesAPng)
{
    const QList<SpriteAsset> before = onDevice();
    // Index 1 is "arrow". Index 2 does not exist, so that rename returns false.
    EXPECT_TRUE(runTask(renameSprite(nor(), 1, "pointer")));
    EXPECT_FALSE(runTask(renameSprite(nor(), 2, "nothing")));
    const QList<SpriteAsset> after = onDevice();
    EXPECT_EQ(after, (QList<SpriteAsset>{before[0], before[1].withName("pointer")}));

    const auto download = runTask(downloadSprite(nor(), 1));
    ASSERT_TRUE(download);
    // The suggested file name is the new sprite name plus ".png". The PNG matches
    // sprite_png::toPng of the copy read back from the flash.
    EXPECT_EQ(download->suggestedName, "pointer.png");
    EXPECT_EQ(download->png, sprite_png::toPng(after[1]));
    EXPECT_EQ(runTask(downloadSprite(nor(), 2)), std::nullopt);
}

// A sprite goes up and comes back as a PNG in the colours it went up in, within what the palette
// keeps (each channel on the limited 16-235 scale and back), transparent where it was.
TEST_F(SpriteFlowsTest, UploadedSpriteDownloadsInItsOwnColours)
{
    // Eight colours in equal bands, which the median cut keeps apart exactly, then a transparent strip.
    const QColor colours[] = {QColor(5, 5, 5),     QColor(230, 20, 30), QColor(128, 128, 128), QColor(40, 60, 220),
                              QColor(20, 200, 60), QColor(255, 200, 0), QColor(250, 250, 250), QColor(120, 40, 160)};
    QImage picture(40, 8, QImage::Format_RGBA8888);
    // Columns 32–39 stay transparent; the bands fill columns 0–31, four pixels per colour.
    picture.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < 32; ++x)
            picture.setPixelColor(x, y, colours[x / 4]);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(picture));
    dialogs.queueOpen(imageFile("bands.png", bytes));
    ASSERT_TRUE(runTask(uploadSpriteFlow(host, dialogs, nor())));

    const auto download = runTask(downloadSprite(nor(), 2));
    ASSERT_TRUE(download);
    const QImage back = QImage::fromData(download->png, "png").convertToFormat(QImage::Format_RGBA8888);
    // Width 40 pads to 64, so columns 40–63 are transparent as well.
    ASSERT_EQ(back.size(), QSize(64, 8)) << "padded to a multiple of 32";
    int wrong = 0;
    for (int y = 0; y < back.height(); ++y) {
        for (int x = 0; x < back.width(); ++x) {
            // Any column past the original 40 must come back transparent.
            const QColor want = x < picture.width() ? picture.pixelColor(x, y) : QColor(Qt::transparent);
            const QColor got = back.pixelColor(x, y);
            // Colour is only compared where the pixel is opaque, each channel within 1, the error
            // the limited-range round trip allows.
            const bool same = got.alpha() == want.alpha() &&
                              (want.alpha() == 0 || (std::abs(got.red() - want.red()) <= 1 && std::abs(got.green() - want.green()) <= 1 &&
                                                     std::abs(got.blue() - want.blue()) <= 1));
            // At most three mismatches are reported, though all are counted.
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << "at " << x << "," << y << ": " << got.name(QColor::HexArgb).toStdString() << " for "
                              << want.name(QColor::HexArgb).toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The image is read under its cap: a file over 64 MiB is refused with its name and the limit
// before a byte of it is read or anything goes to the device.
TEST_F(SpriteFlowsTest, AnImageFileOverTheCapIsRefusedWithItsNameAndTheLimit)
{
    int requests = 0;
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) { requests += address.startsWith("/assets"); });
    const QString path = QDir::temp().filePath("delvo_sprite_flow_huge.png");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 65 × 1 MiB is one MiB over the cap, so the notice reads 65.0 MB against 64.0 MB.
        ASSERT_TRUE(file.resize(65 * 1024 * 1024)); // sparse
    }
    dialogs.queueOpen(OpenedFile{path, "huge.png", std::nullopt});
    try {
        runTask(uploadSpriteFlow(host, dialogs, nor()));
        ADD_FAILURE() << "uploaded";
    } catch (const AssetNotice &e) {
        EXPECT_EQ(e.message(), "huge.png is 65.0 MB, too large for a sprite image (at most 64.0 MB)");
    }
    QFile::remove(path);
    // The dialog was asked only to choose the file, not to read it.
    EXPECT_FALSE(dialogs.openRequests.value(0).withContents) << "the dialog only chooses; the flow reads under the cap";
    ASSERT_TRUE(roundTrip(network, registry));
    // The refusal sent nothing to the device.
    EXPECT_EQ(requests, 0);
}

// Each request gets three attempts; with one datagram in ten lost either way, the upload still
// completes and what the device holds is exactly the new blob. Three lost attempts in a row still
// happen now and then (about one request in 150), so the loss pattern is seeded.
TEST_F(SpriteFlowsTest, UploadCompletesAndVerifiesOnALossyNetwork)
{
    int datagrams = 0;
    QObject::connect(&device, &SimDevice::datagramReceived, [&] { ++datagrams; });
    const QList<SpriteAsset> before = onDevice();
    // Converting directly and calling uploadSprite skips the dialog and its notice title rules.
    const SpriteAsset sprite = sprite_image::convertFile(png(96, 20, QColor(250, 180, 40)), "lossy.png");
    SimFaults lossy;
    lossy.loss = 0.1;
    device.setFaults(lossy, 5);
    EXPECT_TRUE(runTask(uploadSprite(host, nor(100ms), sprite)));
    EXPECT_EQ(host.notices, QStringList{"Upload sprite \"lossy\" — done"}) << host.notices.join("|").toStdString();
    device.setFaults({});
    // The device holds the seeded sprites followed by exactly the new one, with nothing lost or
    // doubled.
    EXPECT_EQ(onDevice(), before + QList<SpriteAsset>{sprite});
    EXPECT_GT(datagrams, 10) << "ten requests without loss: some had to be sent again";
}

TEST_F(SpriteFlowsTest, DeviceSilencedMidTransferEndsWithTheTimeout)
{
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) {
        // The device stops answering as soon as the first write request reaches it, so the
        // transfer starts and then times out.
        if (address == "/assets/fonts/nor/write")
            device.setSilent(true);
    });
    const SpriteAsset sprite = sprite_image::convertFile(png(32, 4, Qt::green), "late.png");
    EXPECT_FALSE(runTask(uploadSprite(host, nor(30ms), sprite)));
    // The timeout notice names the write address that went unanswered; only one notice is shown,
    // and the display closes once.
    EXPECT_EQ(host.notices, QStringList{"Upload sprite \"late\" failed: TimeoutException: no reply to /assets/fonts/nor/write"});
    EXPECT_EQ(host.successes, QList<bool>{false});
    EXPECT_EQ(host.closed, 1);
}
