#pragma once
// The user flows that change or export the sprites on the device. Each change reads every sprite
// back, changes the list and rewrites the whole blob. The host must outlive the flow.

#include "nor_client.h"
#include "progress_host.h"
#include "sprite_asset.h"

#include <QCoroTask>

#include <optional>

class FileDialogs;
struct OpenedFile;

// The sprite an image file converts to, the file read from its path unless the dialog delivered it.
// Throws AssetNotice naming the file for one over the image caps (asset_limits), DelvoError with
// the codec's text for one that cannot be decoded.
SpriteAsset spriteFromFile(const OpenedFile &file);

// Asks for an image file, converts it and uploads it under the progress display titled
// "Upload sprite \"NAME\"". False when cancelled, when the host went away, or when the upload
// failed (the notice tells). A file that cannot be read or converted throws as spriteFromFile.
QCoro::Task<bool> uploadSpriteFlow(ProgressHost &host, FileDialogs &dialogs, NorClient client);

// The upload after the file is chosen and converted: replaces any sprite of the same name, which
// so moves to the end of the list.
QCoro::Task<bool> uploadSprite(ProgressHost &host, NorClient client, SpriteAsset sprite);

// Removes sprite index under the progress display titled "Delete sprite" ("bad index" for an index
// out of range).
QCoro::Task<bool> deleteSpriteFlow(ProgressHost &host, NorClient client, int index);

// Renames sprite index, keeping its size, palette and pixels; false when the index is no longer valid.
QCoro::Task<bool> renameSprite(NorClient client, int index, QString name);

struct SpriteDownload {
    QString suggestedName; // name + ".png"
    QByteArray png;
};

// Sprite index as a PNG file; nothing when the index is beyond the list.
QCoro::Task<std::optional<SpriteDownload>> downloadSprite(NorClient client, int index);
