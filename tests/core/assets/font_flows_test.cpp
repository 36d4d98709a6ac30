// Font upload, delete, rename and download against the simulated device over real sockets: the
// device's own catalog follows each change, lost datagrams are retried through, and a silent or
// nonsensical device ends the flow with a clear error instead of a hang or a huge read.

#include "asset_device_fixture.h"
#include "assets/asset_error_text.h"
#include "assets/asset_listing.h"
#include "assets/flash_map.h"
#include "assets/font_flows.h"
#include "assets/font_store.h"
#include "font_blob_fixture.h"
#include "registry/request_reply.h"

namespace {

using font_fixture::ttfWithGlyf;

// A small trusted blob in an otherwise erased flash: transfers of a few chunks only.
void writeSmallBlob(NorFlash &flash, const QList<font_fixture::Font> &fonts)
{
    // The span is erased first, and then the blob is written at address 0.
    const QByteArray blob = font_fixture::blob(fonts);
    flash.erase(0, blob.size());
    flash.write(0, blob);
}

// Adds nothing of its own: the fixture supplies the device, flash, client and timings.
class FontFlowsTest : public AssetDeviceTest {};

} // namespace

TEST_F(FontFlowsTest, UploadAppendsRenameAndDeleteRewriteAndDownloadReturnsTheFile)
{
    start();
    // The seeded listing is the baseline that later counts and indices are measured against.
    const QList<AssetFile> seeded = runTask(asset_listing::fonts(nor, timing.query));
    ASSERT_FALSE(seeded.isEmpty());

    const QByteArray file = ttfWithGlyf(3001);
    QList<double> progress;
    // The progress callbacks are collected to check that they never go backwards and end at
    // exactly 1.0.
    runTask(font_flows::upload(nor, "Open Sans", "Semi Bold", file, [&](double p) { progress.append(p); }));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    QList<AssetFile> fonts = runTask(asset_listing::fonts(nor, timing.query));
    ASSERT_EQ(fonts.size(), seeded.size() + 1);
    // The upload is appended. It gets the next index, seeded.size(), and carries its size and its
    // variant as detail.
    EXPECT_EQ(fonts.last(), (AssetFile{AssetType::font, "Open Sans", 3001, int(seeded.size()), "Semi Bold"}));

    const DownloadedAsset downloaded = runTask(font_flows::download(nor, int(seeded.size()), timing.query));
    EXPECT_EQ(downloaded.bytes, file);
    // The suggested name joins family and variant without spaces and adds a .ttf suffix.
    EXPECT_EQ(downloaded.suggestedFileName, "OpenSans-SemiBold.ttf");

    runTask(font_flows::rename(nor, 0, "Renamed", "Face"));
    // Removing index 1 shifts later fonts down by one. The count returns to the seeded size and
    // the upload stays last.
    runTask(font_flows::remove(nor, 1));
    fonts = runTask(asset_listing::fonts(nor, timing.query));
    ASSERT_EQ(fonts.size(), seeded.size());
    EXPECT_EQ(fonts[0].name, "Renamed");
    EXPECT_EQ(fonts[0].detail, "Face");
    // Renaming keeps the file size of font 0.
    EXPECT_EQ(fonts[0].size, seeded[0].size);
    EXPECT_EQ(fonts.last().name, "Open Sans");
    EXPECT_EQ(runTask(font_flows::download(nor, int(fonts.size()) - 1, timing.query)).bytes, file) << "moved intact";
}

TEST_F(FontFlowsTest, WithoutATrustedBlobNothingIsWritten)
{
    start(false);
    countRequests("/assets/fonts/nor/read");
    countRequests("/assets/fonts/nor/erase");
    // Erased flash, a header claiming one byte over 4 MiB, and one whose table of 1000 fonts does
    // not fit the total it claims: only the header is ever read.
    QByteArray oversized = font_fixture::blob({});
    // In the fixture's layout, the total length sits at bytes 12 to 15 and the font count at bytes
    // 6 and 7.
    oversized.replace(12, 4, font_fixture::le32(0x400001));
    QByteArray tableTooLong = font_fixture::blob({});
    tableTooLong.replace(6, 2, QByteArray("\xE8\x03", 2));
    for (const QByteArray &flashHead : {QByteArray(), oversized, tableTooLong}) {
        // The whole font region is erased before each head, so nothing from the previous case
        // remains.
        flash->erase(0, flash_map::kFontBlobMaxBytes);
        flash->write(0, flashHead);
        const struct {
            std::function<QCoro::Task<>()> run;
            QString text;
        } cases[] = {
            {[&] { return font_flows::upload(nor, "F", "V", ttfWithGlyf()); }, "Exception: device font store unreadable"},
            {[&] { return font_flows::remove(nor, 0); }, "font store unreadable"},
            {[&] { return font_flows::rename(nor, 0, "A", "B"); }, "font store unreadable"},
        };
        // Only the upload's error text carries the Exception prefix.
        for (const auto &c : cases) {
            try {
                runTask(c.run());
                ADD_FAILURE() << "no error for " << c.text.toStdString();
            } catch (const std::exception &e) {
                EXPECT_EQ(assetErrorText(e), c.text);
            }
        }
    }
    // Three heads times three flows gives nine header reads and not one erase.
    EXPECT_EQ(requestsTo("/assets/fonts/nor/erase"), 0);
    EXPECT_EQ(requestsTo("/assets/fonts/nor/read"), 9) << "one 16-byte header read per flow";
}

