#pragma once
// A send's colour page out of and into the device as a 3D LUT. Export reads the picture controls,
// the R, G and B tone curves and (send 1) the grade zones back and bakes them into a .cube lattice;
// import resamples a .cube file to the device's lattice, writes it into flash and has send 1 apply
// it, which makes the device bypass its grade wheels until the LUT is cleared.
//
// The screens and delvoctl run the same steps (errors are DelvoError-derived; show them with the
// failure notices below):
//   export   CubeLut lut = co_await color_lut::exportColorPage(nor, send);
//            color_lut::writeCubeFile(path, lut);            then exportedNotice(path)
//   import   LutImportPlan plan = color_lut::planImport(color_lut::readCubeFile(opened), opened.name);
//            show uploadingNotice(plan);
//            co_await color_lut::importLut(nor, plan, onProgress);   then activeNotice(plan.name)
//   failed   importFailedNotice(error) / exportFailedNotice(error)
//   status   std::optional<QString> active = co_await color_lut::activeLut(nor);  (nullopt: none)
//   clear    color_lut::clearLut(network);                   then clearedNotice()
// Each flow takes its own copy of the flash client, so it outlives the screen that started it.

#include "assets/nor_client.h"
#include "colour/color_lut_timing.h"
#include "colour/cube_lut.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class Network;
struct OpenedFile;

// A .cube file parsed and packed, ready to go up.
struct LutImportPlan {
    QString name;       // the file name with every ".cube" removed; the device keeps 31 characters
    int sourceSize = 0; // lattice points per axis in the file
    QByteArray blob;    // what is written into flash
};

namespace color_lut {

// Far beyond any lattice a grade uses (a 128-point .cube is about this size); a wrong pick (a video,
// a disk image) is refused with its name and the limit before it is read.
inline constexpr qint64 kMaxCubeFileBytes = 64 * 1024 * 1024;

// Reads back send's colour page and bakes it into a 33-point lattice titled "DELVO send <n> color
// page". An empty or non-numeric picture or grade reply counts as 0.5; a query nobody answers
// fails with TimeoutError.
QCoro::Task<CubeLut> exportColorPage(NorClient nor, int send, ColorLutTiming timing = {});
// The lattice as .cube text, replacing the file as a whole; FileSystemError when it cannot.
void writeCubeFile(const QString &path, const CubeLut &lut);

// The .cube file the user chose, read from its path unless the dialog delivered it. Refused
// (AssetNotice naming the file) over kMaxCubeFileBytes before it is read.
QByteArray readCubeFile(const OpenedFile &file);
// Parses the bytes (one character per byte) and packs the device's blob; CubeFormatError with the
// parser's message when the text is no 3D LUT. Nothing is sent.
LutImportPlan planImport(QByteArrayView fileBytes, const QString &fileName);
// Pre-erases the LUT area, writes and verifies the blob (onProgress gets (0, 1] per chunk), then
// has send 1 apply it. FlashError when the device refuses a step or the apply, TimeoutError when
// it stops answering.
QCoro::Task<> importLut(NorClient nor, LutImportPlan plan, std::function<void(double)> onProgress = {},
                        ColorLutTiming timing = {});

// The name of the LUT send 1 has applied, nullopt when none is. DelvoError for a reply that
// says neither (fewer than two arguments): the caller keeps what it knew.
QCoro::Task<std::optional<QString>> activeLut(NorClient nor, ColorLutTiming timing = {});
// Tells send 1 to drop its imported LUT (no reply); the grade wheels take over again.
void clearLut(Network &network);

// What the user is told, in the device's words.
QString readingNotice();                          // export started
QString exportedNotice(const QString &path);
QString uploadingNotice(const LutImportPlan &plan); // before the upload
QString activeNotice(const QString &name);          // after a successful import
QString clearedNotice();
// "import failed: " / "export failed: " + the error: a .cube fault as the parser put it,
// "TimeoutException: no reply to …" for silence, "Exception: …" for anything else.
QString importFailedNotice(const std::exception &error);
QString exportFailedNotice(const std::exception &error);

} // namespace color_lut
