/*
 * Moves a send's colour page between the device and .cube files over the flash client. Export runs
 * queries one after another: picture controls, then the tone curves, then (grade send only) every
 * zone parameter, and hands the results to composeColorCube. Import runs three steps in order:
 * parse and pack, pre-erase, write the blob, then apply. Failures from nor.call propagate to the
 * caller unchanged. The notice functions only build the text shown to the user.
 */
#include "color_lut_transfer.h"

#include "assets/asset_error_text.h"
#include "assets/asset_protocol.h"
#include "assets/capped_file.h"
#include "assets/flash_error.h"
#include "colour/color_page_cube.h"
#include "colour/grade_model.h"
#include "colour/lut3d_blob.h"
#include "colour/lut3d_protocol.h"
#include "colour/monotonic_spline.h"
#include "link/network.h"
#include "platform/files.h"

#include <QPointF>

#include <cmath>
#include <limits>
#include <vector>

namespace color_lut {

namespace {

using namespace lut3d_protocol;

// What an unanswerable picture or grade query stands for.
constexpr double kUnreadValue = 0.5;

QString quoted(const QString &name) { return u'"' + name + u'"'; }

// Argument lists are built outside the coroutines: g++ 12 rejects brace lists inside them.
OscArgs eraseArgs(qint64 length) { return OscArgs{OscValue(length), OscValue(kFlashAddress)}; }
OscArgs clearArgs() { return OscArgs{OscValue(kDisable)}; }

// NaN and infinity count as unreadable too, so a non-finite reply also gives the fallback.
double numberOr(const OscArgs &reply, double fallback)
{
    if (reply.isEmpty() || !reply[0].isNumber())
        return fallback;
    const double v = reply[0].toDouble();
    return std::isfinite(v) ? v : fallback;
}

// Consecutive x, y pairs of a flat list; an element that is no number makes its point no point
// (Lut1D drops it), an unpaired last element is ignored.
Lut1D curveFrom(const OscArgs &reply)
{
    // A non-number coordinate becomes NaN instead of 0, so Lut1D::fromPoints can tell the point is
    // bad rather than using a made-up 0.
    const auto coordinate = [](const OscValue &v) {
        return v.isNumber() ? v.toDouble() : std::numeric_limits<double>::quiet_NaN();
    };
    std::vector<QPointF> points;
    points.reserve(std::size_t(reply.size() / 2));
    // Stepping while i + 1 is in range means five arguments give two points and the fifth is
    // ignored.
    for (qsizetype i = 0; i + 1 < reply.size(); i += 2)
        points.emplace_back(coordinate(reply[i]), coordinate(reply[i + 1]));
    return Lut1D::fromPoints(points);
}

// The grade parameters in the order of kGradeParams.
GradeZone zoneOf(const double (&values)[std::size(kGradeParams)])
{
    // Reads exactly seven values, in kGradeParams order, into the zone's fields.
    return GradeZone{values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

QCoro::Task<double> queryNumber(NorClient &nor, QString address, ColorLutTiming timing)
{
    const OscArgs reply = co_await nor.call(std::move(address), OscArgs(), timing.query);
    co_return numberOr(reply, kUnreadValue);
}

QCoro::Task<PictureKnobs> readPictureKnobs(NorClient &nor, int send, ColorLutTiming timing)
{
    // Starts at 0, but every slot is overwritten by a reply or by the 0.5 fallback before use.
    double values[std::size(kPictureControls)] = {};
    for (std::size_t i = 0; i < std::size(kPictureControls); ++i)
        values[i] = co_await queryNumber(nor, colorBase(send) + kPictureControls[i], timing);
    PictureKnobs knobs;
    // The first four controls are taken positionally, so kPictureControls' order decides which
    // reply becomes which knob.
    knobs.brightness = values[0];
    knobs.contrast = values[1];
    knobs.saturation = values[2];
    knobs.hue = values[3];
    co_return knobs;
}

QCoro::Task<GradeZones> readGradeZones(NorClient &nor, ColorLutTiming timing)
{
    GradeZones zones;
    // One query per zone and parameter, all awaited in turn, so an export on the grade send costs
    // zones × parameters round trips, each with its own query timeout.
    for (std::size_t z = 0; z < zones.size(); ++z) {
        double values[std::size(kGradeParams)] = {};
        for (std::size_t p = 0; p < std::size(kGradeParams); ++p)
            values[p] = co_await queryNumber(nor, gradeAddress(kGradeZones[z], kGradeParams[p]), timing);
        zones[z] = zoneOf(values);
    }
    co_return zones;
}

} // namespace

QCoro::Task<CubeLut> exportColorPage(NorClient nor, int send, ColorLutTiming timing)
{
    const PictureKnobs knobs = co_await readPictureKnobs(nor, send, timing);
    std::vector<Lut1D> curves;
    for (const QString &channel : kCurveChannels)
        curves.push_back(curveFrom(co_await nor.call(curveAddress(send, channel), OscArgs(), timing.query)));
    GradeZones zones = defaultGradeZones();
    // Other sends keep the neutral default zones and never query grade addresses.
    if (send == kGradeSend)
        zones = co_await readGradeZones(nor, timing);
    co_return composeColorCube(zones, knobs, curves[0], curves[1], curves[2],
                               QStringLiteral("DELVO send %1 color page").arg(send));
}

void writeCubeFile(const QString &path, const CubeLut &lut)
{
    files::writeBytes(path, lut.format());
}

QByteArray readCubeFile(const OpenedFile &file)
{
    return capped_file::contentsOf(file, kMaxCubeFileBytes, QStringLiteral(".cube file"));
}

LutImportPlan planImport(QByteArrayView fileBytes, const QString &fileName)
{
    const CubeLut lut = CubeLut::parse(fileBytes);
    LutImportPlan plan;
    // Removes every ".cube", case-sensitively and anywhere in the name: "look.cube.cube" becomes
    // "look", while "look.CUBE" is kept whole.
    plan.name = QString(fileName).remove(QStringLiteral(".cube"));
    plan.sourceSize = lut.size;
    // CubeLut::parse has already thrown for bad text, so a plan only exists for a valid lattice.
    plan.blob = packLut3dBlob(lut, plan.name);
    return plan;
}

QCoro::Task<> importLut(NorClient nor, LutImportPlan plan, std::function<void(double)> onProgress,
                        ColorLutTiming timing)
{
    // The erase covers exactly the blob's length from kFlashAddress, and it must finish before the
    // write starts.
    co_await nor.call(asset_protocol::kNorErase, eraseArgs(plan.blob.size()), timing.eraseApply);
    co_await nor.writeBlob(kFlashAddress, plan.blob, std::move(onProgress));
    // The apply is sent only after writeBlob has returned, so the device never applies a partly
    // written blob.
    const OscArgs reply = co_await nor.call(colorBase(kLutSend) + kApply, OscArgs(), timing.eraseApply);
    // [status, name]: any status but 0 is a refusal (no blob, or one not fully written); an answer
    // without arguments says nothing against the blob.
    if (!reply.isEmpty() && !(reply[0].isNumber() && reply[0].toDouble() == kApplied))
        throw FlashError(QStringLiteral("apply failed: ") + oscArgsListText(reply));
}

QCoro::Task<std::optional<QString>> activeLut(NorClient nor, ColorLutTiming timing)
{
    const OscArgs reply = co_await nor.call(colorBase(kLutSend) + kStatus, OscArgs(), timing.query);
    // Checked before indexing, so reply[1] below always exists.
    if (reply.size() < 2)
        throw DelvoError(QStringLiteral("status without a name: ") + oscArgsListText(reply));
    const OscValue &active = reply[0];
    // Either a bool false or a number equal to 0 means no LUT is active; any other first argument
    // means the second argument names the active one.
    if (active.isBool() ? !active.toBool() : active.toDouble() == 0)
        co_return std::nullopt;
    co_return reply[1].text();
}

void clearLut(Network &network)
{
    // Sent right away, without waiting for a reply, so no failure from the device comes back here.
    network.sendOscMessage(colorBase(kLutSend) + kEnable, clearArgs(), SendOptions{.immediate = true});
}

QString readingNotice() { return QStringLiteral("reading colour state…"); }

QString exportedNotice(const QString &path) { return QStringLiteral("exported ") + path; }

QString uploadingNotice(const LutImportPlan &plan)
{
    // A 65-point file gives "(65^3 → N^3)", with N the device's lattice size.
    return QStringLiteral("uploading ") + quoted(plan.name)
         + QStringLiteral(" (%1^3 → %2^3)…").arg(plan.sourceSize).arg(kLatticePoints);
}

QString activeNotice(const QString &name)
{
    return QStringLiteral("LUT ") + quoted(name) + QStringLiteral(" active — grade wheels are bypassed");
}

QString clearedNotice() { return QStringLiteral("imported LUT cleared — grade wheels re-engaged"); }

namespace {

QString failureText(const std::exception &error)
{
    // Parser faults keep their own message; every other error goes through assetErrorText.
    if (const auto *format = dynamic_cast<const CubeFormatError *>(&error))
        return format->message();
    return assetErrorText(error);
}

} // namespace

QString importFailedNotice(const std::exception &error)
{
    return QStringLiteral("import failed: ") + failureText(error);
}

QString exportFailedNotice(const std::exception &error)
{
    return QStringLiteral("export failed: ") + failureText(error);
}

} // namespace color_lut