TEST_F(FontFlowsTest, IndexOutsideTheBlobIsRefusedBeforeWriting)
{
    writeSmallBlob(*flash, {{"Only", "One", ttfWithGlyf(100)}});
    start(false);
    countRequests("/assets/fonts/nor/erase");
    // One past the last index and a negative index are both refused, with the index in the text.
    for (int index : {1, -1}) {
        try {
            runTask(font_flows::remove(nor, index));
            ADD_FAILURE() << index;
        } catch (const std::exception &e) {
            EXPECT_EQ(assetErrorText(e), QStringLiteral("no font %1").arg(index));
        }
    }
    // The refusal comes before any erase.
    EXPECT_EQ(requestsTo("/assets/fonts/nor/erase"), 0);
}

TEST_F(FontFlowsTest, DownloadBoundsWhatTheDeviceClaims)
{
    // Each case is a scripted entry reply. Missing, non-numeric or negative fields read as no
    // font, while numbers that place the file outside the font region are refused with those
    // numbers.
    const struct {
        OscArgs entry;
        QString text;
    } cases[] = {
        {{0, "F", "V", -1, 0}, "no font 0"},
        {{0, "F", "V"}, "no font 0"},
        {{0, "F", "V", "x", 10}, "no font 0"},
        {{0, "F", "V", 0x3FFFFF, 2}, "Exception: font 0 lies outside the font region (offset 4194303, length 2)"},
        {{0, "F", "V", 100, qint64(0x7FFFFFFF)}, "Exception: font 0 lies outside the font region (offset 100, length 2147483647)"},
        {{0, "F", "V", 100, -5}, "Exception: font 0 lies outside the font region (offset 100, length -5)"},
    };
    OscArgs next;
    // Added before start(), so this service answers entry requests ahead of the flash services.
    device.addService(std::make_unique<ScriptedService>(device, "/assets/fonts/entry", [&](const OscArgs &) { return next; }));
    start();
    countRequests("/assets/fonts/nor/read");
    for (const auto &c : cases) {
        // The lambda captures next by reference, so each case changes the reply the service sends.
        next = c.entry;
        try {
            runTask(font_flows::download(nor, 0, timing.query));
            ADD_FAILURE() << c.text.toStdString();
        } catch (const std::exception &e) {
            EXPECT_EQ(assetErrorText(e), c.text);
        }
    }
    // No case ever reaches a flash read.
    EXPECT_EQ(requestsTo("/assets/fonts/nor/read"), 0);
}

TEST_F(FontFlowsTest, UploadCompletesAndVerifiesThroughLostDatagrams)
{
    writeSmallBlob(*flash, {{"Base", "Regular", ttfWithGlyf(900)}});
    start(false);
    SimFaults lossy;
    // loss is set to 0.1, so some datagrams go missing and the upload must retry through them.
    lossy.loss = 0.1;
    device.setFaults(lossy);
    const QByteArray file = ttfWithGlyf(2500);
    runTask(font_flows::upload(nor, "Lossy", "Bold", file));
    // Faults are cleared so that the listing and download that verify the upload run without loss.
    device.setFaults({});
    const QList<AssetFile> fonts = runTask(asset_listing::fonts(nor, timing.query));
    ASSERT_EQ(fonts.size(), 2);
    EXPECT_EQ(fonts[1].name, "Lossy");
    EXPECT_EQ(runTask(font_flows::download(nor, 1, timing.query)).bytes, file);
}

TEST_F(FontFlowsTest, DeviceSilencedMidTransferEndsWithTheTimeout)
{
    start();
    int writes = 0;
    // On the third write request the device stops answering, partway through the upload.
    QObject::connect(&device, &SimDevice::messageReceived, &device, [&](const QString &address, const OscArgs &) {
        if (address == "/assets/fonts/nor/write" && ++writes == 3)
            device.setSilent(true);
    });
    try {
        runTask(font_flows::upload(nor, "F", "V", ttfWithGlyf(4000)));
        FAIL() << "no error";
    } catch (const TimeoutError &e) {
        // The timeout names the address that got no reply.
        EXPECT_EQ(e.displayText(), "TimeoutException: no reply to /assets/fonts/nor/write");
        // uploadTitle and assetErrorText together compose the message a user would see.
        EXPECT_EQ(font_flows::uploadTitle("F") + " failed: " + assetErrorText(e),
                  "Upload font \"F\" failed: TimeoutException: no reply to /assets/fonts/nor/write");
    }
}
