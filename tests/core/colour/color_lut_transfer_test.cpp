// The colour page out of the device as a .cube lattice and a .cube into it as send 1's 3D LUT,
// over loopback against the simulated device: what the export reads back, the blob the device
// applies, the parser's words for a bad file, and a device that stops answering mid-import.

#include "assets/flash_error.h"
#include "colour/color_lut_transfer.h"
#include "colour/color_page_cube.h"
#include "colour/lut3d_blob.h"
#include "colour/lut3d_protocol.h"
#include "core/assets/asset_device_fixture.h"
#include "default_parameters.h"
#include "platform/file_dialogs.h"
#include "registry/request_reply.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

// The LUT blob reaches the flash through the font NOR erase and write addresses. The apply and
// status addresses are send 1's.
const QString kErase = QStringLiteral("/assets/fonts/nor/erase");
const QString kWrite = QStringLiteral("/assets/fonts/nor/write");
const QString kApply = QStringLiteral("/send/1/color/lut3d/apply");
const QString kStatus = QStringLiteral("/send/1/color/lut3d/status");

// Size 2 with red and blue swapped, in a range of 0..1023.
const QByteArray kSwapCube = "# a look\n"
                             "title \"swap\"\n"
                             "LUT_3D_SIZE 2\n"
                             "DOMAIN_MIN 0 0 0\n"
                             "DOMAIN_MAX 1023 1023 1023\n"
                             "0 0 0\n0 0 1023\n0 1023 0\n0 1023 1023\n"
                             "1023 0 0\n1023 0 1023\n1023 1023 0\n1023 1023 1023\n";

// Short query and erase/apply timeouts keep the silenced-device test from waiting out the normal
// limits.
ColorLutTiming fastColorLut()
{
    ColorLutTiming t;
    t.query = 150ms;
    t.eraseApply = 300ms;
    return t;
}

// SetUp loads the default parameters into the simulated device, so every colour-page address an
// export reads has a value unless a test overrides it.
class ColorLutTransferTest : public AssetDeviceTest {
protected:
    void SetUp() override { loadDefaultParameters(device); }

    // The error the task ends with, as the card's notice shows it.
    template <typename T>
    QString importFailure(QCoro::Task<T> task)
    {
        // The task's exception is turned into the card's notice text. A task that completes
        // returns "no error", so a missing failure shows up as a plain string mismatch.
        try {
            runTask(std::move(task));
        } catch (const std::exception &e) {
            return color_lut::importFailedNotice(e);
        }
        return QStringLiteral("no error");
    }

    // This reads exactly the LUT blob's span of the simulated flash, which is what the import
    // should overwrite and a failed parse should leave erased.
    QByteArray lutArea() const
    {
        return flash->view(lut3d_protocol::kFlashAddress, lut3d_protocol::kBlobBytes).toByteArray();
    }

    ColorLutTiming lutTiming = fastColorLut();
};

} // namespace

TEST_F(ColorLutTransferTest, NeutralDeviceExportsTheIdentityLattice)
{
    start(false);
    for (int send = 1; send <= 3; ++send) {
        // Sends 1 to 3 are each exported from the neutral defaults, and each should bake to the
        // same 33-point identity lattice.
        const CubeLut lut = runTask(color_lut::exportColorPage(nor, send, lutTiming));
        EXPECT_EQ(lut.title, QStringLiteral("DELVO send %1 color page").arg(send));
        ASSERT_EQ(lut.size, 33);
        ASSERT_EQ(lut.data.size(), 33u * 33 * 33 * 3);
        double worst = 0;
        for (std::size_t at = 0; at < lut.data.size(); at += 3) {
            // Red varies fastest. Entry 34, for example, is red index 1, green index 1, blue index
            // 0, which expects (1/32, 1/32, 0).
            const std::size_t entry = at / 3;
            const double expected[] = {double(entry % 33) / 32, double(entry / 33 % 33) / 32,
                                       double(entry / (33 * 33)) / 32};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(lut.data[at + c] - expected[c]));
        }
        EXPECT_LT(worst, 1e-12) << "send " << send;
    }
}

