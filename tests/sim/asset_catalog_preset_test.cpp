// Presets kept in the flash's slots: save what the device holds, list, load it back (the device
// reports every restored value), rename and delete by name, and the slot a file lands in.

#include "asset_catalog_preset_data.h"
#include "assets/flash_map.h"
#include "default_parameters.h"
#include "flash_fixture.h"

namespace {

const QString kSave = QStringLiteral("/assets/presets/save");
const QString kLoad = QStringLiteral("/assets/presets/load");
const QString kInfo = QStringLiteral("/assets/presets/info");
const QString kRename = QStringLiteral("/assets/presets/rename");
const QString kDelete = QStringLiteral("/assets/presets/delete");
const QString kCount = QStringLiteral("/assets/presets/count");

// Sets a value on the device and waits for its report, so the store holds it.
void setValue(FlashBench &bench, const QString &address, const OscArgs &args)
{
    // The report count is taken before sending so that only a new report ends the wait. A preset
    // saved afterwards then holds the new value.
    const qsizetype before = bench.received(address).size();
    bench.send(address, args);
    ASSERT_TRUE(waitUntil([&] { return bench.received(address).size() > before; }));
}

} // namespace

TEST(Presets, SaveListLoadRenameAndDelete)
{
    FlashBench bench;
    setValue(bench, "/send/1/gain", {0.5});
    setValue(bench, "/send/1/label", {"cam"});
    setValue(bench, "/send/10/gain", {0.25});
    setValue(bench, "/output/mode", {3});

    // A save replies with the path, the name and a size, which here must be positive.
    const OscArgs all = bench.ask(kSave, {"/", "Everything"});
    ASSERT_EQ(all.size(), 3);
    EXPECT_GT(all[2].toInt(), 0);
    const OscArgs send1 = bench.ask(kSave, {"/send/1", "Send one"});
    ASSERT_EQ(send1.size(), 3);
    EXPECT_LT(send1[2].toInt(), all[2].toInt()) << "a path keeps only its own branch";
    EXPECT_EQ(bench.askText(kCount), "[2]");
    // An info reply holds the index, the slot, the name, the path and the size. An index with no
    // preset gets slot -1, empty texts and size 0.
    EXPECT_EQ(bench.askText(kInfo, {0}), QStringLiteral("[0, 0, Everything, /, %1]").arg(all[2].toInt()));
    EXPECT_EQ(bench.askText(kInfo, {1}), QStringLiteral("[1, 1, Send one, /send/1, %1]").arg(send1[2].toInt()));
    EXPECT_EQ(bench.askText(kInfo, {2}), "[2, -1, , , 0]");

    setValue(bench, "/send/1/gain", {0.9});
    setValue(bench, "/send/10/gain", {0.75});
    const qsizetype reportsBefore = bench.received("/send/1/gain").size();
    // The reply counts the restored values: the gain and the label under /send/1.
    EXPECT_EQ(bench.askText(kLoad, {"Send one"}), "[Send one, 2]");
    ASSERT_TRUE(waitUntil([&] { return bench.received("/send/1/gain").size() > reportsBefore; }));
    EXPECT_EQ(bench.received("/send/1/gain").last(), OscArgs{0.5}) << "restored values are reported";
    // The path matches whole segments, so /send/10 keeps the value set after the save.
    EXPECT_EQ(bench.device.value("/send/10/gain"), OscArgs{0.75}) << "/send/10 is not under /send/1";

    // Renaming to a name already in use is refused with -5, and success replies 0.
    EXPECT_EQ(bench.askText(kRename, {"Send one", "Everything"}), "[Send one, Everything, -5]");
    EXPECT_EQ(bench.askText(kRename, {"Send one", "Camera"}), "[Send one, Camera, 0]");
    EXPECT_EQ(bench.askText(kLoad, {"Camera"}), "[Camera, 2]") << "the renamed preset keeps its data";
    EXPECT_EQ(bench.askText(kDelete, {"Everything"}), "[Everything, 0]");
    EXPECT_EQ(bench.askText(kCount), "[1]");
    // After the delete, index 0 is the remaining preset, but it stays in slot 1. Indices count
    // presets; slots are flash positions.
    EXPECT_EQ(bench.askText(kInfo, {0}), QStringLiteral("[0, 1, Camera, /send/1, %1]").arg(send1[2].toInt()));

    // Saving under an existing name overwrites that preset in its slot instead of taking a new
    // one.
    EXPECT_EQ(bench.askText(kSave, {"/", "Camera"}).section(", ", 0, 1), "[/, Camera") << "same name: replaced";
    EXPECT_EQ(bench.askText(kInfo, {0}).section(", ", 0, 3), "[0, 1, Camera, /") << "in its own slot";
}

