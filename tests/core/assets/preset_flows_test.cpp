// Presets against the simulated device: save, list, download, upload into the chosen slot, load,
// rename and delete with the device's statuses in the user's words; sizes the device claims are
// bounded by the slot before anything is read.

#include "asset_device_fixture.h"
#include "assets/asset_error_text.h"
#include "assets/asset_listing.h"
#include "assets/flash_map.h"
#include "assets/preset_file.h"
#include "assets/preset_flows.h"

namespace {

// Runs on the shared simulated-device fixture; device, flash, nor, timing, start and the request
// counters come from there.
class PresetFlowsTest : public AssetDeviceTest {};

// Takes the file by value, so the caller's bytes stay unchanged. The name is zero-padded to fill
// the whole name field.
QByteArray renamed(QByteArray file, const QByteArray &name)
{
    file.replace(preset_file::kNameOffset, preset_file::kNameBytes, name.leftJustified(preset_file::kNameBytes, '\0'));
    return file;
}

} // namespace

TEST_F(PresetFlowsTest, SaveListDownloadUploadLoadRenameDelete)
{
    start();
    const QList<AssetFile> seeded = runTask(asset_listing::presets(nor, timing.query));
    // The simulated device starts with two presets in slots 0 and 1.
    ASSERT_EQ(seeded.size(), 2);
    EXPECT_EQ(seeded[0].detail, "full system");
    EXPECT_EQ(seeded[1].detail, "/send/1");

    const PresetOutcome saved = runTask(preset_flows::save(nor, "Snap", timing));
    EXPECT_TRUE(saved.ok);
    EXPECT_TRUE(saved.message.startsWith("saved \"Snap\" (")) << saved.message.toStdString();
    QList<AssetFile> presets = runTask(asset_listing::presets(nor, timing.query));
    ASSERT_EQ(presets.size(), 3);
    const AssetFile snap = presets[2];
    EXPECT_EQ(snap.name, "Snap");
    // Snap lands in slot 2, the first one after the seeded presets.
    EXPECT_EQ(snap.index, 2);

    const DownloadedAsset file = runTask(preset_flows::downloadSlot(nor, snap.index, timing));
    EXPECT_EQ(file.suggestedFileName, "Snap.spre");
    // The downloaded file is 104 bytes longer than the size the listing reports.
    EXPECT_EQ(file.bytes.size(), snap.size + 104);
    EXPECT_TRUE(preset_file::isPreset(file.bytes));

    // A copy under a new name takes the first free slot; the same name again replaces it.
    const QByteArray copy = renamed(file.bytes, "Copy");
    PresetUploadPlan plan = runTask(preset_flows::planUpload(nor, copy));
    EXPECT_EQ(plan.name, "Copy");
    // Slot 3 is the first free one once slots 0 to 2 are taken.
    EXPECT_EQ(plan.slot, 3);
    QList<double> progress;
    const PresetOutcome uploaded = runTask(preset_flows::upload(nor, plan, copy, [&](double p) { progress.append(p); }, timing));
    EXPECT_EQ(uploaded.message, "uploaded \"Copy\"");
    EXPECT_DOUBLE_EQ(progress.value(progress.size() - 1), 1.0);
    // After the upload, the same name plans into slot 3 again, replacing the preset there.
    EXPECT_EQ(runTask(preset_flows::planUpload(nor, copy)).slot, 3);
    EXPECT_EQ(preset_flows::uploadQuestion("Copy"), "Upload preset \"Copy\"?");

    const PresetOutcome loaded = runTask(preset_flows::load(nor, "Copy", timing));
    EXPECT_TRUE(loaded.ok);
    EXPECT_TRUE(loaded.message.startsWith("loaded \"Copy\" (")) << loaded.message.toStdString();
    EXPECT_TRUE(loaded.message.endsWith(" messages)"));

    // Renaming to a name already taken returns -5 and renaming a missing preset returns -2. An
    // empty target is answered like a success with an empty message.
    const struct {
        const char *from;
        const char *to;
        bool ok;
        const char *message;
    } renames[] = {
        {"Copy", "Other", true, ""},
        {"Other", "Snap", false, "rename failed (-5)"},
        {"Missing", "X", false, "rename failed (-2)"},
        {"Other", "Other", true, ""}, // nothing sent
        {"Other", "", true, ""},
    };
    for (const auto &r : renames) {
        const PresetOutcome outcome = runTask(preset_flows::rename(nor, r.from, r.to, timing));
        EXPECT_EQ(outcome.ok, r.ok) << r.from << " -> " << r.to;
        EXPECT_EQ(outcome.message, r.message);
    }
    EXPECT_EQ(runTask(preset_flows::load(nor, "Missing", timing)).message, "load failed (-2)");

    // After the rename to Other and its removal, the two seeded presets and Snap remain, with Snap
    // last.
    runTask(preset_flows::remove(nor, "Other", timing));
    presets = runTask(asset_listing::presets(nor, timing.query));
    ASSERT_EQ(presets.size(), 3);
    EXPECT_EQ(presets.last().name, "Snap");
    EXPECT_EQ(preset_flows::loadQuestion("Studio"), "Load \"Studio\"?\nThis overwrites the ENTIRE device state.");
}

