#pragma once
// The user-level preset operations: upload a preset file into a slot, download one, and ask the
// device to load, save, rename and delete presets by name. Outcomes the user is told about (a
// refused load, a full set of slots) come back as a PresetOutcome; transfer failures are thrown.
// Like the font flows, each holds its own copy of the flash client.

#include "asset_file.h"
#include "asset_timing.h"
#include "font_flows.h"
#include "nor_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>


struct PresetOutcome {
    bool ok = true;
    QString message; // what the user is shown; may be empty on success
};

struct PresetUploadPlan {
    QString name;
    int slot = -1;
    QString problem; // why the file cannot go up; empty when it can
};

struct OpenedFile;

namespace preset_flows {

// The preset file the user chose, read from its path unless the dialog delivered it. A file larger
// than the largest slot is refused (AssetNotice naming it) before it is read.
QByteArray readFile(const OpenedFile &file);

// The question asked before an upload, and before loading a full-system preset.
QString uploadQuestion(const QString &name);
QString loadQuestion(const QString &name);

// Checks the file and chooses its slot, reading the head of each candidate slot.
QCoro::Task<PresetUploadPlan> planUpload(NorClient nor, QByteArray file);
// Erases the whole slot, then writes and verifies the file in it.
QCoro::Task<PresetOutcome> upload(NorClient nor, PresetUploadPlan plan, QByteArray file, ProgressCallback onProgress = {},
                                  AssetTiming timing = {});

// The preset file in a slot as listed: its size plus the header, read from the slot. A size the
// slot cannot hold is refused before anything is read.
QCoro::Task<DownloadedAsset> download(NorClient nor, AssetFile preset);
// The same for the preset in the given slot, found through the device's listing.
QCoro::Task<DownloadedAsset> downloadSlot(NorClient nor, int slot, AssetTiming timing = {});

QCoro::Task<PresetOutcome> load(NorClient nor, QString name, AssetTiming timing = {});
// Saves the full system ("/") under the name.
QCoro::Task<PresetOutcome> save(NorClient nor, QString name, AssetTiming timing = {});
// Nothing is sent when the new name is empty or equals the old one.
QCoro::Task<PresetOutcome> rename(NorClient nor, QString oldName, QString newName, AssetTiming timing = {});
QCoro::Task<> remove(NorClient nor, QString name, AssetTiming timing = {});

} // namespace preset_flows