TEST(Presets, RefusalsCarryTheirCodes)
{
    FlashBench bench;
    // A slot that says "PRST" but whose data does not decode.
    bench.flash->write(flash_map::presetSlotStart(3), PresetSlots::buildFile("Broken", "/", QByteArray("\x00\x00\x01\x00junk", 8)));
    const struct {
        QString address;
        OscArgs args;
        const char *reply;
    } cases[] = {
        {kLoad, {"Nothing"}, "[Nothing, -2]"},
        {kLoad, {}, "[, -1]"},
        {kLoad, {"Broken"}, "[Broken, -4]"},
        {kSave, {"/", ""}, "[/, , -1]"},
        {kSave, {"/", QString(33, u'n')}, "[/, nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn, -1]"},
        {kSave, {"send", "x"}, "[send, x, -1]"},
        {kSave, {7, "x"}, "[, x, -1]"},
        {kRename, {"Nothing", "x"}, "[Nothing, x, -2]"},
        {kRename, {"Broken", ""}, "[Broken, , -1]"},
        {kDelete, {"Nothing"}, "[Nothing, -2]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bench.askText(c.address, c.args), c.reply) << qPrintable(c.address) << " " << qPrintable(oscArgsListText(c.args));
}

TEST(Presets, FilesLandInSlotsThatFitThem)
{
    FlashBench bench;
    // An uploaded 20,000-byte preset written straight into slot 26, as the controller does.
    const QByteArray upload = PresetSlots::buildFile("Uploaded", "/", QByteArray(20000 - 104, '\0'));
    ASSERT_EQ(flash_map::presetSlotStart(26), 0xD60000);
    ASSERT_TRUE(bench.writeBlob(0xD60000, upload));
    // Presets are listed by index whatever their slot, so slot 26 is index 0 while it is the only
    // preset.
    EXPECT_EQ(bench.askText(kInfo, {0}), "[0, 26, Uploaded, /, 19896]");

    // A snapshot too large for a 16 KiB slot goes to the first free large one.
    for (int i = 0; i < 5; ++i)
        setValue(bench, QStringLiteral("/big/%1").arg(i), {QByteArray(4000, char('a' + i))});
    const OscArgs saved = bench.ask(kSave, {"/big", "Large"});
    ASSERT_EQ(saved.size(), 3);
    EXPECT_GT(saved[2].toInt(), flash_map::kSmallPresetBytes);
    EXPECT_EQ(bench.askText(kInfo, {0}).section(", ", 0, 2), "[0, 24, Large");

    // Nothing lies under /none, so the saved size is 0.
    EXPECT_EQ(bench.askText(kSave, {"/none", "Small"}), "[/none, Small, 0]");
    EXPECT_EQ(bench.askText(kInfo, {0}).section(", ", 0, 2), "[0, 0, Small") << "an empty snapshot fits slot 0";
    EXPECT_EQ(bench.askText(kCount), "[3]");
}

TEST(Presets, AFullSystemPresetHoldsTheBuiltInValuesToo)
{
    FlashBench bench;
    loadDefaultParameters(bench.device);
    setValue(bench, "/send/1/gain", {0.5});
    EXPECT_EQ(bench.ask(kSave, {"/", "Fresh"}).size(), 3);
    // The load restores every built-in value plus one for /send/1/gain.
    EXPECT_EQ(bench.askText(kLoad, {"Fresh"}), QStringLiteral("[Fresh, %1]").arg(defaultParameters().size() + 1));
}
