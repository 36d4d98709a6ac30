#pragma once
// The user-level font operations on the device: upload, delete, rename and download. Each reads
// the whole font blob and writes it back whole (download only reads one file). They fail with a
// DelvoError whose message is what the user sees. Each takes its own copy of the flash client
// (cheap: the link, the registry and the timing), so a flow outlives the screen that started it.

#include "nor_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>

using ProgressCallback = std::function<void(double)>;

struct DownloadedAsset {
    QByteArray bytes;
    QString suggestedFileName;
};

struct OpenedFile;

namespace font_flows {

// The font file the user chose, read from its path unless the dialog delivered it. A file larger
// than the font region is refused (AssetNotice naming it) before it is read; smaller ones still
// meet the per-font limit of fontUploadProblem.
QByteArray readFile(const OpenedFile &file);

// The title of the upload's progress and its notice: Upload font "Family".
QString uploadTitle(const QString &family);

// Appends the font to the device's blob; "device font store unreadable" without a valid blob.
QCoro::Task<> upload(NorClient nor, QString family, QString variant, QByteArray file, ProgressCallback onProgress = {});
// Removes the font at index; "font store unreadable" without a valid blob, "no font N" for an
// index the blob does not have.
QCoro::Task<> remove(NorClient nor, int index, ProgressCallback onProgress = {});
// Gives the font at index new names (an empty family or variant is written as such).
QCoro::Task<> rename(NorClient nor, int index, QString family, QString variant, ProgressCallback onProgress = {});
// The font file at index, named Family-Variant.ttf with spaces removed. Offsets and lengths the
// device reports are checked against the font region before anything is read.
QCoro::Task<DownloadedAsset> download(NorClient nor, int index,
                                     std::chrono::milliseconds timeout = std::chrono::milliseconds{3000});

} // namespace font_flows
