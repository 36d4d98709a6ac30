// The format tiles and the input name against the simulated device: what each shows for the values
// the registry holds, the flash of a changed line, the return tile's constants, and renaming an
// input (cut, blank, link down).

#include "app/binding/bound_fixture.h"
#include "video/input_label_field.h"
#include "video/output_format_dropdowns.h"
#include "video/input_source_tile.h"
#include "video/input_tile.h"
#include "video/video_format_tile.h"

using FormatTiles = BoundFixture;

namespace {

// Feeds a value in the way a device report arrives: the address is registered, then the arguments
// are dispatched to it.
void report(OscRegistry &registry, const QString &address, const OscArgs &args)
{
    registry.registerAddress(address);
    registry.dispatch(address, args);
}

} // namespace

TEST_F(FormatTiles, ALineFlashesOnlyWhenItsValueChanges)
{
    // These values are in the registry before the tile exists, so the tile starts from them.
    report(registry, "/analog_format/resolution", {"1920x1080"});
    report(registry, "/analog_format/framerate", {59.94});
    report(registry, "/analog_format/interlaced", {false});
    auto *tile = place(new AnalogSendTile(1), {});
    EXPECT_EQ(tile->face().lines[0], "1920x1080");
    EXPECT_EQ(tile->face().lines[1], "59.94p");
    // No bit depth is reported here, yet the third line reads 10 bit.
    EXPECT_EQ(tile->face().lines[2], "10 bit");
    EXPECT_FALSE(tile->isFlashing(0)) << "what the registry knew at start is shown without a flash";

    report(registry, "/analog_format/resolution", {"1920x1080"});
    EXPECT_FALSE(tile->isFlashing(0)) << "the same value again";
    report(registry, "/analog_format/resolution", {"1280x720"});
    EXPECT_TRUE(tile->isFlashing(0));
    EXPECT_FALSE(tile->isFlashing(1)) << "only the changed line";
    // waitUntil polls, so the flash must end by itself, with no further report.
    EXPECT_TRUE(waitUntil([&] { return !tile->isFlashing(0); })) << "the flash fades";
    // The interlaced flag changes only the suffix of the frame-rate line: 59.94p becomes 59.94i.
    report(registry, "/analog_format/interlaced", {true});
    EXPECT_EQ(tile->face().lines[1], "59.94i");
    // A frame rate that is not a number is shown as 0.00, and the suffix is kept.
    report(registry, "/analog_format/framerate", {"fast"});
    EXPECT_EQ(tile->face().lines[1], "0.00i");
}

TEST_F(FormatTiles, TextOneConnectsAFormatTileButNotAnInputTile)
{
    // Both connected flags arrive as the text "1". The format tile takes it as connected and
    // lights its glyph. The input tile does neither.
    report(registry, "/output/connected", {"1"});
    report(registry, "/input/2/connected", {"1"});
    auto *output = place(new HDMIOutTile, {});
    auto *input = place(new InputTile(2), {});
    EXPECT_TRUE(output->face().connected);
    EXPECT_EQ(output->face().glyphLit, std::optional<bool>(true));
    EXPECT_FALSE(input->face().connected);
    EXPECT_EQ(input->face().glyphLit, std::optional<bool>(false));
    // A real boolean true does connect the input tile.
    report(registry, "/input/2/connected", {true});
    EXPECT_TRUE(input->face().connected);
}

TEST_F(FormatTiles, TheReturnTileShowsItsConstantsAndSyncUntilValid)
{
    // The tile is placed before any value is reported.
    auto *tile = place(new ReturnTile, {});
    report(registry, "/analog_format/colorspace", {"YUV"});
    EXPECT_EQ(tile->face().tag, "R");
    // 12 bit is expected even though no bit depth was ever reported.
    EXPECT_EQ(tile->face().lines[2], "12 bit");
    EXPECT_EQ(tile->face().lines[3], "YUV 4:4:4");
    EXPECT_EQ(tile->face().syncValid, std::optional<bool>(false));
    // Sync reads false until /return/tbc/source_valid reports true, and glyphLit carries no value
    // at all.
    EXPECT_FALSE(tile->face().glyphLit.has_value());
    report(registry, "/return/tbc/source_valid", {true});
    EXPECT_EQ(tile->face().syncValid, std::optional<bool>(true));
}

TEST_F(FormatTiles, SourceTilesAskTheDeviceAndShowBits)
{
    // Connect first, because placing the tile sends its query and the query needs the link.
    connectLink();
    // These values are set on the simulated device, not in the registry, so they can reach the
    // tile only through the query's reply.
    device.setValue("/input/3/connected", {true});
    device.setValue("/input/3/bit_depth", {12});
    auto *source = place(new InputSourceTile(3), {}); // asks the device for the input's format
    // The reply arrives asynchronously, so the test polls for it.
    EXPECT_TRUE(waitUntil([&] { return source->tile()->face().lines[2] == "12 bit"; }));
    EXPECT_TRUE(source->tile()->face().connected);
}

TEST_F(FormatTiles, RenamingAnInputSendsTheCutNameAndKeepsTheOldOneWhenRefused)
{
    auto *field = place(new InputLabelField(1), {});
    // Before any name is known, the field shows a default built from the input number.
    EXPECT_EQ(field->label(), "Input 1");

    field->commit("A new name for camera"); // link down: the send fails
    EXPECT_EQ(field->label(), "Input 1");

    connectLink();
    field->commit("   ");
    field->commit("A new name for camera");
    // The name is cut to 16 characters before it is sent, and the field shows the cut form.
    EXPECT_EQ(field->label(), "A new name for c");
    // The registry holds the new name at once, with no wait for the device.
    EXPECT_EQ(registry.param("/input/1/label")->value, OscArgs{"A new name for c"}) << "every view follows";
    // The device's copy comes back over the link, so the test polls for it.
    EXPECT_TRUE(waitUntil([&] {
        const auto stored = device.value("/input/1/label");
        return stored && *stored == OscArgs{"A new name for c"};
    }));

    // The device's name replaces it, unless the user is typing.
    report(registry, "/input/1/label", {"  Stage left "});
    // Spaces around the reported name are trimmed.
    EXPECT_EQ(field->label(), "Stage left");
    field->startEditing();
    report(registry, "/input/1/label", {"Ignored"});
    EXPECT_EQ(field->label(), "Stage left");
}

TEST_F(FormatTiles, OutputFormatMenusSitUnderTheirSegmentWithTheirDefaults)
{
    auto *colorspace = place(new ColorspaceDropdown, {"output"});
    auto *subsampling = place(new ChromaSubsamplingDropdown, {"output"});
    auto *depth = place(new BitDepthDropdown, {"output"});
    // Each row names a menu, its bound address, and the selection it shows before any report.
    const struct {
        OscDropdown *menu;
        const char *address;
        QVariant initial;
    } cases[] = {
        {colorspace, "/output/colorspace", "YUV"},
        {subsampling, "/output/chroma_subsampling", "4:4:4"},
        {depth, "/output/bit_depth", 8},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.menu->binding().oscAddress(), c.address);
        EXPECT_EQ(c.menu->selected(), c.initial) << c.address;
    }
    // A report moves the selection, which is shown as the integer 12.
    report(registry, "/output/bit_depth", {12});
    EXPECT_EQ(depth->selected(), QVariant(12));
}
