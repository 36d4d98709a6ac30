/*
 * User-level sprite operations on the device. Each change fetches every sprite through a
 * SpriteStore, edits the list in memory and pushes the rebuilt blob. Upload and delete run inside
 * withProgress, while rename and download report no progress.
 */
#include "sprite_flows.h"

#include "asset_limits.h"
#include "capped_file.h"
#include "platform/file_dialogs.h"
#include "sprite_image.h"
#include "sprite_png.h"
#include "sprite_store.h"
#include "support/delvo_error.h"

SpriteAsset spriteFromFile(const OpenedFile &file)
{
    const QByteArray bytes = capped_file::contentsOf(file, asset_limits::kImageFileBytes, QStringLiteral("sprite image"));
    return sprite_image::convertFile(bytes, file.name);
}

QCoro::Task<bool> uploadSpriteFlow(ProgressHost &host, FileDialogs &dialogs, NorClient client)
{
    // The dialog only chooses the file: it is read here, under the cap for images.
    const auto file = co_await dialogs.openFile({.title = {}, .kind = FileKind::images, .extensions = {}, .withContents = false});
    if (!file)
        co_return false;
    SpriteAsset sprite = spriteFromFile(*file);
    // The host can go away during the file dialog or the conversion; nothing is uploaded then.
    if (!host.isAlive())
        co_return false;
    co_return co_await uploadSprite(host, std::move(client), std::move(sprite));
}

QCoro::Task<bool> uploadSprite(ProgressHost &host, NorClient client, SpriteAsset sprite)
{
    if (!host.isAlive())
        co_return false;
    const QString title = QStringLiteral("Upload sprite \"%1\"").arg(sprite.name());
    // The captures refer to this coroutine's parameters, which remain while withProgress is
    // awaited here.
    co_return co_await withProgress(host, title, [&](ProgressCallback onProgress) -> QCoro::Task<> {
        SpriteStore store(client);
        QList<SpriteAsset> sprites = co_await store.fetch();
        // Removing every sprite of that name before appending leaves the new one last.
        sprites.removeIf([&](const SpriteAsset &s) { return s.name() == sprite.name(); });
        sprites.append(sprite);
        co_await store.push(std::move(sprites), std::move(onProgress));
    });
}

QCoro::Task<bool> deleteSpriteFlow(ProgressHost &host, NorClient client, int index)
{
    co_return co_await withProgress(host, QStringLiteral("Delete sprite"), [&](ProgressCallback onProgress) -> QCoro::Task<> {
        SpriteStore store(client);
        QList<SpriteAsset> sprites = co_await store.fetch();
        // Indices are checked against the freshly fetched list, which may differ from the one the
        // caller saw.
        if (index < 0 || index >= sprites.size())
            throw DelvoError(QStringLiteral("bad index"));
        sprites.removeAt(index);
        co_await store.push(std::move(sprites), std::move(onProgress));
    });
}

QCoro::Task<bool> renameSprite(NorClient client, int index, QString name)
{
    SpriteStore store(client);
    QList<SpriteAsset> sprites = co_await store.fetch();
    // An index out of range returns false before anything is written.
    if (index < 0 || index >= sprites.size())
        co_return false;
    sprites[index] = sprites[index].withName(std::move(name));
    co_await store.push(std::move(sprites));
    co_return true;
}

QCoro::Task<std::optional<SpriteDownload>> downloadSprite(NorClient client, int index)
{
    SpriteStore store(client);
    const QList<SpriteAsset> sprites = co_await store.fetch();
    if (index < 0 || index >= sprites.size())
        co_return std::nullopt;
    const SpriteAsset &sprite = sprites[index];
    // The PNG is encoded from the fetched sprite; the device is not changed.
    co_return SpriteDownload{sprite.name() + QStringLiteral(".png"), sprite_png::toPng(sprite)};
}