// Every value the export reads counts: picture controls, curves and grade zones are taken as the
// device holds them (replies that say nothing usable count as 0.5), and the lattice is exactly
// the composition of those values. Only send 1 has grade zones; the others bake the defaults.
TEST_F(ColorLutTransferTest, ExportBakesTheColourPageAsTheDeviceHoldsIt)
{
    // Saturation set to a string and hue set to no arguments are replies with nothing usable, so
    // both are baked as 0.5 below.
    device.setValue("/send/1/color/brightness", {0.625});
    device.setValue("/send/1/color/contrast", {0.375});
    device.setValue("/send/1/color/saturation", {"vivid"});
    device.setValue("/send/1/color/hue", {});
    // The curve values are read as (x, y) pairs: R gives (0,0), (0.5,0.75) and (1,1).
    device.setValue("/send/1/color/lut/R", {0.0, 0.0, 0.5, 0.75, 1.0, 1.0});
    device.setValue("/send/1/color/lut/G", {0.0, 0.25, 1.0, 0.75, 0.5}); // the unpaired last value is no point
    // For B, the pair (0,"x") is discarded, leaving the points (1,0) and (0,1), an inverted curve.
    device.setValue("/send/1/color/lut/B", {1.0, 0.0, 0.0, "x", 0.0, 1.0});
    device.setValue("/send/1/color/grade/shadows/lift", {0.125});
    device.setValue("/send/1/color/grade/midtones/shift_x", {0.25});
    // An empty reply for the midtones level is baked as 0.5, matching zones[1].level below.
    device.setValue("/send/1/color/grade/midtones/level", {});
    device.setValue("/send/1/color/grade/highlights/saturation", {0.75});
    device.setValue("/send/2/color/brightness", {0.75});
    start(false);

    PictureKnobs knobs;
    knobs.brightness = 0.625;
    knobs.contrast = 0.375;
    knobs.saturation = 0.5;
    knobs.hue = 0.5;
    GradeZones zones = defaultGradeZones();
    for (GradeZone &zone : zones)
        zone.blend = double(float(zone.blend)); // reals travel as float32: 0.1 comes back a little off
    zones[0].lift = 0.125;
    zones[1].shiftX = 0.25;
    zones[1].level = 0.5;
    zones[2].saturation = 0.75;
    const Lut1D curveR = Lut1D::fromPoints({{0, 0}, {0.5, 0.75}, {1, 1}});
    const Lut1D curveG = Lut1D::fromPoints({{0, 0.25}, {1, 0.75}});
    const Lut1D curveB = Lut1D::fromPoints({{1, 0}, {0, 1}}); // the point with "x" is dropped
    // The export must equal composeColorCube applied to the values as the device holds them, bit
    // for bit, since data is compared with EXPECT_EQ rather than a tolerance.
    const CubeLut send1 = runTask(color_lut::exportColorPage(nor, 1, lutTiming));
    const CubeLut expected1 = composeColorCube(zones, knobs, curveR, curveG, curveB, "DELVO send 1 color page");
    EXPECT_EQ(send1.data, expected1.data);

    // Counting send 1's shadow lift requests while exporting send 2 shows that sends other than 1
    // never ask for grade zones.
    countRequests("/send/1/color/grade/shadows/lift");
    const CubeLut send2 = runTask(color_lut::exportColorPage(nor, 2, lutTiming));
    PictureKnobs brighter;
    brighter.brightness = 0.75;
    // No points gives an identity curve, which is how sends without curves are baked.
    const Lut1D identity = Lut1D::fromPoints({});
    const CubeLut expected2 = composeColorCube(defaultGradeZones(), brighter, identity, identity, identity, "");
    EXPECT_EQ(send2.data, expected2.data);
    EXPECT_EQ(requestsTo("/send/1/color/grade/shadows/lift"), 0);

    const QString path = QDir::temp().filePath("delvo_color_lut_export.cube");
    // The written file must hold exactly what format() produces, with nothing added or
    // reformatted.
    color_lut::writeCubeFile(path, send1);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), send1.format());
    written.remove();
}

TEST_F(ColorLutTransferTest, ImportWritesTheBlobTheDeviceAppliesAndReportsByName)
{
    QList<std::pair<QString, OscArgs>> requests;
    // Only erase and apply requests are recorded, so that their order can be checked apart from
    // the many write requests.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address, const OscArgs &args) {
        if (address == kErase || address == kApply)
            requests.append({address, args});
    });
    start(false);
    // A device that has never received a LUT reports none active.
    EXPECT_EQ(runTask(color_lut::activeLut(nor, lutTiming)), std::nullopt);

    // Both ".cube" parts are dropped from "swap.cube.v2.cube", leaving "swap.v2" as the LUT's
    // name.
    const LutImportPlan plan = color_lut::planImport(kSwapCube, "swap.cube.v2.cube");
    EXPECT_EQ(plan.name, "swap.v2");
    EXPECT_EQ(color_lut::uploadingNotice(plan), QString::fromUtf8("uploading \"swap.v2\" (2^3 → 17^3)…"));
    // The plan's blob is the parsed file packed under the plan's name, built before anything is
    // sent.
    EXPECT_EQ(plan.blob, packLut3dBlob(CubeLut::parse(QByteArrayView(kSwapCube)), "swap.v2"));

    QList<double> progress;
    runTask(color_lut::importLut(nor, plan, [&](double p) { progress.append(p); }, lutTiming));
    EXPECT_EQ(lutArea(), plan.blob);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
    // The erase request's arguments are pinned exactly as these two values.
    const OscArgs eraseArgs{29518, 0xFE0000};
    ASSERT_GE(requests.size(), 2);
    EXPECT_EQ(requests.first(), std::make_pair(kErase, eraseArgs)) << "the LUT area is erased first";
    EXPECT_EQ(requests.last(), std::make_pair(kApply, OscArgs{})) << "and applied last";

    EXPECT_EQ(runTask(color_lut::activeLut(nor, lutTiming)), std::optional<QString>("swap.v2"));
    EXPECT_EQ(color_lut::activeNotice(plan.name),
              QString::fromUtf8("LUT \"swap.v2\" active — grade wheels are bypassed"));

    // Clearing goes through the network rather than the flash helper, and afterwards the status
    // again names no LUT.
    color_lut::clearLut(network);
    EXPECT_EQ(runTask(color_lut::activeLut(nor, lutTiming)), std::nullopt);
}