TEST_F(PresetFlowsTest, FilesThatCannotGoUpAreRefusedBeforeAnyWrite)
{
    start();
    countRequests("/assets/fonts/nor/erase");
    // A 200-byte file with the right magic and the name Big, used once every slot is full.
    const QByteArray good = renamed(QByteArray("PRST").leftJustified(200, '\0'), "Big");
    const struct {
        const char *what;
        QByteArray file;
        QString problem;
    } cases[] = {
        {"short", QByteArray("PRST").leftJustified(103, '\0'), "not a .spre file"},
        {"wrong magic", QByteArray("PRSX").leftJustified(200, '\0'), "not a .spre file"},
        {"larger than any slot", good.leftJustified(0x40001, 'd'), "preset file too large: 262145 bytes, a slot holds at most 262144"},
    };
    // Each refusal appears both in the plan and in the outcome of upload, which must fail without
    // writing.
    for (const auto &c : cases) {
        const PresetUploadPlan plan = runTask(preset_flows::planUpload(nor, c.file));
        EXPECT_EQ(plan.problem, c.problem) << c.what;
        const PresetOutcome outcome = runTask(preset_flows::upload(nor, plan, c.file, {}, timing));
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.problem);
    }

    // Every slot taken by other names.
    for (int slot = 0; slot < flash_map::kPresetSlotCount; ++slot) {
        const QByteArray other = renamed(QByteArray("PRST").leftJustified(104, '\0'), "n" + QByteArray::number(slot));
        flash->erase(flash_map::presetSlotStart(slot), 4096);
        flash->write(flash_map::presetSlotStart(slot), other);
    }
    EXPECT_EQ(runTask(preset_flows::planUpload(nor, good)).problem, "no free preset slot");
    // No erase was sent for any refused file nor for the full flash.
    EXPECT_EQ(requestsTo("/assets/fonts/nor/erase"), 0);
}

TEST_F(PresetFlowsTest, ClaimedSizesAndCountsAreBoundedByTheFlash)
{
    qint64 claimedCount = 0;
    // Replaces the count service, so the test chooses how many presets the device claims.
    device.addService(std::make_unique<ScriptedService>(device, "/assets/presets/count", [&](const OscArgs &) {
        return OscArgs{claimedCount};
    }));
    start();
    countRequests("/assets/fonts/nor/read");
    countRequests("/assets/presets/info");

    // Slot 0 holds 16384 bytes, leaving 16280 after the 104-byte header, so 16281 is one too many.
    // Slot 30 holds 262144 bytes. With 36 slots numbered 0 to 35, slot 36 does not exist.
    const struct {
        AssetFile preset;
        QString text;
    } downloads[] = {
        {{AssetType::preset, "x", 16384 - 104 + 1, 0, ""}, "Exception: preset size 16281 does not fit slot 0 (16384 bytes)"},
        {{AssetType::preset, "x", 0x7FFFFFFF, 30, ""}, "Exception: preset size 2147483647 does not fit slot 30 (262144 bytes)"},
        {{AssetType::preset, "x", -1, 1, ""}, "Exception: preset size -1 does not fit slot 1 (16384 bytes)"},
        {{AssetType::preset, "x", 10, 36, ""}, "no preset slot 36"},
    };
    for (const auto &d : downloads) {
        try {
            runTask(preset_flows::download(nor, d.preset));
            ADD_FAILURE() << d.text.toStdString();
        } catch (const std::exception &e) {
            EXPECT_EQ(assetErrorText(e), d.text);
        }
    }
    // Each claim is refused before any flash read is sent.
    EXPECT_EQ(requestsTo("/assets/fonts/nor/read"), 0);

    // A million presets is checked against the 36 slots before any info request goes out.
    claimedCount = 1000000;
    try {
        runTask(asset_listing::presets(nor, timing.query));
        ADD_FAILURE() << "a million presets taken";
    } catch (const std::exception &e) {
        EXPECT_EQ(assetErrorText(e), "Exception: device reports 1000000 presets; the flash holds at most 36");
    }
    EXPECT_EQ(requestsTo("/assets/presets/info"), 0);
}

TEST_F(PresetFlowsTest, SilentDeviceEndsLoadWithTheTimeout)
{
    start();
    // With the device silent, the load has to end through the reply timeout instead of waiting
    // forever.
    device.setSilent(true);
    try {
        runTask(preset_flows::load(nor, "Studio", timing));
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(assetErrorText(e), "TimeoutException: no reply to /assets/presets/load");
    }
}
