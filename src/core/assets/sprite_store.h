#pragma once
// The sprites on the device: reads the catalog or every sprite back from the sprite blob, and
// rewrites the whole blob for every change. Holds nothing but its flash client; made per operation.

#include "nor_client.h"
#include "progress_host.h"
#include "sprite_asset.h"
#include "sprite_blob.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include <optional>

// One sprite as the table describes it, without reading its pixels.
struct SpriteCatalogRecord {
    QString name;
    int width = 0;
    int height = 0;
    qint64 dataLength = 0;
    bool operator==(const SpriteCatalogRecord &) const = default;
};

class SpriteStore {
public:
    explicit SpriteStore(NorClient client) : _client(std::move(client)) {}

    // Empty when the blob is missing or its header invalid. Flash errors and a table that points
    // outside the sprite region, or claims more pixel data than it holds, fail.
    QCoro::Task<QList<SpriteCatalogRecord>> catalog();
    // Every sprite with palette and pixel data; empty as for catalog.
    QCoro::Task<QList<SpriteAsset>> fetch();
    static QByteArray buildBlob(const QList<SpriteAsset> &sprites);
    // Rewrites the blob for the list (verified), passing progress on.
    QCoro::Task<> push(QList<SpriteAsset> sprites, ProgressCallback onProgress = {});
    // The 64 palette bytes of sprite index; nothing when the blob is invalid, the index is out of
    // range or fewer bytes came back.
    QCoro::Task<std::optional<QByteArray>> fetchPalette(int index);
    // Replaces one sprite's palette and pushes every sprite; nothing happens for an index out of range.
    QCoro::Task<> savePalette(int index, QByteArray palette);

private:
    QCoro::Task<std::optional<int>> _readCount();
    // Every table entry, one read each; empty for an invalid header. Fails as soon as an entry, or
    // the pixel data of all entries so far, does not fit the sprite region.
    QCoro::Task<QList<sprite_blob::TableEntry>> _readTable();

    NorClient _client;
};