// A file that is no 3D LUT ends the import before anything reaches the device, with the words the
// card shows after "import failed: ".
TEST_F(ColorLutTransferTest, BadCubeFilesFailWithTheParsersWordsAndTouchNoFlash)
{
    start(false);
    // Erase requests are counted over every bad file and the oversized one, to show none of them
    // touched the device.
    countRequests(kErase);
    const struct {
        const char *what;
        QByteArray text;
        QString notice;
    } cases[] = {
        {"seven of eight entries", "LUT_3D_SIZE 2\n" + QByteArray("0 0 0\n").repeated(7),
         "import failed: bad .cube: size 2, 21 values (want 24)"},
        {"1D", "LUT_1D_SIZE 4\n0 0 0\n", "import failed: 1D .cube files are not supported"},
        {"garbage value", "LUT_3D_SIZE 2\n0 0 zero\n", "import failed: Invalid double"},
        {"not text at all", QByteArray("\x00\xff\x89PNG\r\n", 7), "import failed: bad .cube: size 0, 0 values (want 0)"},
    };
    for (const auto &c : cases) {
        try {
            color_lut::planImport(c.text, "bad.cube");
            ADD_FAILURE() << c.what;
        } catch (const std::exception &e) {
            EXPECT_EQ(color_lut::importFailedNotice(e), c.notice) << c.what;
        }
    }

    const QString path = QDir::temp().filePath("delvo_color_lut_huge.cube");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The 65 MiB file is above the 64 MB cap, so readCubeFile must refuse it by size without
        // reading its contents.
        ASSERT_TRUE(file.resize(65 * 1024 * 1024)); // sparse
    }
    try {
        color_lut::readCubeFile(OpenedFile{path, "huge.cube", std::nullopt});
        ADD_FAILURE() << "a file over the cap was read";
    } catch (const std::exception &e) {
        EXPECT_EQ(color_lut::importFailedNotice(e),
                  "import failed: huge.cube is 65.0 MB, too large for a .cube file (at most 64.0 MB)");
    }
    QFile::remove(path);

    // The round trip lets any request already sent reach the device before the erase count and the
    // flash are checked.
    ASSERT_TRUE(roundTrip(network, registry));
    EXPECT_EQ(requestsTo(kErase), 0);
    EXPECT_EQ(lutArea(), QByteArray(lut3d_protocol::kBlobBytes, '\xff')) << "the LUT area stays erased";
}

TEST_F(ColorLutTransferTest, DeviceSilencedMidImportEndsWithTheTimeout)
{
    countRequests(kApply);
    // The device goes silent on the first write, after the erase has succeeded, so the import
    // fails partway through.
    QObject::connect(&device, &SimDevice::messageReceived, [&](const QString &address) {
        if (address == kWrite)
            device.setSilent(true);
    });
    start(false);
    const LutImportPlan plan = color_lut::planImport(kSwapCube, "swap.cube");
    // The timeout names the write address that got no reply, and apply is never sent.
    EXPECT_EQ(importFailure(color_lut::importLut(nor, plan, {}, lutTiming)),
              "import failed: TimeoutException: no reply to /assets/fonts/nor/write");
    EXPECT_EQ(requestsTo(kApply), 0);

    try {
        // An export from the still-silent device fails on its first read, the send's brightness.
        runTask(color_lut::exportColorPage(nor, 1, lutTiming));
        ADD_FAILURE() << "exported from a silent device";
    } catch (const std::exception &e) {
        EXPECT_EQ(color_lut::exportFailedNotice(e),
                  "export failed: TimeoutException: no reply to /send/1/color/brightness");
    }
}

// The device's refusal to apply, and a status that names nothing, are failures the caller sees.
TEST_F(ColorLutTransferTest, RefusedApplyAndNamelessStatusFail)
{
    // Apply answers -2 and an empty string, which the import reports as a failure quoting those
    // arguments. Status answers a single 1 with no name, which activeLut rejects.
    device.addService(std::make_unique<ScriptedService>(device, kApply, [](const OscArgs &) { return OscArgs{-2, ""}; }));
    device.addService(std::make_unique<ScriptedService>(device, kStatus, [](const OscArgs &) { return OscArgs{1}; }));
    start(false);
    const LutImportPlan plan = color_lut::planImport(kSwapCube, "swap.cube");
    EXPECT_EQ(importFailure(color_lut::importLut(nor, plan, {}, lutTiming)),
              "import failed: Exception: apply failed: [-2, ]");
    // The refusal comes only at apply, after every write has landed, so the flash already holds
    // the blob.
    EXPECT_EQ(lutArea(), plan.blob) << "the blob itself went up";
    EXPECT_THROW(runTask(color_lut::activeLut(nor, lutTiming)), DelvoError);
}
